// The battle screen with a full board draws real art: with the sources installed, no
// placeholder is drawn (the texture layer counts them).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/io/ArtCatalogue.h"
#include "engine/io/Resources.h"
#include "engine/platform/Application.h"
#include "engine/ui/Textures.h"
#include "game/battle/actionStaticFunction.h"
#include "game/battle/battleBeginStage.h"
#include "game/battle/battlefieldControl.h"
#include "game/battle/battlefieldScene.h"
#include "game/battle/dealer.h"
#include "game/battle/handField.h"
#include "game/battle/monsterControl.h"
#include "game/battle/monsterField.h"
#include "game/data/unlockProgress.h"
#include "game/views/artSetup.h"
#include "scene/battle/battleFieldFixture.h"

using namespace game;

namespace {

std::shared_ptr<battleCardClass> card(const std::string& name, const char* type, const std::string& image,
                                      bool playerSide = true) {
    auto c = std::make_shared<battleCardClass>();
    c->card.name = name;
    c->card.type = type;
    c->card.quality = "稀有";
    c->card.image = image;
    c->card.des = "造成A0点伤害";
    c->card.desParam = "3";
    c->monster = battletest::body(name, 100000, 1, playerSide);
    c->owner = playerSide ? player::playerCharacter : levelProgress::bossCharacter;
    return c;
}

void buildBoard() {
    testsupport::resetEngine();
    battletest::resetBattleState();
    unlockProgress::finishCombatTutorial = true;
    actionStaticFunction::installSeams();
    player::playerCharacter = battletest::body("林岚", 100000, 1, true, true);
    levelProgress::bossCharacter = battletest::body("山贼头目", 100000, 1, false, true);
    registerBattlefieldScene();
    engine::SceneManager::loadNow("battlefield");
    battlefieldControl::instance->stage = "勇者回合";
    engine::Application::get().frame();
    battleBeginStage::setHeroTarget();
    const char* minions[] = {"民兵", "雇佣剑士", "流浪骑士", "骷髅兵", "野狼", "食尸鬼"};
    for (bool side : {true, false})
        for (int i = 0; i < 6; ++i) {
            auto c = card(minions[i], "随从", std::string("card/monster/") + minions[i], side);
            dealer::monsterDeck(side).push_back(c);
            monsterControl::instance->createMonster(c->monster, monsterControl::row(side)->transform().worldPosition(), i);
        }
    const char* spells[] = {"斩击", "格挡", "火花术", "星火", "奥术飞弹", "飞刀", "背刺", "流星雨", "冥想", "盾击"};
    handField* hand = handField::of(true);
    for (int i = 0; i < 10; ++i)
        hand->addCard(i % 3 ? card(spells[i], "法术", std::string("card/") + spells[i])
                            : card(minions[i % 6], "随从", std::string("card/monster/") + minions[i % 6]));
    hand->adjustPosition();
    engine::Application::get().frame();
}

TEST(BattleArt, FullBoardDrawsNoPlaceholder) {
    testsupport::ensureHeadlessApp();
    auto oldRoot = engine::Resources::root();
    engine::Resources::setRoot(GAME_DEFAULT_ASSETS);
    artSetup::init(GAME_DEFAULT_ASSETS);
    for (const char* s : {"data", "icons"})
        if (!engine::ArtCatalogue::sourceInstalled(s)) {
            engine::ArtCatalogue::clear();
            engine::Resources::setRoot(oldRoot);
            GTEST_SKIP() << "art source " << s << " is not installed (scripts/install-deps)";
        }
    engine::Textures::clear();
    buildBoard();
    engine::Textures::placeholdersDrawn() = 0;
    engine::Application::get().draw();
    EXPECT_EQ(engine::Textures::placeholdersDrawn(), 0);
    EXPECT_GT(engine::Textures::memoryBytes(), 0u);
    EXPECT_LE(engine::Textures::memoryBytes(), engine::Textures::budget());
    testsupport::resetEngine();
    battletest::resetBattleState();
    engine::Textures::clear();
    engine::ArtCatalogue::clear();
    engine::Resources::setRoot(oldRoot);
}

}  // namespace
