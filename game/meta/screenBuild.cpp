#include "game/meta/screenBuild.h"

#include "engine/ui/Canvas.h"
#include "game/views/viewBuild.h"

namespace game::screenBuild {

engine::Button* button(engine::GameObject* parent, const char* name, float w, float h, float x, float y,
                       const std::string& text, std::function<void()> onClick, engine::Color plate, int fontSize) {
    auto* obj = viewBuild::node(parent, name, w, h, x, y);
    auto* img = obj->addComponent<engine::Image>();
    img->color = plate;
    auto* btn = obj->addComponent<engine::Button>();
    btn->setTargetGraphic(img);
    if (onClick) btn->onClick.addListener(std::move(onClick));
    auto* t = viewBuild::label(obj, "Text", w, h, 0, 0, fontSize, engine::Color::rgb(0xFFF4DC));
    t->setText(text);
    return btn;
}

engine::GameObject* panel(engine::GameObject* parent, const char* name, float w, float h, float x, float y,
                          engine::Color color) {
    auto* obj = viewBuild::node(parent, name, w, h, x, y);
    obj->addComponent<engine::Image>()->color = color;
    return obj;
}

engine::Slider* bar(engine::GameObject* parent, const char* name, float w, float h, float x, float y,
                    engine::Color fill) {
    auto* obj = viewBuild::node(parent, name, w, h, x, y);
    auto* bg = obj->addComponent<engine::Image>();
    bg->color = engine::Color::rgb(0x2B2B2B);
    bg->raycastTarget = false;
    auto* f = viewBuild::image(obj, "Fill", w, h, 0, 0, "", fill);
    auto* s = obj->addComponent<engine::Slider>();
    s->interactable = false;
    s->setFillRect(f->gameObject());
    return s;
}

engine::Image* cover(engine::GameObject* parent, const char* name, engine::Color color) {
    auto* img = viewBuild::image(parent, name, engine::Canvas::kWidth, engine::Canvas::kHeight, 0, 0, "", color);
    img->raycastTarget = true;
    return img;
}

engine::Text* caption(engine::GameObject* buttonObject) {
    auto* c = buttonObject ? buttonObject->findChild("Text") : nullptr;
    return c ? c->getComponent<engine::Text>() : nullptr;
}

}  // namespace game::screenBuild
