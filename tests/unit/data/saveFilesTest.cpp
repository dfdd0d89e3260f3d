/*
 * Checks the JSON save files: the text the static game state is written as, and that reading it
 * back gives the same state, also when files are missing, partial, broken or interrupted while
 * being written. startRun fills the state, saveGameData writes it into the test's folder dir, and
 * loadGameData reads it over what is in memory. Because loading keeps values that a file does not
 * supply, tests change or reset the state between saving and loading. The last two tests follow
 * cleared runs, which are stored in numbered passRecord files and summed up in
 * passRecordInfo.json.
 */
#include "game/data/saveGameData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "dataFixture.h"
#include "game/data/rowLookup.h"

namespace {

namespace fs = std::filesystem;
using game::saveGameData;

// Binary mode writes the bytes as given, without newline conversion, and the temporary stream
// closes at the end of the statement, so the file is complete when the caller goes on.
void writeRaw(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
std::string readRaw(const fs::path& p) { return engine::readFile(p).value_or("<missing>"); }

class saveFilesTest : public datatest::SaveTest {
protected:
    // A run as the game sets one up: hero, deck, modifiers, the current boss and a few steps.
    void startRun() {
        // The order matters: gameParam::initialize comes after the hero, and difficulty and row
        // are set before the boss is built, because his values are scaled by them. The boss in
        // turn precedes his deck, whose cards take him as owner.
        game::player::initialize(game::loadJson::heroAll.allHero[0], 0);
        game::gameParam::initialize();
        game::levelProgress::difficulty = game::loadJson::difficultyAll.allDifficulty[0];
        game::levelProgress::row = 2;
        game::levelProgress::haveSave = true;
        game::bossInformation b(game::loadJson::monsterAll.allBoss[1]);
        game::levelProgress::setCurrentBoss(b);
        game::levelProgress::setBossDeck(b);
        game::levelProgress::setInitialMonsterList(b);
        // One step is filled and a second is left at its defaults, so a round trip covers both a
        // present and a missing random event.
        auto step = std::make_shared<game::awardAfterBattleClass>();
        step->row = 0;
        step->column = 1;
        step->awardList = "金钱";
        auto reward = std::make_shared<game::battleCardClass>();
        // The reward card belongs to nobody yet, so its owner is null and has to stay null through
        // a save.
        reward->initialize(*game::findRow(game::loadJson::cardAll.allCard, "小鬼"), nullptr);
        step->cardList.push_back(reward);
        step->randomEvent = game::loadJson::levelAll.allRandomEvent[0];
        game::levelProgress::awardAfterBattleList.push_back(step);
        game::levelProgress::awardAfterBattleList.push_back(std::make_shared<game::awardAfterBattleClass>());
        game::unlockProgress::initialize();
        game::historyAchievement::initialize();
    }

    // The record of clearing the run startRun() set up.
    game::passRecord clearedRun() {
        game::passRecord pr;
        pr.hero = game::player::hero;
        pr.profession1 = game::player::profession1;
        pr.profession2 = game::player::profession2;
        pr.playerCharacter = game::player::playerCharacter;
        pr.deck = game::player::deck;
        pr.difficulty = game::levelProgress::difficulty;
        return pr;
    }

    // Joins the JSON of the seven state classes, so one comparison covers them together. A new
    // state class has to be added here and in resetRecords to be covered.
    std::string allTexts() {
        return saveGameData::jsonOf(game::player::state) + saveGameData::jsonOf(game::gameParam::state) +
               saveGameData::jsonOf(game::levelProgress::state) + saveGameData::jsonOf(game::unlockProgress::state) +
               saveGameData::jsonOf(game::historyAchievement::state) +
               saveGameData::jsonOf(game::passRecordData::state) + saveGameData::jsonOf(game::systemSetting::state);
    }

    // Wipes the memory between saving and loading. Without it a load that did nothing would still
    // compare equal.
    void resetRecords() {
        game::player::resetDefaults();
        game::gameParam::resetDefaults();
        game::levelProgress::resetDefaults();
        game::unlockProgress::resetDefaults();
        game::historyAchievement::resetDefaults();
        game::passRecordData::resetDefaults();
        game::systemSetting::resetDefaults();
    }
};

TEST_F(saveFilesTest, GoldenForms) {
    EXPECT_EQ(saveGameData::jsonOf(game::systemSetting::state), R"({"mainVolume":100,"musicVolume":100,"voiceVolume":100})");

    game::gameParam::initialize();
    std::string param = saveGameData::jsonOf(game::gameParam::state);
    const std::string head =
        R"({"timeScale":1,"timeScaleBefore":1,"keyWordPassiveList":[{"keyWord":"\u6218\u543C","count":1},{"keyWord":"\u96C6\u5408","count":1},)";
    EXPECT_EQ(param.substr(0, head.size()), head);
    EXPECT_NE(param.find(R"({"keyWord":"\u53CD\u51FB","count":1}],"healAward":20,"goldAward":30,"discount":100,)"), std::string::npos);

    // A character that was never initialized shows the defaults: the numbers are 0 except
    // atkTimes, which starts at 1, and the pictures are null while the name is empty text.
    game::characterClass fresh;
    EXPECT_EQ(saveGameData::jsonOf(fresh),
              R"({"name":"","image":null,"head":null,)"
              R"("birthVoice":"monster/\u4E0A\u573A-\u4EBA\u7C7B\u6218\u58EB","dieVoice":"monster/\u6B7B\u4EA1-\u4EBA\u7C7B\u6218\u58EB",)"
              R"("hp":{"Basic":0,"Passive":0,"Temp":0,"Current":0},"atk":{"Basic":0,"Passive":0,"Temp":0,"Current":0},)"
              R"("thorny":{"Basic":0,"Passive":0,"Temp":0,"Current":0},"turnHP":{"Basic":0,"Passive":0,"Temp":0,"Current":0},)"
              R"("shield":{"Basic":0,"Current":0},"atkTimes":{"Basic":1,"Passive":0,"Temp":0,"Current":1},)"
              R"("playerTeam":false,"isBoss":false,"sortOrder":0,)"
              R"("boss":{"des":"","mp":{"Basic":0,"Current":0},"turnMP":{"Basic":0,"Passive":0,"Temp":0,"Current":0},)"
              R"("startCard":{"Basic":0,"Current":0},"drawCard":{"Basic":0,"Passive":0,"Temp":0,"Current":0},)"
              R"("turnEndHandCard":{"Basic":0,"Current":0},"magicATK":{"Basic":0,"Passive":0,"Temp":0,"Current":0}},)"
              R"("taunt":{"OutBattle":false,"InBattle":false},"immune":{"OutBattle":false,"InBattle":false},)"
              R"("huntBoss":{"OutBattle":false,"InBattle":false},"charge":{"OutBattle":false,"InBattle":false},)"
              R"("dieState":{"OutBattle":"\u666E\u901A","InBattle":"\u666E\u901A"},)"
              R"("crush":{"OutBattle":false,"InBattle":false},"swipe":{"OutBattle":false,"InBattle":false},)"
              R"("passiveList":[],"tempPassiveList":[]})");

    game::prBrief brief;
    brief.savePath = "C:\\save\\passRecord0.json";
    brief.passTime = "say \"hi\"\tnow";
    brief.difficulty = "普通";
    EXPECT_EQ(saveGameData::jsonOf(brief),
              R"({"savePath":"C:\\save\\passRecord0.json","passTime":"say \"hi\"\tnow","difficulty":"\u666E\u901A",)"
              R"("heroHead":null,"profession":null,"pImage":null})");

    game::battleCardClass reward;
    reward.initialize(game::loadJson::cardAll.allCard[2], nullptr);
    std::string card = saveGameData::jsonOf(reward);
    EXPECT_NE(card.find(R"("enchantmentList":["\u7A7A","\u7A7A","\u672A\u89E3\u9501","\u672A\u89E3\u9501"],"eInfoList":[],"owner":null})"),
              std::string::npos);
    EXPECT_NE(card.find(R"("fuseCard":null,"cardEnergy":{"Basic":-2,"Passive":0,"Temp":0,"Current":-2},"monster":{"name":"\u5C0F\u9B3C")"),
              std::string::npos);
}

TEST_F(saveFilesTest, TextsComeBackExactly) {
    game::prBrief brief;
    brief.savePath = "引号\"反斜杠\\和\n换行";
    brief.passTime = "";
    std::string text = saveGameData::jsonOf(brief);
    game::prBrief back;
    std::vector<std::string> problems;
    ASSERT_TRUE(game::loadGameData::readText(text, back, problems));
    EXPECT_EQ(back.savePath, brief.savePath);
    // Empty text and null have to stay apart: passTime was set to "", heroHead was not set.
    // Writing the loaded object again must give the identical text.
    EXPECT_FALSE(back.passTime.isNull());
    EXPECT_TRUE(back.heroHead.isNull());
    EXPECT_EQ(saveGameData::jsonOf(back), text);
}

TEST_F(saveFilesTest, WholeRunRoundTrip) {
    startRun();
    // These values do not follow from one another: Current is set on its own, and crush is on
    // outside battle but off inside. A loader that recomputed Current or copied one crush flag to
    // the other would fail the checks below.
    game::player::playerCharacter->hp.setPassive(3);
    game::player::playerCharacter->hp.setCurrent(20);
    game::player::playerCharacter->crush.setOutBattle(true);
    game::player::playerCharacter->crush.setInBattle(false);
    game::systemSetting::musicVolume = 35;
    // The state is written by four calls, while loadData reads it back in one.
    ASSERT_TRUE(saveGameData::saveData());
    ASSERT_TRUE(saveGameData::saveAchievement());
    ASSERT_TRUE(saveGameData::saveSetting());
    ASSERT_TRUE(saveGameData::savePRList());
    const std::string before = allTexts();

    resetRecords();
    game::loadGameData::loadData();
    EXPECT_EQ(allTexts(), before);

    auto hero = game::player::playerCharacter;
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->hp.Passive(), 3);
    EXPECT_EQ(hero->hp.Current(), 20);
    EXPECT_TRUE(hero->crush.OutBattle());
    EXPECT_FALSE(hero->crush.InBattle());
    EXPECT_EQ(game::systemSetting::musicVolume, 35);
    // Deck owners are the hero's record itself: one record.
    ASSERT_FALSE(game::player::deck.empty());
    // The pointers are equal, so the loader links the cards to the hero's object instead of
    // building an owner per card. The change made through hero below therefore shows in deck[0].
    for (const auto& c : game::player::deck) EXPECT_EQ(c->owner, hero);
    hero->playerTeam = false;
    EXPECT_FALSE(game::player::deck[0]->owner->playerTeam);
    // Boss-deck owners are copies of their own, each telling the side.
    const auto& bossDeck = game::levelProgress::bossDeck;
    ASSERT_EQ(bossDeck.size(), 3u);
    // After a load, a change to bossCharacter does not reach the owners of the boss's cards. Read
    // playerTeam from them, not the boss's current state.
    EXPECT_NE(bossDeck[0]->owner, game::levelProgress::bossCharacter);
    EXPECT_NE(bossDeck[0]->owner, bossDeck[1]->owner);
    EXPECT_FALSE(bossDeck[0]->owner->playerTeam);
    EXPECT_NE(game::player::initialCard[0]->owner, hero);
    // The step's pre-rolled card kept its missing owner.
    EXPECT_FALSE(game::levelProgress::awardAfterBattleList[0]->cardList[0]->owner);
    EXPECT_EQ(game::levelProgress::awardAfterBattleList[0]->randomEvent->name, "神秘商人");
    EXPECT_FALSE(game::levelProgress::awardAfterBattleList[1]->randomEvent);
}

