// Save files that are not what they claim to be: odd file types in their place, values the game
// cannot hold, repeated breakage. Each must end in a log line and a start, never a crash, a hang
// or a lost earlier copy.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>

#include "dataFixture.h"
#include "game/data/ContentCheck.h"
#include "game/data/saveGameData.h"

namespace {

namespace fs = std::filesystem;
using game::saveGameData;

void writeRaw(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

class brokenSavesTest : public datatest::SaveTest {
protected:
    // Runs the content check over the shipped tables and this data folder, stdout captured.
    int check(std::string& out) {
        testing::internal::CaptureStdout();
        int code = game::runContentCheck(TEST_ASSETS_DIR, dir.path().string());
        out = testing::internal::GetCapturedStdout();
        return code;
    }
    // Runs `f` on a thread; false when it has not returned within a few seconds.
    template <class F>
    static bool returnsSoon(F f) {
        auto done = std::async(std::launch::async, f);
        return done.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    }
};

// Whatever stands in place of a save file, the reader returns and keeps the values in memory;
// the content check names it.
TEST_F(brokenSavesTest, OddFileTypesInPlaceOfASave) {
    struct oddCase {
        const char* what;
        std::function<void(const fs::path&)> make;
        bool movedAside;  // a folder is left where it is
    };
    const oddCase cases[] = {
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, false},
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, true},
        {"symlink to a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, true},
        {"dangling symlink", [](const fs::path& p) { fs::create_symlink("no-such-file", p); }, true},
        {"symlink loop", [](const fs::path& p) { fs::create_symlink(p.filename(), p); }, true},
    };
    const fs::path file = dir / saveGameData::settingFile;
    for (const auto& c : cases) {
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        c.make(file);
        std::string out;
        EXPECT_EQ(check(out), 1) << c.what;
        EXPECT_NE(out.find("save \"settingInfo.json\": not a regular file"), std::string::npos) << c.what << out;

        game::systemSetting::musicVolume = 33;
        EXPECT_TRUE(returnsSoon([] { game::loadGameData::loadData(); })) << c.what << " hangs the reader";
        EXPECT_EQ(game::systemSetting::musicVolume, 33) << c.what;
        EXPECT_TRUE(datatest::logged("settingInfo.json is broken")) << c.what;
        std::error_code ec;
        EXPECT_EQ(fs::symlink_status(dir / "settingInfo.json.corrupt", ec).type() != fs::file_type::not_found,
                  c.movedAside)
            << c.what;
        engine::Log::clearRecent();
    }
}

TEST_F(brokenSavesTest, RecordPathWithNulNeverOpensTheFolder) {
    game::loadGameData::loadPassRecord(std::string("\0", 1));
    EXPECT_FALSE(game::passRecordData::currentPR);
    EXPECT_EQ(game::loadGameData::recordFileName(std::string("passRecord1.json\0x", 18)), "");
    EXPECT_TRUE(engine::DataFolder::file(std::string("a\0b", 3)).empty());
}

TEST_F(brokenSavesTest, OversizedSaveIsBrokenNotRead) {
    {
        std::ofstream big(dir / saveGameData::playerFile, std::ios::binary);
        big << "{\"gold\":5}";
        big.seekp(std::streamoff(engine::kMaxReadBytes) + 16);
        big << ' ';  // a sparse file: large on paper, cheap on disk
    }
    game::player::gold = 77;
    game::loadGameData::loadData();
    EXPECT_EQ(game::player::gold, 77);
    EXPECT_TRUE(datatest::logged("larger than"));
    EXPECT_TRUE(fs::exists(dir / "playerInfo.json.corrupt"));
}

// A value no layer of an attribute can hold makes the file broken; the arithmetic saturates
// instead of wrapping for what is held in memory.
TEST_F(brokenSavesTest, AttributeValuesBeyondTheGamesRange) {
    game::player::initialize(game::loadJson::heroAll.allHero[0], 0);
    ASSERT_TRUE(saveGameData::saveData());
    std::string text = engine::readFile(dir / saveGameData::playerFile).value();
    const std::string good = R"("hp":{"Basic":)";
    size_t at = text.find(good);
    ASSERT_NE(at, std::string::npos);
    text.insert(at + good.size(), R"(1,"Passive":2147483647,"Temp":0,"Current":1},"unused":{"Basic":)");
    writeRaw(dir / saveGameData::playerFile, text);

    int32_t hpBefore = game::player::playerCharacter->hp.full();
    game::loadGameData::loadData();
    EXPECT_EQ(game::player::playerCharacter->hp.full(), hpBefore);
    EXPECT_TRUE(datatest::logged("an attribute value beyond"));
    EXPECT_TRUE(fs::exists(dir / "playerInfo.json.corrupt"));

    game::hp a;
    a.setBasic(1);
    a.setPassive(2147483647);
    a.setTemp(5);
    EXPECT_EQ(a.full(), 2147483647);
    EXPECT_EQ(a.Current(), 2147483647);
    game::shield s;
    s.setCurrent(-2147483647 - 1);
    s.setBasic(-5);
    EXPECT_EQ(s.Current(), -2147483647 - 1);
}

// Values that read but that the game cannot use: each is logged; gold is set to 0, a card whose
// row is gone (a renamed card) stays and plays as saved, a null entry is left out; the rest of
// the run is kept. The content check names each.
TEST_F(brokenSavesTest, PlayerValuesTheGameCannotUse) {
    // The tables the check reads, so only the renamed card lacks its row.
    engine::Resources::setRoot(TEST_ASSETS_DIR);
    game::loadJson::loadjson();
    game::player::initialize(game::loadJson::heroAll.allHero[0], 0);
    ASSERT_FALSE(game::player::deck.empty());
    const size_t deckSize = game::player::deck.size();
    auto renamed = std::make_shared<game::battleCardClass>(*game::player::deck[0]);
    renamed->card.name = "不存在的牌";
    game::player::deck.push_back(renamed);
    game::player::gold = -50;
    ASSERT_TRUE(saveGameData::saveData());
    std::string text = engine::readFile(dir / saveGameData::playerFile).value();
    const std::string deckKey = R"("deck":[)";
    size_t at = text.find(deckKey);
    ASSERT_NE(at, std::string::npos);
    text.insert(at + deckKey.size(), "null,");
    writeRaw(dir / saveGameData::playerFile, text);

    std::string out;
    EXPECT_EQ(check(out), 1);
    EXPECT_NE(out.find("save \"playerInfo.json\": gold -50 is below 0"), std::string::npos) << out;
    EXPECT_NE(out.find("\"不存在的牌\" has no row in the card table"), std::string::npos) << out;
    EXPECT_NE(out.find("deck entry 0 is null"), std::string::npos) << out;
    EXPECT_EQ(out.find("has no row"), out.rfind("has no row")) << out;

    game::player::resetDefaults();
    game::loadGameData::loadData();
    EXPECT_EQ(game::player::gold, 0);
    ASSERT_EQ(game::player::deck.size(), deckSize + 1);
    EXPECT_EQ(game::player::deck.back()->card.name, "不存在的牌");
    EXPECT_TRUE(game::player::hero.has_value());
    EXPECT_TRUE(datatest::logged("playerInfo.json: gold -50 is below 0; using 0"));
    EXPECT_TRUE(datatest::logged("\"不存在的牌\" has no row in the card table; it plays as saved"));
    EXPECT_TRUE(datatest::logged("deck entry 0 is null; left out"));
    EXPECT_FALSE(fs::exists(dir / "playerInfo.json.corrupt"));
}

// A stored position the level screen has to mend is named by the check; a stored run's own
// positions (a step, a boss) are not.
TEST_F(brokenSavesTest, StoredPositionsThatNameNothing) {
    game::player::initialize(game::loadJson::heroAll.allHero[0], 0);
    game::gameParam::initialize();
    game::levelProgress::initialize(0);
    game::levelProgress::haveSave = true;
    struct positionCase {
        int row, column, kills;
        const char* problem;  // nullptr: none
    };
    const positionCase cases[] = {
        {0, 1, 0, nullptr},
        {1, 0, 0, nullptr},
        {42, 1, 0, "position 42-1 is off the map"},
        {-1, 0, 0, "position -1-0 is off the map"},
        {0, 99, 0, "position 0-99 names no step"},
        {1, 0, -2, "killBossNum -2 is below 0"},
    };
    for (const auto& c : cases) {
        game::levelProgress::row = c.row;
        game::levelProgress::column = c.column;
        game::levelProgress::killBossNum = c.kills;
        auto lines = game::loadGameData::levelProgressValueProblems(game::levelProgress::state);
        if (!c.problem) {
            EXPECT_TRUE(lines.empty()) << c.row << "-" << c.column << ": " << lines.front();
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << c.row << "-" << c.column;
        EXPECT_NE(lines[0].find(c.problem), std::string::npos) << lines[0];
    }
    game::levelProgress::haveSave = false;  // no stored run: nothing to mend
    EXPECT_TRUE(game::loadGameData::levelProgressValueProblems(game::levelProgress::state).empty());

    game::levelProgress::haveSave = true;
    game::levelProgress::row = 42;
    game::levelProgress::column = 1;
    game::levelProgress::killBossNum = 0;
    ASSERT_TRUE(saveGameData::saveData());
    std::string out;
    EXPECT_EQ(check(out), 1);
    EXPECT_NE(out.find("save \"levelProgressInfo.json\": position 42-1 is off the map"), std::string::npos) << out;
}

// Each broken read keeps its own copy: the first may hold the player's progress.
TEST_F(brokenSavesTest, EveryCorruptCopyIsKept) {
    for (int i = 0; i < 3; ++i) {
        writeRaw(dir / saveGameData::playerFile, "{\"gold\":" + std::to_string(i));
        game::loadGameData::loadData();
    }
    EXPECT_EQ(engine::readFile(dir / "playerInfo.json.corrupt"), "{\"gold\":0");
    EXPECT_EQ(engine::readFile(dir / "playerInfo.json.corrupt.1"), "{\"gold\":1");
    EXPECT_EQ(engine::readFile(dir / "playerInfo.json.corrupt.2"), "{\"gold\":2");
}

// The check's scratch copies never outlive it, whether the files matched or not.
TEST_F(brokenSavesTest, CheckLeavesNoScratchFolder) {
    testsupport::TempDir tmp;
    const char* old = std::getenv("TMPDIR");
    std::string saved = old ? old : "";
    ::setenv("TMPDIR", tmp.path().c_str(), 1);
    game::systemSetting::resetDefaults();
    ASSERT_TRUE(saveGameData::saveSetting());
    std::string out;
    EXPECT_EQ(check(out), 0) << out;
    writeRaw(dir / saveGameData::settingFile, R"({"mainVolume": 100})");  // reads, but rewrites differently
    EXPECT_EQ(check(out), 1);
    EXPECT_NE(out.find("rewritten text differs"), std::string::npos) << out;
    if (old) ::setenv("TMPDIR", saved.c_str(), 1);
    else ::unsetenv("TMPDIR");
    EXPECT_TRUE(fs::is_empty(tmp.path()));
}

TEST_F(brokenSavesTest, CheckCutsLongValues) {
    testsupport::TempDir assets;
    fs::copy(fs::path(TEST_ASSETS_DIR) / "json", assets / "json", fs::copy_options::recursive);
    std::string card = engine::readFile(assets / "json" / "card.json").value();
    size_t name = card.find("\"name\"");
    ASSERT_NE(name, std::string::npos);
    size_t value = card.find('"', card.find(':', name)) + 1;
    card.insert(value, std::string(20 << 20, 'x'));
    writeRaw(assets / "json" / "card.json", card);

    testing::internal::CaptureStdout();
    EXPECT_EQ(game::runContentCheck(assets.path().string(), dir.path().string()), 1);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("xxxx...("), std::string::npos) << out.substr(0, 2000);
    EXPECT_LT(out.size(), size_t(1) << 20);
}

}  // namespace
