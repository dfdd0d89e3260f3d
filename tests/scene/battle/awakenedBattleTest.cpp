// An awakened boss is the battle's clock. With the shipped tables a hero who heals 2 a turn and
// takes 2 off each hit once outlasted an awakened row-1 boss: the hero may not act any more, so
// the player watched some seventy turns of 1-damage swings (forever, had a minion in front
// soaked the hero's hit). The boss now grows every awakened turn, so the battle is decided soon.
#include <gtest/gtest.h>

#include <vector>

#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "game/data/gameParam.h"
#include "game/data/levelProgress.h"
#include "game/data/loadJson.h"
#include "game/data/player.h"
#include "game/data/rowLookup.h"
#include "scene/battle/battleSceneFixture.h"
#include "support/TempDir.h"

using namespace game;

namespace {

class AwakenedBattle : public battletest::battleSceneTest {
protected:
    void prepare() override {
        ASSERT_TRUE(engine::DataFolder::init(dir.path().string()));
        engine::Resources::setRoot(TEST_ASSETS_DIR);
        std::vector<std::string> problems;
        loadJson::loadjson(&problems, true);
        ASSERT_TRUE(problems.empty());
        auto hero = findRow(loadJson::heroAll.allHero, "白砚");
        ASSERT_TRUE(hero);
        player::initialize(*hero, 1);
        gameParam::initialize();
        levelProgress::initialize(1);
        auto armour = findRow(loadJson::passiveAll.allPassive, "重铠");
        ASSERT_TRUE(armour);
        player::playerCharacter->passiveList.push_back(*armour);  // the smith's armour treasure
        levelProgress::row = 1;
        auto bossRow = findRow(loadJson::monsterAll.allBoss, "山贼头目");
        ASSERT_TRUE(bossRow);
        levelProgress::setCurrentBoss(*bossRow);
        levelProgress::bossDeck.clear();
    }
    testsupport::TempDir dir;
};

TEST_F(AwakenedBattle, EndsEvenAgainstAHeroThatOutHealsTheBossesHits) {
    buildScene(true);
    gameParam::timeScale = 4;
    while (field->stage != "勇者回合") frames(1);
    bossControl->awakeNum = 0;  // no waves: it awakens at its first turn
    field->turnEndButton();
    const int atk = boss->character->atk.Current();
    int frame = 0;
    while (field->result().empty() && field->turnNum <= 40 && frame < 20000) {
        frames(1);
        ++frame;
    }
    EXPECT_TRUE(field->bossAwake);
    EXPECT_GT(boss->character->atk.Current(), atk);
    EXPECT_EQ(field->result(), "战斗失败") << "turn " << field->turnNum << ", hero at "
                                            << hero->character->hp.Current();
    EXPECT_LE(field->turnNum, 30);
}

}  // namespace
