/*
 * Copies the run state held in player into the header texts and into two panels opened on demand.
 * start hides the info panel and draws the header once; later changes appear in the header only
 * after another show. openPlayerInfo and openDeckPanel refill their panels at each opening, so
 * those follow the state without show. List views are destroyed and rebuilt rather than updated,
 * and an unset template leaves its list empty.
 */
#include "game/adventure/heroHead.h"

#include "engine/ui/ScrollView.h"
#include "game/data/levelProgress.h"
#include "game/data/player.h"
#include "game/data/textHelper.h"
#include "game/views/cardPrefab.h"
#include "game/views/ppShowPrefab.h"
#include "game/views/treasurePrefab.h"
#include "game/views/viewBuild.h"

namespace game {

using viewBuild::setActive;
using viewBuild::setText;

namespace {

void clearChildren(engine::GameObject* parent) {
    if (!parent) return;
    for (const auto& c : parent->children()) engine::GameObject::destroy(c.get());
}

}  // namespace

void heroHead::awake() { instance = ref<heroHead>(); }

void heroHead::onDestroy() {
    // A later heroHead may have taken the static reference already; it must not be cleared then.
    if (instance.get() == this) instance.reset();
}

void heroHead::start() {
    setActive(playerInfo, false);
    show();
}

// Without a player character nothing is redrawn, not even gold and deck size, so the old texts
// stay.
void heroHead::show() {
    const auto& hero = player::playerCharacter;
    if (!hero) return;
    setText(atkBelowHead, std::to_string(hero->atk.Basic()));
    int times = hero->atkTimes.Basic();
    if (auto* t = atkTimesBelowHead.get()) {
        // The count is shown from two attacks on; a single attack hides the text instead of
        // showing x1.
        t->gameObject()->setActive(times > 1);
        if (times > 1) setText(atkTimesBelowHead, "x" + std::to_string(times));
    }
    std::string health = std::to_string(hero->hp.Current());
    // Current health is coloured only below Basic: 12 of 30 is coloured, 30 of 30 stays plain.
    if (hero->hp.Current() < hero->hp.Basic()) health = std::string("<color=") + woundedColor + ">" + health + "</color>";
    setText(hpBelowHead, health);
    // This picture is the child object named head under the header itself; the head field is the
    // separate picture of the info panel, set in openPlayerInfo.
    if (auto* h = gameObject()->findChild("head"))
        if (auto* img = h->getComponent<engine::Image>(); img && player::hero) img->setSprite(player::hero->head);
    if (auto* list = treasureList.get()) {
        clearChildren(list);
        for (const auto& t : player::treasureList) {
            if (!treasurePrefab) break;
            if (auto* obj = treasurePrefab(list))
                if (auto* icon = obj->getComponent<game::treasurePrefab>()) icon->show(t);
        }
    }
    setText(gold, std::to_string(player::gold));
    setText(cardNum, std::to_string(player::deck.size()));
}

void heroHead::openPlayerInfo() {
    const auto& hero = player::playerCharacter;
    if (player::hero) {
        if (auto* img = head.get()) img->setSprite(player::hero->head);
        setText(heroName, player::hero->name);
        setText(heroDes, player::hero->des);
    }
    if (player::profession1) {
        if (auto* img = pIcon.get()) img->setSprite(player::profession1->image);
        setText(professionName, player::profession1->name);
    }
    // Null means the run has no second profession. The icon and name are switched on or off at
    // each opening, so one left from an earlier opening does not linger.
    const professionInformation* second = player::secondProfession();
    if (auto* img = pIcon2.get()) {
        img->gameObject()->setActive(second);
        if (second) img->setSprite(second->image);
    }
    if (auto* t = professionName2.get()) {
        t->gameObject()->setActive(second);
        if (second) t->setText(second->name);
    }
    if (hero) {
        // The panel reads Current values, with Basic only as the health maximum, such as 12/30.
        // The header's attack uses Basic, so the two attack numbers can differ.
        setText(hp, std::to_string(hero->hp.Current()) + "/" + std::to_string(hero->hp.Basic()));
        setText(atk, std::to_string(hero->atk.Current()) + " x" + std::to_string(hero->atkTimes.Current()));
        const auto& b = hero->boss;
        setText(mp, std::to_string(b.mp.Current()));
        setText(turnMP, std::to_string(b.turnMP.Current()));
        setText(startCard, std::to_string(b.startCard.Current()));
        setText(drawCard, std::to_string(b.drawCard.Current()));
        setText(magicATK, std::to_string(b.magicATK.Current()));
        setText(shield, std::to_string(hero->shield.Current()));
        setText(turnHP, std::to_string(hero->turnHP.Current()));
        setText(thorny, std::to_string(hero->thorny.Current()));
    }
    if (auto* list = professionPassiveList.get()) {
        clearChildren(list);
        for (const auto& pp : player::professionPassiveList) {
            if (!professionPassivePrefab) break;
            auto* obj = professionPassivePrefab(list);
            if (auto* view = obj ? obj->getComponent<ppShowPrefab>() : nullptr) view->show(pp, cardSelectType::none);
            if (obj) obj->transform().setLocalScale(buildScale);
        }
        // Each opening starts at the first row.
        if (list->childCount() > 0)
            if (auto* scroll = engine::ScrollView::enclosing(list->child(0))) scroll->setVerticalNormalizedPosition(1.f);
    }
    // Without a difficulty, or with one whose newSystem lacks 职业流派, the builds count as locked and
    // lockNotice replaces their box. noBuildNotice needs them unlocked and the list empty, so it
    // does not appear together with lockNotice.
    bool builds = levelProgress::difficulty && textHelper::contains(levelProgress::difficulty->newSystem, "职业流派");
    setActive(ppBGList, builds);
    setActive(lockNotice, !builds);
    setActive(noBuildNotice, builds && player::professionPassiveList.empty());
    // Activated last, after the texts and lists have been filled.
    setActive(playerInfo, true);
}

void heroHead::openDeckPanel() {
    if (auto* list = content.get()) {
        clearChildren(list);
        viewBuild::scrollToTop(list);  // each opening from the first row, like the info panel
        for (const auto& card : player::deck) {
            if (!cardPrefab) break;
            auto* obj = cardPrefab(list);
            if (auto* view = obj ? obj->getComponent<game::cardPrefab>() : nullptr) view->show(card, cardSelectType::none);
        }
    }
    setActive(deckPanel, true);
}

}  // namespace game
