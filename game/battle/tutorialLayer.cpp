#include "game/battle/tutorialLayer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/combatTutorial.h"
#include "game/battle/tutorialTips.h"
#include "game/views/uiStyle.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;

GameObject* node(const std::string& name, GameObject* parent, float w, float h, float x, float y) {
    auto* obj = GameObject::create(name, parent);
    obj->transform().setSize(w, h);
    obj->transform().setLocalPosition(x, y);
    return obj;
}

engine::Image* picture(GameObject* obj, const std::string& sprite, Color color, bool takesPointer = false) {
    auto* img = obj->addComponent<engine::Image>();
    if (!sprite.empty()) img->setSprite(sprite);
    img->color = color;
    img->raycastTarget = takesPointer;
    return img;
}

engine::Text* label(GameObject* obj, const std::string& text, int size, Color color = Color::white()) {
    auto* t = obj->addComponent<engine::Text>();
    t->setText(text);
    t->setFontSize(size);
    t->color = color;
    t->setWrap(true);
    t->raycastTarget = false;
    return t;
}

struct spot {
    float w, h, x, y;
};

// What the shipped steps point at: the hero's hand, the player's minion row, the minion in it,
// the boss's panel and the end-turn button.
constexpr spot kMasks[tutorialLayer::stepMasks] = {
    {1120, 370, -60, -360}, {1120, 240, 0, -60}, {200, 240, 0, -60}, {300, 320, 760, 200}, {270, 130, 820, -260}};

struct pointer {
    float x, y;
    tTipsType type;
};
constexpr pointer kPointers[tutorialLayer::pointers] = {{-200, -300, tTipsType::discardMagic},
                                                        {-200, -300, tTipsType::discardMonster},
                                                        {0, 110, tTipsType::upDown},
                                                        {760, 400, tTipsType::upDown},
                                                        {820, -150, tTipsType::upDown}};

}  // namespace

void tutorialLayer::build(GameObject* canvas, combatTutorial* tutorial) {
    auto* root = node("tutorial", canvas, engine::Canvas::kWidth, engine::Canvas::kHeight, 0, 0);

    auto* masks = node("tMask", root, engine::Canvas::kWidth, engine::Canvas::kHeight, 0, 0);
    for (int i = 0; i < stepMasks; ++i) {
        const spot& s = kMasks[i];
        picture(node("mask" + std::to_string(i), masks, s.w, s.h, s.x, s.y), "", Color::rgb(0xFFE45C, 0.3f));
    }
    // The dimming over the whole battle while a text is up; it never takes the pointer.
    picture(node("maskDim", masks, engine::Canvas::kWidth, engine::Canvas::kHeight, 0, 0), "",
            Color::rgb(0x000000, 0.3f));
    masks->setActive(false);

    auto* tips = node("tTips", root, engine::Canvas::kWidth, engine::Canvas::kHeight, 0, 0);
    for (int i = 0; i < pointers; ++i) {
        auto* p = node("pointer" + std::to_string(i), tips, 90, 90, kPointers[i].x, kPointers[i].y);
        picture(p, "ui/教学手指", Color::rgb(0xFFFFFF));
        p->addComponent<tutorialTips>()->type = kPointers[i].type;
        p->setActive(false);
    }
    tips->setActive(false);

    auto* content = node("tContent", root, engine::Canvas::kWidth, engine::Canvas::kHeight, 0, 0);
    // The upper panel sits between the top bar and the path of the turn banner, which rises from
    // 200 to 290 over the screen centre; the other stands left of the banner and right of the hero,
    // whose passive icons and rising numbers stay in view. Two lines fit either.
    const spot panels[textPanels] = {{900, 130, 0, 395}, {510, 170, -425, 245}};
    for (int i = 0; i < textPanels; ++i) {
        const spot& s = panels[i];
        auto* panel = node("content" + std::to_string(i), content, s.w, s.h, s.x, s.y);
        auto* paper = picture(panel, uiStyle::bubbleSprite, Color::rgb(0xFFFFFF, 0.97f), true);
        paper->sliceBorder = 14.f;
        // A tap on the text closes it before its time.
        panel->addComponent<engine::Button>()->onClick.addListener([] {
            if (auto* t = combatTutorial::instance.get(); t && t->textShown()) t->click();
        });
        label(node("Text", panel, s.w - 60, s.h - 20, 0, 0), "", 36, Color::rgb(0x2B1B0A));
        panel->setActive(false);
    }
    content->setActive(false);

    // A step's picture stands below the banner's path too.
    auto* image = node("image", root, 640, 300, 0, 0);
    tutorial->image = picture(image, "", Color::white())->ref<engine::Image>();
    image->setActive(false);

    auto* pages = node("imagePanel", root, 960, 220, 0, -140);
    uiStyle::dressDialog(picture(pages, "", Color::rgb(0x1E2838, 0.95f), true));
    tutorial->imageText =
        label(node("imageText", pages, 560, 200, 0, 0), "", 34, Color::rgb(0xFFFFFF))->ref<engine::Text>();
    auto pageButton = [&](const char* name, float x, const char* text, bool left) {
        auto* b = node(name, pages, 160, 80, x, 0);
        uiStyle::dressButton(picture(b, "", Color::rgb(0xC9A25A), true), Color::rgb(0xC9A25A));
        b->addComponent<engine::Button>()->onClick.addListener([left] {
            if (auto* t = combatTutorial::instance.get()) t->clickLeftRightButton(left);
        });
        label(node("Text", b, 190, 80, 0, 0), text, 34, Color::rgb(0x2B1B0A));
        return b;
    };
    tutorial->leftButton = pageButton("leftButton", -380, "上一步", true)->ref();
    tutorial->rightButton = pageButton("rightButton", 380, "下一步", false)->ref();
    pages->setActive(false);

    tutorial->tMask = masks->ref();
    tutorial->tTips = tips->ref();
    tutorial->tContent = content->ref();
}

}  // namespace game
