/*
 * Builds a canvas root: a new object sized to the logical screen, carrying a Canvas with the given
 * order.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"

namespace engine {

GameObject* Canvas::createRoot(const char* name, int order) {
    GameObject* root = GameObject::create(name);
    root->transform().setSize(kWidth, kHeight);
    root->addComponent<Canvas>()->sortingOrder = order;
    return root;
}

}  // namespace engine
