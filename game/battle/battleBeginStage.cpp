/*
 * Turns the run's records into a battlefield ready for play. Each step builds on earlier ones: the
 * leaders' characters and the draw piles are set first, then passives are shown and lent, opening
 * cards leave the piles, and only then are the opening hands drawn. The piles are separate lists
 * over the same card objects as the run decks, so taking a card out of a pile leaves the deck
 * whole. A step whose leader, hand or panel is absent skips that part and the set-up goes on.
 */
#include "game/battle/battleBeginStage.h"

#include <string>

#include "engine/core/Log.h"
#include "game/battle/actionControl.h"
#include "game/battle/battlefieldControl.h"
#include "game/battle/bossIconUI.h"
#include "game/battle/dealer.h"
#include "game/battle/enemyBossControl.h"
#include "game/battle/handField.h"
#include "game/battle/monsterExtraFunc.h"
#include "game/battle/monsterIconUI.h"
#include "game/battle/passiveControl.h"
#include "game/data/levelProgress.h"
#include "game/data/loadJson.h"
#include "game/data/player.h"
#include "game/data/textHelper.h"

namespace game {

void battleBeginStage::createHero() {
    monsterIconUI* hero = battlefieldControl::hero();
    if (!hero) return;
    if (player::playerCharacter) hero->character = player::playerCharacter;
    dealer::heroDrawDeck = dealer::pile(player::deck.begin(), player::deck.end());
    // Empty slots are dropped from the pile only; the run deck keeps them.
    std::erase(dealer::heroDrawDeck, nullptr);
    hero->isPreparing = false;
}

void battleBeginStage::createBoss() {
    monsterIconUI* boss = battlefieldControl::boss();
    if (!boss) return;
    // Without a run record for the boss, the panel keeps the character it already has.
    if (levelProgress::bossCharacter) boss->character = levelProgress::bossCharacter;
    boss->isPreparing = false;
    if (auto* ctl = enemyBossControl::instance.get()) {
        // The countdown stays 0 when no row carries the boss's name; the first row that does
        // decides it.
        ctl->awakeNum = 0;
        bool found = false;
        for (const auto& r : loadJson::monsterAll.allBoss)
            if (r.name == boss->character->name) {
                ctl->awakeNum = r.awakeTurn;
                found = true;
                break;
            }
        if (!found)
            engine::Log::warnOnce("boss:no boss row for " + boss->character->name.str(),
                                  "battle: no boss row for " + boss->character->name.str());
    }
    dealer::bossDrawDeck = dealer::pile(levelProgress::bossDeck.begin(), levelProgress::bossDeck.end());
    std::erase(dealer::bossDrawDeck, nullptr);
}

// The hero's icons go through the head panel, the boss's through its own passiveControl. Both
// loops walk a copy of the passive list, so a call that changes the list cannot break the
// iteration.
void battleBeginStage::heroBossShowPassiveIcon() {
    auto* field = battlefieldControl::instance.get();
    if (!field) return;
    if (bossIconUI* panel = field->heroHead.get())
        if (monsterIconUI* hero = panel->monster.get())
            for (const auto& p : std::vector<passiveInformation>(hero->character->passiveList)) panel->showPassiveIcon(p);
    if (monsterIconUI* boss = battlefieldControl::boss())
        if (passiveControl* passives = boss->passives())
            for (const auto& p : std::vector<passiveInformation>(boss->character->passiveList))
                passives->showPassiveIcon(p, false);
}

void battleBeginStage::addCardPassive() {
    auto lend = [](monsterIconUI* leader, const std::vector<std::shared_ptr<battleCardClass>>& deck) {
        passiveControl* passives = leader ? leader->passives() : nullptr;
        if (!passives) return;
        // The deck is copied for the same reason: lending a passive may run code that changes it.
        for (const auto& card : std::vector<std::shared_ptr<battleCardClass>>(deck)) {
            if (!card || card->card.passive.str().empty()) continue;
            // One card can name several passives, and each copy of a card lends its own: two
            // copies naming one passive call addTempPassive twice.
            for (const std::string& name : textHelper::splitList(card->card.passive.str())) passives->addTempPassive(name);
        }
    };
    lend(battlefieldControl::hero(), player::deck);
    lend(battlefieldControl::boss(), levelProgress::bossDeck);
}

void battleBeginStage::addCardStartInHand() {
    for (bool side : {true, false}) {
        handField* hand = handField::of(side);
        dealer::pile& draw = dealer::drawDeck(side);
        if (!hand) continue;
        // Walks from the back because erasing entry i shifts only later entries, which have been
        // visited. With matching cards at 0 and 2 of three, entry 2 goes first and 0 and 1 keep
        // their places.
        for (size_t i = draw.size(); i-- > 0;) {
            // Adding a card may have shortened the pile, so the index is checked again before it
            // is used.
            if (i >= draw.size()) continue;
            std::shared_ptr<battleCardClass> card = draw[i];
            if (!card || !card->magic.startInHand) continue;
            hand->addCard(card);
            draw.erase(draw.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// Cards that start in hand have already left the piles, so these draws come in addition to them
// and cannot draw them a second time.
void battleBeginStage::drawStartCard() {
    if (monsterIconUI* hero = battlefieldControl::hero())
        if (handField* hand = handField::of(true)) hand->drawCard(hero->character->boss.startCard.Current());
    if (monsterIconUI* boss = battlefieldControl::boss())
        if (handField* hand = handField::of(false)) hand->drawCard(boss->character->boss.startCard.Current());
    if (auto* ctl = enemyBossControl::instance.get()) ctl->showBossCard();
}

void battleBeginStage::setHeroTarget() {
    monsterIconUI* hero = battlefieldControl::hero();
    monsterIconUI* boss = battlefieldControl::boss();
    if (!hero || !boss) return;
    // Each leader is its own friendly target at first, and the opposing leader is its enemy
    // target.
    if (actionControl* ac = hero->actions()) {
        ac->enemyTarget = boss->handle();
        ac->friendTarget = hero->handle();
    }
    if (auto* tips = boss->extra()) tips->showTargetFrame(true);
    if (auto* tips = hero->extra()) tips->showTargetFrame(true);
    if (actionControl* ac = boss->actions()) {
        ac->enemyTarget = hero->handle();
        ac->friendTarget = boss->handle();
    }
}

}  // namespace game
