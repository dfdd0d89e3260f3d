/*
 * Builds the placeholder tile and the card info panel, and runs the tile's condition popup.
 * create() wires the picture, caption and condition text, show() fills them, and the pointer
 * handlers then open or close the popup of a locked tile. A tap starts a countdown that update()
 * runs down, and while it lasts the pointer leaving does not close the popup. All tiles share one
 * record of the last tapped tile.
 */
#include "game/views/unlockPrefab.h"

#include "engine/core/Time.h"
#include "game/meta/screenBuild.h"
#include "game/views/viewBuild.h"
#include "game/views/uiStyle.h"

namespace game {

unlockPrefab* unlockPrefab::create(engine::GameObject* parent, const char* objectName) {
    auto* root = viewBuild::node(parent, objectName, width, height);
    auto* bg = root->addComponent<engine::Image>();
    uiStyle::dressPanel(bg, engine::Color::rgb(0x2C2C34));
    auto* tile = root->addComponent<unlockPrefab>();
    tile->icon = viewBuild::image(root, "icon", 200, 200, 0, 60, "")->ref<engine::Image>();
    tile->des = viewBuild::label(root, "des", 280, 60, 0, -110, 36, engine::Color::rgb(0xBBBBBB))->ref<engine::Text>();
    auto* panel = screenBuild::panel(root, "conditionPanel", 340, 120, 0, -250, engine::Color::rgb(0x10141C, 0.95f));
    auto* cond = viewBuild::label(panel, "unlockCondition", 320, 110, 0, 0, 24);
    tile->unlockCondition = cond->ref<engine::Text>();
    // Starts closed. Showing and hiding reach this panel as the parent of the condition text, so
    // the label has to stay its direct child.
    panel->setActive(false);
    return tile;
}

// For example, a locked tile with "击杀首领" and 3 reads "解锁条件：累计击杀3首领"; an unknown kind leaves the
// bare prefix. An undiscovered tile leaves the condition text untouched, since its popup never
// opens.
void unlockPrefab::show(bool Lock, const std::string& unlockC, int unlockP) {
    isLocked = Lock;
    std::string condition = "解锁条件：";
    if (unlockC == "击杀首领") condition += "累计击杀" + std::to_string(unlockP) + "首领";
    else if (unlockC == "职业等级") condition += "职业等级达到" + std::to_string(unlockP) + "级";
    if (Lock) {
        if (auto* i = icon.get()) i->setSprite(unlock);
        viewBuild::setText(des, "未解锁");
        viewBuild::setText(unlockCondition, condition);
    } else {
        if (auto* i = icon.get()) i->setSprite(undiscovered);
        viewBuild::setText(des, "未发现");
    }
}

void unlockPrefab::showUnlockCondition() {
    if (!isLocked) return;
    if (auto* t = unlockCondition.get()) t->gameObject()->parent()->setActive(true);
}

void unlockPrefab::hideUnlockCondition() {
    if (auto* t = unlockCondition.get()) t->gameObject()->parent()->setActive(false);
}

void unlockPrefab::onPointerEnter(engine::PointerEventData&) { showUnlockCondition(); }

void unlockPrefab::onPointerExit(engine::PointerEventData&) {
    if (tapShowLeft <= 0.f) hideUnlockCondition();
}

void unlockPrefab::onPointerClick(engine::PointerEventData&) {
    if (!isLocked) return;
    // The other tile's countdown is cleared along with its popup, so its update() has nothing left
    // to end.
    if (auto* other = lastTapped.get(); other && other != this) {
        other->tapShowLeft = 0.f;
        other->hideUnlockCondition();
    }
    lastTapped = ref<unlockPrefab>();
    showUnlockCondition();
    // Set anew on each tap, so tapping the same tile again restarts the full three seconds.
    tapShowLeft = tapShowSeconds;
}

void unlockPrefab::update() {
    if (tapShowLeft <= 0.f) return;
    tapShowLeft -= engine::Time::unscaledDeltaTime();
    // Closes the popup when the countdown runs out, even if the pointer still rests on the tile.
    if (tapShowLeft <= 0.f) hideUnlockCondition();
}

cardInfoPanelPrefab* cardInfoPanelPrefab::create(engine::GameObject* canvas) {
    auto* root = screenBuild::cover(canvas, "cardInfoPanelPrefab", engine::Color::rgb(0x000000, 0.7f))->gameObject();
    auto* panel = root->addComponent<cardInfoPanelPrefab>();
    viewBuild::node(root, "card", 250, 366, 0, 40);
    // The button's callback holds a Ref and tests it before use, rather than keeping a raw pointer
    // to the panel.
    auto ref = panel->ref<cardInfoPanelPrefab>();
    screenBuild::button(root, "close", 200, 70, 0, -300, "关闭", [ref] {
        if (ref) ref->destroySelf();
    });
    return panel;
}

void cardInfoPanelPrefab::destroySelf() { engine::GameObject::destroy(gameObject()); }

}  // namespace game
