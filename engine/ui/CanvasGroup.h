#pragma once
// Fades a subtree and decides whether it takes pointer input. Alpha multiplies down the tree.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.f;
    bool blocksRaycasts = true;  // false: nothing below takes the pointer
    bool interactable = true;
};

}  // namespace engine