TEST_F(saveFilesTest, FreshInstallAndPartialFiles) {
    game::loadGameData::loadData();  // no files: every class keeps its defaults
    EXPECT_EQ(game::player::gold, 200);
    EXPECT_TRUE(game::levelProgress::battleIsRunning);
    EXPECT_EQ(game::unlockProgress::levelU, 1);

    game::player::gold = 75;
    // The file begins with a UTF-8 byte order mark and holds an unknown key with nested values;
    // both have to be skipped and gold still read.
    writeRaw(dir / "playerInfo.json", "\xEF\xBB\xBF{\"gold\":12,\"unknownKey\":[1,{\"a\":2}]}");
    writeRaw(dir / "settingInfo.json", R"({"musicVolume":40})");
    // musicVolume is in the file and becomes 40; mainVolume is not, so it keeps 60 rather than
    // going back to its default of 100.
    game::systemSetting::mainVolume = 60;  // in memory, not in the file
    game::loadGameData::loadData();
    EXPECT_EQ(game::player::gold, 12);
    EXPECT_EQ(game::systemSetting::musicVolume, 40);
    EXPECT_EQ(game::systemSetting::mainVolume, 60);
}

TEST_F(saveFilesTest, CorruptFileIsMovedAsideWhileTheOthersLoad) {
    writeRaw(dir / "playerInfo.json", R"({"gold":5,"deck":[)");  // not valid JSON
    writeRaw(dir / "gameParamInfo.json", R"({"discount":70,"timeScale":"fast"})");  // a value of the wrong type
    writeRaw(dir / "levelProgressInfo.json", R"({"killBossNum":4,"haveSave":true})");
    // These values differ from the files and from the defaults, so the checks can tell where a
    // result came from.
    game::player::gold = 321;
    game::gameParam::discount = 90;
    game::loadGameData::loadData();

    EXPECT_EQ(game::player::gold, 321);        // the values in memory stay
    // discount 70 stands before the bad timeScale in the file, yet 90 stays: a file that fails
    // part way changes nothing in memory.
    EXPECT_EQ(game::gameParam::discount, 90);  // even those read before the bad value
    EXPECT_EQ(game::gameParam::timeScale, 1);
    EXPECT_EQ(game::levelProgress::killBossNum, 4);
    EXPECT_TRUE(game::levelProgress::haveSave);
    EXPECT_FALSE(fs::exists(dir / "playerInfo.json"));
    // The broken file is renamed with its content intact, and its old name is free for the next
    // save.
    EXPECT_EQ(readRaw(dir / "playerInfo.json.corrupt"), R"({"gold":5,"deck":[)");
    EXPECT_TRUE(fs::exists(dir / "gameParamInfo.json.corrupt"));
    EXPECT_TRUE(fs::exists(dir / "levelProgressInfo.json"));
    EXPECT_TRUE(datatest::logged("save file playerInfo.json is broken"));
    EXPECT_TRUE(datatest::logged("timeScale: expected an integer"));

    // The next save writes a whole file again.
    ASSERT_TRUE(saveGameData::saveData());
    // Memory is set to 0 so that 321 can come only from the file just written.
    game::player::gold = 0;
    game::loadGameData::loadData();
    EXPECT_EQ(game::player::gold, 321);
}

