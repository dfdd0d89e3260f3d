/*
 * Small helpers that the adventure screens share for feedback, for ending a step and for granting
 * treasures. Screens are reached through their `instance` references, so a helper simply passes
 * over one that does not exist.
 */
#include "game/adventure/stepCalls.h"

#include "engine/core/Log.h"
#include "game/adventure/chooseAward.h"
#include "game/adventure/copyCard.h"
#include "game/adventure/deleteCard.h"
#include "game/adventure/enchantmentControl.h"
#include "game/adventure/fuseCardLevel.h"
#include "game/adventure/getAward.h"
#include "game/adventure/heroHead.h"
#include "game/adventure/levelMap.h"
#include "game/adventure/randomEvent.h"
#include "game/adventure/shopLevel.h"
#include "game/adventure/stepSeams.h"
#include "game/data/player.h"
#include "game/data/textHelper.h"
#include "game/views/tipsUI.h"

namespace game::stepCalls {

void redrawHeader() {
    if (auto* head = heroHead::instance.get()) head->show();
}

void showTip(engine::GameObject* at, const std::string& text, float seconds) {
    // Logged first, so the message is recorded even without a tip view or an anchor.
    engine::Log::info("tip: " + text);
    if (auto* tips = tipsUI::get(); tips && at) tips->showTips(text, at, seconds);
}

engine::GameObject* gainTipAnchor(engine::GameObject* fallback) {
    if (auto* map = levelMap::instance.get())
        if (auto* bar = map->progressBar.get()) return bar->gameObject();
    return fallback;
}

void endStep() {
    // A tap during the fade that follows must not give twice or end the next step.
    if (auto* s = chooseAward::instance.get()) s->isOpen = false;
    if (auto* s = copyCard::instance.get()) s->isOpen = false;
    if (auto* s = deleteCard::instance.get()) s->isOpen = false;
    if (auto* s = getAward::instance.get()) s->isOpen = false;
    if (auto* s = shopLevel::instance.get()) s->isOpen = false;
    if (auto* s = randomEvent::instance.get()) s->isOpen = false;
    if (auto* s = fuseCardLevel::instance.get()) s->isOpen = false;
    // The card list has its own flag, `listOpen`, and is closed with the rest.
    if (auto* s = enchantmentControl::instance.get()) s->listOpen = false;
    // Comes last, because clearing the flags afterwards could close a screen the next step has
    // just opened.
    stepSeams::callPassStep();
}

// The treasure joins the list before its passives and its action run, so code they trigger already
// finds it among the player's treasures.
void giveTreasure(const treasureInformation& treasure) {
    player::treasureList.push_back(treasure);
    for (const auto& name : textHelper::splitList(treasure.passiveList.str())) player::playerAddPassive(name);
    player::playerOutBattleAcion(treasure.actionType.str(), treasure.param1.str(), treasure.param2.str());
}

}  // namespace game::stepCalls
