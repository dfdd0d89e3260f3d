/*
 * Creates child objects in code and updates them without needless writes. image() and label() both
 * start from node(), which sets size and local position, then add their component and switch
 * pointer input off.
 */
#include "game/views/viewBuild.h"

#include "engine/ui/ScrollView.h"

namespace game::viewBuild {

engine::GameObject* node(engine::GameObject* parent, const char* name, float w, float h, float x, float y) {
    auto* obj = engine::GameObject::create(name, parent);
    obj->transform().setSize(w, h);
    obj->transform().setLocalPosition(x, y);
    return obj;
}

engine::Image* image(engine::GameObject* parent, const char* name, float w, float h, float x, float y,
                     const std::string& sprite, engine::Color color) {
    auto* img = node(parent, name, w, h, x, y)->addComponent<engine::Image>();
    img->setSprite(sprite);
    img->color = color;
    // A picture that should react to the pointer needs this switched on again by its caller.
    img->raycastTarget = false;
    return img;
}

engine::Text* label(engine::GameObject* parent, const char* name, float w, float h, float x, float y, int fontSize,
                    engine::Color color) {
    auto* t = node(parent, name, w, h, x, y)->addComponent<engine::Text>();
    t->setFontSize(fontSize);
    t->color = color;
    t->raycastTarget = false;
    return t;
}

void setText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (auto* text = t.get(); text && text->text() != s) text->setText(s);
}

void setActive(const engine::Ref<engine::GameObject>& o, bool on) {
    // Compares the object's own flag, so a repeated request makes no second setActive call.
    if (auto* obj = o.get(); obj && obj->activeSelf() != on) obj->setActive(on);
}

// Climbs from the content's parent and stops at the first scroll view that scrolls exactly this
// content; a scroll view holding something else is passed over.
void scrollToTop(engine::GameObject* content) {
    if (!content) return;
    for (auto* o = content->parent(); o; o = o->parent())
        if (auto* scroll = o->getComponent<engine::ScrollView>(); scroll && scroll->content() == content) {
            scroll->setVerticalNormalizedPosition(1.f);
            return;
        }
}

}  // namespace game::viewBuild