TEST_F(saveFilesTest, InterruptedWriteKeepsTheOldFile) {
    game::player::gold = 111;
    ASSERT_TRUE(saveGameData::saveData());
    const std::string old = readRaw(dir / "playerInfo.json");
    game::player::gold = 222;
    // The fault hits the next write, which is that of playerInfo.json. New content goes in by
    // renaming a temporary file, and the failure comes just before that step, so the old file is
    // still untouched.
    engine::failNextAtomicWrite(engine::AtomicWriteFault::beforeRename);
    EXPECT_FALSE(saveGameData::saveData());
    EXPECT_EQ(readRaw(dir / "playerInfo.json"), old);  // whole, and the old one
    EXPECT_TRUE(fs::exists(dir / "unlockProgressInfo.json"));
    for (const auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(saveFilesTest, ClearedRunsAndDeleteSave) {
    startRun();
    game::passRecord pr = clearedRun();
    // Run 0 goes to passRecord0.json with day 01, run 1 to passRecord1.json with day 02, so the
    // checks below can recognise a record by its date.
    for (int i = 0; i < 3; ++i) {
        pr.passTime = "2024-01-0" + std::to_string(i + 1) + " 10:00:00";
        game::passRecordData::passGame(pr);
    }
    ASSERT_EQ(game::passRecordData::prBList.size(), 3u);
    const auto& third = game::passRecordData::prBList[2];
    EXPECT_EQ(third.savePath, (dir / "passRecord2.json").string());  // joined with a separator
    EXPECT_EQ(third.passTime, "2024-01-03 10:00:00");
    EXPECT_EQ(third.difficulty, "普通");
    EXPECT_EQ(third.heroHead, "hero/艾琳头像");
    EXPECT_EQ(third.profession, "法师");
    EXPECT_EQ(third.pImage, "profession/法师");
    EXPECT_NE(readRaw(dir / "passRecordInfo.json").find(R"("currentPR":null)"), std::string::npos);

    // A summary written on another device is read back by its final name in this folder.
    game::loadGameData::loadPassRecord("/storage/emulated/0/game/passRecord1.json");
    ASSERT_TRUE(game::passRecordData::currentPR);
    EXPECT_EQ(game::passRecordData::currentPR->passTime, "2024-01-02 10:00:00");
    // Backslashes are cut as well as slashes, whatever system the test runs on, so this path also
    // ends as passRecord0.json in dir.
    game::loadGameData::loadPassRecord("C:\\Users\\p\\passRecord0.json");
    ASSERT_TRUE(game::passRecordData::currentPR);
    EXPECT_EQ(game::passRecordData::currentPR->passTime, "2024-01-01 10:00:00");
    // These end in nothing or in "..", which names no record file. The record loaded before must
    // be cleared too, so that a refused load does not leave an old one behind.
    for (const char* refused : {"../", "..", "/x/..", ""}) {
        game::loadGameData::loadPassRecord(refused);
        EXPECT_FALSE(game::passRecordData::currentPR) << refused;
    }
    game::loadGameData::loadPassRecord("passRecord9.json");  // gone: nothing
    EXPECT_FALSE(game::passRecordData::currentPR);

    ASSERT_TRUE(saveGameData::saveData());
    ASSERT_TRUE(saveGameData::saveAchievement());
    ASSERT_TRUE(saveGameData::saveSetting());
    const std::string firstRecord = readRaw(dir / "passRecord0.json");
    saveGameData::deleteSave();
    for (const char* gone : {"playerInfo.json", "gameParamInfo.json", "levelProgressInfo.json", "unlockProgressInfo.json",
                             "historyAchievementInfo.json"})
        EXPECT_FALSE(fs::exists(dir / gone)) << gone;
    EXPECT_TRUE(fs::exists(dir / "settingInfo.json"));
    EXPECT_TRUE(fs::exists(dir / "passRecord0.json"));
    EXPECT_TRUE(fs::exists(dir / "passRecord2.json"));
    // The history is emptied, and stays so: the kept record files are not listed again.
    EXPECT_EQ(readRaw(dir / "passRecordInfo.json"), R"({"prBList":[],"currentPR":null})");
    // An empty list is written instead of deleting the file, because loadData rebuilds a missing
    // list from the record files and the emptied history would come back.
    game::passRecordData::resetDefaults();
    game::loadGameData::loadData();
    EXPECT_TRUE(game::passRecordData::prBList.empty());

    // The next cleared run takes a free number; the kept records are not written over.
    pr.passTime = "新的一局";
    // The list is empty but files 0 to 2 exist, so the number has to come from what is on disk.
    // Counting list entries would give 0 and write over a kept record.
    game::passRecordData::passGame(pr);
    EXPECT_EQ(game::passRecordData::prBList[0].savePath, (dir / "passRecord3.json").string());
    EXPECT_TRUE(readRaw(dir / "passRecord0.json") == firstRecord);  // (too long to print)
}

// However the list was lost or thinned, the next cleared run never replaces a record on disk, and
// the history keeps every record that reads. On disk: passRecord0 (cleared second), passRecord2
// (cleared first) and a passRecord1 that does not read.
TEST_F(saveFilesTest, ClearedRunListLostOrWithGaps) {
    startRun();
    game::passRecord pr = clearedRun();
    struct listCase {
        const char* what;
        std::optional<std::string> list;  // nullopt: no list file
        bool rebuilt;
    } cases[] = {
        {"broken list", std::string("[1,2"), true},
        {"no list", std::nullopt, true},
        {"list with a gap, paths in mixed forms",
         R"({"prBList":[{"savePath":"passRecord2.json"},{"savePath":"C:\\old\\passRecord0.json"}],"currentPR":null})",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Files left from the case before would change both the rebuilt list and the next free
        // number.
        for (const auto& e : fs::directory_iterator(dir.path())) fs::remove_all(e.path());
        game::passRecordData::resetDefaults();
        pr.passTime = "2024-02-01 10:00:00";
        // savePassRecord writes a record without making a list file, which the "no list" case
        // depends on. The higher number gets the earlier date, so sorting by number and by
        // passTime give different results.
        ASSERT_TRUE(saveGameData::savePassRecord(pr, (dir / "passRecord0.json").string()));
        pr.passTime = "2024-01-01 10:00:00";
        ASSERT_TRUE(saveGameData::savePassRecord(pr, (dir / "passRecord2.json").string()));
        writeRaw(dir / "passRecord1.json", "{\"hero\":");
        if (c.list) writeRaw(dir / "passRecordInfo.json", *c.list);
        const std::string before[] = {readRaw(dir / "passRecord0.json"), readRaw(dir / "passRecord1.json"),
                                      readRaw(dir / "passRecord2.json")};
        // Messages of an earlier case would otherwise be found in the last one, which expects
        // none.
        engine::Log::clearRecent();

        game::loadGameData::loadData();
        EXPECT_EQ(datatest::logged("rebuilt it from 2 record files"), c.rebuilt);
        EXPECT_EQ(datatest::logged("passRecord1.json does not read"), c.rebuilt);
        ASSERT_EQ(game::passRecordData::prBList.size(), 2u);
        // A rebuilt list is ordered by passTime, so record 2 from January precedes record 0 from
        // February; the given list already has that order. Its short and foreign paths are turned
        // into full paths in dir.
        EXPECT_EQ(game::passRecordData::prBList[0].savePath, (dir / "passRecord2.json").string());
        EXPECT_EQ(game::passRecordData::prBList[1].savePath, (dir / "passRecord0.json").string());
        // The given list holds paths and nothing else, so the summary fields are checked just
        // where they were taken from the records.
        if (c.rebuilt) {
            EXPECT_EQ(game::passRecordData::prBList[0].passTime, "2024-01-01 10:00:00");
            EXPECT_EQ(game::passRecordData::prBList[1].profession, "法师");
            EXPECT_TRUE(fs::exists(dir / "passRecord1.json"));  // left for mending by hand
        }

        pr.passTime = "2024-03-01 10:00:00";
        // Numbers 0 and 2 are in the list and 1 is taken by the file that does not read, so the
        // new record must go to 3. Filling the gap at 1 would destroy that file.
        game::passRecordData::passGame(pr);
        // (EXPECT_TRUE: a record is too long to print)
        EXPECT_TRUE(readRaw(dir / "passRecord0.json") == before[0]);
        EXPECT_TRUE(readRaw(dir / "passRecord1.json") == before[1]);
        EXPECT_TRUE(readRaw(dir / "passRecord2.json") == before[2]);
        EXPECT_NE(readRaw(dir / "passRecord3.json").find("2024-03-01"), std::string::npos);

        // What the next start reads back: three runs, every path the full one of this folder.
        game::passRecordData::resetDefaults();
        game::loadGameData::loadData();
        ASSERT_EQ(game::passRecordData::prBList.size(), 3u);
        EXPECT_EQ(game::passRecordData::prBList[2].savePath, (dir / "passRecord3.json").string());
        const std::string written = readRaw(dir / "passRecordInfo.json");
        // The list file has been written again by now, and the old forms must be gone: no bare
        // file name and no path from another device.
        EXPECT_EQ(written.find(R"("savePath":"passRecord)"), std::string::npos) << written;
        EXPECT_EQ(written.find("C:"), std::string::npos) << written;
    }
}

}  // namespace
