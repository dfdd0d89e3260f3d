/*
 * Gives the selection screens their common pieces: button captions, the marking of a pick, and a
 * ready-made tile. buildItemView() returns the tile's parts with the pick unmarked; the view then
 * fills in the texts, wires the two buttons and calls mark() as the pick changes.
 */
#include "game/views/selectionModes.h"

#include "engine/ui/Button.h"
#include "game/meta/screenBuild.h"
#include "game/views/showKeywordTips.h"
#include "game/views/viewBuild.h"
#include "game/views/uiStyle.h"

namespace game {

// The same mode can read differently per kind: enchantment gives "附魔" for a card, "使用" for a stone
// and an empty text for a build or treasure.
std::string selectionModes::buttonText(cardSelectType mode, item kind) {
    switch (kind) {
        case item::card:
            switch (mode) {
                case cardSelectType::enchantment: return "附魔";
                case cardSelectType::copy: return "复制";
                case cardSelectType::delete_: return "删除";
                case cardSelectType::award:
                case cardSelectType::fuse:
                case cardSelectType::universalCard: return "确定";
                case cardSelectType::exchange: return "替换";
                default: return "";
            }
        case item::stone:
            if (mode == cardSelectType::enchantment) return "使用";
            return mode == cardSelectType::award ? "确定" : "";
        case item::build:
        case item::treasure: return mode == cardSelectType::award ? "确定" : "";
    }
    return "";
}

// `button` refers to the caption, so the object to switch is its parent. A caption that is gone is
// skipped.
void selectionModes::mark(const engine::Ref<engine::GameObject>& frame, const engine::Ref<engine::Text>& button, bool on) {
    viewBuild::setActive(frame, on);
    if (auto* t = button.get())
        if (auto* b = t->gameObject()->parent()) b->setActive(on);
}

selectionModes::itemParts selectionModes::buildItemView(engine::GameObject* parent, const char* objectName) {
    itemParts p;
    auto* root = viewBuild::node(parent, objectName, itemWidth, itemHeight);
    p.root = root;
    uiStyle::dressPanel(root->addComponent<engine::Image>(), engine::Color::rgb(0x2C3444));
    p.tap = root->addComponent<engine::Button>();
    // At 276 x 376 around a 260 x 360 tile, the frame stands out by 8 units on each side.
    auto* frame = viewBuild::image(root, "kuang", 276, 376, 0, 0, "");
    uiStyle::dressSelection(frame, engine::Color::rgb(0xFFD24A));
    p.kuang = frame->gameObject()->ref();
    p.icon = viewBuild::image(root, "icon", 150, 150, 0, 85, "")->ref<engine::Image>();
    auto* nameBG = viewBuild::image(root, "nameBG", 240, 50, 0, -20, "");
    uiStyle::dressButton(nameBG, engine::Color::rgb(0x4A5A70));
    p.name = viewBuild::label(nameBG->gameObject(), "name", 240, 50, 0, 0, 28)->ref<engine::Text>();
    auto* des = viewBuild::label(root, "des", 240, 110, 0, -105, 20);
    des->setAlignment(engine::TextAlign::upperCenter);
    p.des = des->ref<engine::Text>();
    // The button hangs below the tile: centred at -220 and 60 high, its top is at -190, while the
    // tile ends at -180. It gets no text and no action here.
    auto* use = screenBuild::button(root, "useBtn", 180, 60, 0, -220, "", nullptr);
    p.confirm = use;
    p.useBtn = screenBuild::caption(use->gameObject())->ref<engine::Text>();
    // The tile's right edge is at 130 and its top at 180, so the tip column starts 10 units to the
    // right, level with the top.
    showKeywordTips::attach(root, {140, 180});
    mark(p.kuang, p.useBtn, false);
    return p;
}

}  // namespace game
