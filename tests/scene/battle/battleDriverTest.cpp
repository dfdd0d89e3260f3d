// Whole battles in the real battlefield scene against five bosses of the shipped tables, played
// by the driver with a fixed seed: each ends within a turn cap, logs no missing operation or
// seam, keeps every run-deck card, replays move for move, and a win reads back from the save.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/DataFolder.h"
#include "game/data/levelProgress.h"
#include "game/data/loadGameData.h"
#include "game/data/player.h"
#include "game/data/unlockProgress.h"
#include "scene/battle/battleFieldFixture.h"
#include "support/TempDir.h"
#include "support/battleDriver.h"

using namespace game;

namespace {

// Each test parameter is the name of one boss, and the test fights that boss twice from the same
// seeds and compares the two runs. fight does the work for both rounds: it clears the engine and
// game statics, seeds the random generators, prepares the run, lets the driver play it and hands
// back the outcome together with the battle's log text. The temporary folder holds the logs and
// the save, so a won battle can be read back from it. The deck member is the snapshot that the run
// deck is checked against after the first battle.
class DriverBattle : public testsupport::HeadlessTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        testsupport::HeadlessTest::SetUp();
        battletest::resetBattleState();
        unlockProgress::resetDefaults();
        engine::Log::clearRecent();
        ASSERT_TRUE(engine::DataFolder::init(dir.path().string()));
        engine::Log::setStderrLevel(engine::Log::Level::warn);
    }
    void TearDown() override {
        engine::Log::closeFile();
        // The stderr level is shared by the whole process, so it is put back for the tests that
        // follow.
        engine::Log::setStderrLevel(engine::Log::Level::info);
        testsupport::HeadlessTest::TearDown();
        battletest::resetBattleState();
        unlockProgress::resetDefaults();
    }
    // One battle from a fresh run with seed 7; the log of the battle is returned in `log`.
    testsupport::battleOutcome fight(const std::string& bossName, std::string& log) {
        testsupport::resetEngine();
        battletest::resetBattleState();
        // Seeding comes after the resets and before prepareRun, so both the preparation and the
        // battle draw from the start of the same sequence. A draw in between would shift every
        // later one and break the replay check.
        engine::Random::game().seed(7);
        engine::Random::cosmetic().seed(8);
        const std::string logFile = (dir / (bossName + ".log")).string();
        // Both rounds use the same file name, so the first round's log is removed to keep its
        // lines out of the second's text.
        std::remove(logFile.c_str());
        engine::Log::openFile(logFile);
        EXPECT_TRUE(testsupport::battleDriver::prepareRun(bossName, TEST_ASSETS_DIR));
        // Taken once the run is prepared and before any move. The copy holds the same card
        // pointers, so the later comparison is about identity and order: an equal card in another
        // object would fail it.
        deck = player::deck;
        testsupport::battleOutcome out = testsupport::battleDriver::play();
        // Closed before reading, so that everything written has reached the file.
        engine::Log::closeFile();
        std::ifstream in(logFile);
        std::stringstream text;
        text << in.rdbuf();
        log = text.str();
        return out;
    }
    testsupport::TempDir dir;
    std::vector<std::shared_ptr<battleCardClass>> deck;
};

TEST_P(DriverBattle, EndsReplaysAndKeepsTheDeck) {
    const std::string bossName = GetParam();
    std::string log;
    testsupport::battleOutcome first = fight(bossName, log);
    ASSERT_FALSE(first.result.empty()) << bossName << " did not end: " << first.finalState << " after "
                                       << first.heroTurns << " turns";
    for (const char* seam : {"heroTurn", "bossTurn", "monsterTurn", "adjustPosition", "checkHeroHandCard", "handCards",
                             "enemyMonsterGoldAward"})
        EXPECT_EQ(log.find(std::string("battle: no ") + seam + " installed yet"), std::string::npos) << seam;
    EXPECT_EQ(log.find("no attribute rule installed"), std::string::npos);
    const size_t missingOp = log.find("has no operation installed yet");
    EXPECT_EQ(missingOp, std::string::npos) << log.substr(missingOp == std::string::npos ? 0 : missingOp - 60, 120);
    EXPECT_EQ(player::deck, deck) << "the run deck changed";

    if (first.result == "战斗胜利") {
        // Copied before the reset wipes the statics; after that only loadData can bring the values
        // back, which proves they were saved.
        const int32_t kills = levelProgress::killBossNum;
        const int32_t gold = player::gold;
        battletest::resetBattleState();
        loadGameData::loadData();
        EXPECT_EQ(levelProgress::killBossNum, kills);
        EXPECT_EQ(player::gold, gold);
        EXPECT_EQ(kills, 1);
    }

    std::string log2;
    testsupport::battleOutcome second = fight(bossName, log2);
    EXPECT_EQ(second.result, first.result);
    // Two runs could reach the same result by different paths, so the move lists are compared as
    // well.
    EXPECT_EQ(second.moves, first.moves);
    EXPECT_EQ(second.finalState, first.finalState);
    std::cout << "[ battle ] " << bossName << ": " << first.result << " in " << first.heroTurns << " hero turns, "
              << first.moves.size() << " moves, " << first.frames << " frames, " << first.finalState << "\n";
}

INSTANTIATE_TEST_SUITE_P(FiveBosses, DriverBattle,
                         ::testing::Values("山贼头目", "盗匪首领", "食尸鬼母", "恶魔领主", "混沌之主"));

}  // namespace
