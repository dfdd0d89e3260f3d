// The save kill test: a child process saves a mid-run state over and over and is killed with
// SIGKILL at random moments. After every kill each save file must read, hold exactly what one
// save wrote (the one before or the one being written, never a mix), and pass the content
// check's round trip.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "game/data/ContentCheck.h"
#include "game/data/gameParam.h"
#include "game/data/historyAchievement.h"
#include "game/data/levelProgress.h"
#include "game/data/loadGameData.h"
#include "game/data/loadJson.h"
#include "game/data/passRecordData.h"
#include "game/data/player.h"
#include "game/data/saveGameData.h"
#include "game/data/systemSetting.h"
#include "game/data/unlockProgress.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using game::saveGameData;

// The run every save writes; save number `n` differs from the others in a few counters.
void setUpRun() {
    engine::Random::game().seed(18);
    game::player::initialize(game::loadJson::heroAll.allHero[0], 0);
    game::gameParam::initialize();
    game::levelProgress::initialize(2);  // a laid-out map, so the stored position names its boss
    game::levelProgress::row = 3;
    game::levelProgress::column = 0;
    game::levelProgress::haveSave = true;
    game::bossInformation boss(game::loadJson::monsterAll.allBoss[2]);
    game::levelProgress::setCurrentBoss(boss);
    game::levelProgress::setBossDeck(boss);
    game::levelProgress::setInitialMonsterList(boss);
    game::unlockProgress::initialize();
    game::historyAchievement::initialize();
}

void number(int n) {
    game::player::gold = n;
    game::gameParam::goldAfterBattle = n;
    game::unlockProgress::killBossNum = n;
    game::systemSetting::musicVolume = n % 101;
}

[[noreturn]] void saveForever(const fs::path& ready) {
    for (int n = 1;; ++n) {
        number(n);
        saveGameData::saveData();
        saveGameData::saveAchievement();
        saveGameData::saveSetting();
        if (n == 1) engine::writeFileAtomic(ready, "saving");
    }
}

// Reads `name` in the data folder onto a fresh `T`, then writes it back: the file must read
// and the rewrite must be the same text, as `game --check` requires.
template <class T>
void roundTrip(const fs::path& dir, const char* name, T& state, void (*reset)()) {
    auto text = engine::readFile(dir / name);
    ASSERT_TRUE(text) << name << " is missing";
    reset();
    std::vector<std::string> problems;
    ASSERT_TRUE(game::loadGameData::readText(*text, state, problems)) << name << ": " << problems.front();
    EXPECT_EQ(saveGameData::jsonOf(state), *text) << name << " is not whole";
}

TEST(saveKill, EveryKillLeavesWholeSaveFiles) {
    engine::Log::setStderrLevel(engine::Log::Level::error);
    engine::Resources::setRoot(TEST_ASSETS_DIR);
    game::loadJson::loadjson();
    testsupport::TempDir dir;
    ASSERT_TRUE(engine::DataFolder::init(dir.path().string()));
    engine::Log::closeFile();
    setUpRun();
    const auto readyFlag = dir / ".ready";

    std::mt19937 gen(20261227);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    const auto started = std::chrono::steady_clock::now();
    constexpr int kills = 200;
    for (int k = 0; k < kills; ++k) {
        fs::remove(readyFlag);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveForever(readyFlag);
        while (!fs::exists(readyFlag)) std::this_thread::sleep_for(std::chrono::microseconds(200));
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(gen)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        SCOPED_TRACE("kill " + std::to_string(k));
        roundTrip(dir.path(), saveGameData::playerFile, game::player::state, game::player::resetDefaults);
        roundTrip(dir.path(), saveGameData::gameParamFile, game::gameParam::state, game::gameParam::resetDefaults);
        roundTrip(dir.path(), saveGameData::levelProgressFile, game::levelProgress::state,
                  game::levelProgress::resetDefaults);
        roundTrip(dir.path(), saveGameData::unlockProgressFile, game::unlockProgress::state,
                  game::unlockProgress::resetDefaults);
        roundTrip(dir.path(), saveGameData::historyAchievementFile, game::historyAchievement::state,
                  game::historyAchievement::resetDefaults);
        roundTrip(dir.path(), saveGameData::settingFile, game::systemSetting::state, game::systemSetting::resetDefaults);
        // Each file holds one save's counters: files may come from two neighbouring saves.
        EXPECT_LE(std::abs(game::player::gold - game::unlockProgress::killBossNum), 1);
        EXPECT_FALSE(fs::exists(dir / "playerInfo.json.corrupt"));
        if (HasFatalFailure() || HasFailure()) break;
        setUpRun();

        // The whole check (tables and saves) now and then: it reloads every table.
        if (k % 50 == 49) {
            testing::internal::CaptureStdout();
            int code = game::runContentCheck(TEST_ASSETS_DIR, dir.path().string());
            std::string out = testing::internal::GetCapturedStdout();
            EXPECT_EQ(code, 0) << out;
            setUpRun();
        }
    }
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    int interrupted = 0;  // kills that landed inside a write leave its temporary file behind
    for (const auto& e : fs::directory_iterator(dir.path()))
        interrupted += e.path().filename().string().find(".tmp-") != std::string::npos;
    // The time is reported, not asserted: it mostly measures the disk's fsync on a shared machine.
    std::printf("%d kills in %.1f s, %d inside a write\n", kills, seconds, interrupted);
}

}  // namespace
