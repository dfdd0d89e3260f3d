/*
 * Resets the engine and the battle state, sets both leaders, loads the scene, and then fills the
 * two rows and the player's hand through the game's own controls. The order is binding: the cards
 * take their owner from the global leaders, and the rows, the hand and the control instances are
 * used only once the scene is loaded. Each minion comes from a card that is also put into its
 * side's deck.
 */
#pragma once
// A full battle board for art checks: 6 minions a side with their portraits and 10 hand cards
// with their pictures, frames and quality bands, built in the real "battlefield" scene.
#include <memory>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "game/battle/actionStaticFunction.h"
#include "game/battle/battleBeginStage.h"
#include "game/battle/battlefieldControl.h"
#include "game/battle/battlefieldScene.h"
#include "game/battle/dealer.h"
#include "game/battle/handField.h"
#include "game/battle/monsterControl.h"
#include "game/battle/monsterField.h"
#include "game/data/unlockProgress.h"
#include "scene/battle/battleFieldFixture.h"

namespace battletest {

using namespace game;

// `playerSide` decides both the side of the minion's body and the owner, which is read from the
// global leaders at the time of the call; both must be set before.
inline std::shared_ptr<game::battleCardClass> artCard(const std::string& name, const char* type, const std::string& image,
                                      bool playerSide = true) {
    auto c = std::make_shared<game::battleCardClass>();
    c->card.name = name;
    c->card.type = type;
    c->card.quality = "稀有";
    c->card.image = image;
    c->card.des = "造成A0点伤害";
    c->card.desParam = "3";
    c->monster = battletest::body(name, 100000, 1, playerSide);
    c->monster->image = "monster/" + name;  // the portrait the minion shows on the field
    c->monster->head = "card/monster/" + name;
    c->owner = playerSide ? player::playerCharacter : levelProgress::bossCharacter;
    return c;
}

inline void buildFullArtBoard() {
    testsupport::resetEngine();
    battletest::resetBattleState();
    unlockProgress::finishCombatTutorial = true;
    actionStaticFunction::installSeams();
    player::playerCharacter = battletest::body("林岚", 100000, 1, true, true);
    player::playerCharacter->image = "hero/林岚";
    levelProgress::bossCharacter = battletest::body("山贼头目", 100000, 1, false, true);
    levelProgress::bossCharacter->image = "monster/山贼头目";
    registerBattlefieldScene();
    engine::SceneManager::loadNow("battlefield");
    battlefieldControl::instance->stage = "勇者回合";
    // One frame runs between loading the scene and choosing the hero's target, and another at the
    // end, after the hand is laid out.
    engine::Application::get().frame();
    battleBeginStage::setHeroTarget();
    const char* minions[] = {"民兵", "雇佣剑士", "流浪骑士", "骷髅兵", "野狼", "食尸鬼"};
    for (bool side : {true, false})
        for (int i = 0; i < 6; ++i) {
            auto c = artCard(minions[i], "随从", std::string("card/monster/") + minions[i], side);
            dealer::monsterDeck(side).push_back(c);
            monsterControl::instance->createMonster(c->monster, monsterControl::row(side)->transform().worldPosition(), i);
        }
    const char* spells[] = {"斩击", "格挡", "火花术", "星火", "奥术飞弹", "飞刀", "背刺", "流星雨", "冥想", "盾击"};
    handField* hand = handField::of(true);
    // Every third card is a minion: i = 0, 3, 6 and 9 take minions 0, 3, 0 and 3, and the other
    // six take the spell at their own index.
    for (int i = 0; i < 10; ++i)
        hand->addCard(i % 3 ? artCard(spells[i], "法术", std::string("card/") + spells[i])
                            : artCard(minions[i % 6], "随从", std::string("card/monster/") + minions[i % 6]));
    hand->adjustPosition();
    engine::Application::get().frame();
}

}  // namespace battletest
