// The readers over small workbooks the tests write: the column rules (defaults of empty cells,
// integers that do not parse, booleans, pictures, arrays, keys that name nothing or stand twice).
#include <gtest/gtest.h>

#include <functional>

#include "support/TempDir.h"
#include "tools/table-convert/saveJson.h"
#include "workbookFixture.h"

namespace {

using tableconvert::conversionReport;
using tableconvert::saveJson;
using tabletest::rows;

// Reads the workbook of `table` from `dir` into saveJson's holder of that table.
bool readTable(std::string_view table, const std::filesystem::path& dir, conversionReport& report) {
    // The holders are static and shared by the cases, so they are emptied first; what a case then
    // checks comes from its own workbook.
    saveJson::clear();
    if (table == "card") return tableconvert::readExcel(saveJson::cardAll, dir, report);
    if (table == "action") return tableconvert::readExcel(saveJson::actionAll, dir, report);
    if (table == "monster") return tableconvert::readExcel(saveJson::monsterAll, dir, report);
    if (table == "hero") return tableconvert::readExcel(saveJson::heroAll, dir, report);
    if (table == "buff") return tableconvert::readExcel(saveJson::buffAll, dir, report);
    if (table == "professionPassive") return tableconvert::readExcel(saveJson::professionPassiveAll, dir, report);
    if (table == "level") return tableconvert::readExcel(saveJson::levelAll, dir, report);
    if (table == "tutorial") return tableconvert::readExcel(saveJson::tutorialAll, dir, report);
    if (table == "achievement") return tableconvert::readExcel(saveJson::achievementAll, dir, report);
    if (table == "passive") return tableconvert::readExcel(saveJson::passiveAll, dir, report);
    // A table name without a branch here fails the test with its name, and the false return stops
    // the caller before it checks an unfilled holder.
    ADD_FAILURE() << "no reader in this test for " << table;
    return false;
}

bool warned(const conversionReport& r, const std::string& fragment) {
    for (const auto& w : r.warnings)
        if (w.find(fragment) != std::string::npos) return true;
    return false;
}

// One workbook and what must come of it. `table` picks both the file name and the reader, and
// `expect` runs after the read: it looks at the static holders for the values and at the report
// for the warnings.
struct edgeCase {
    std::string what;
    std::string table;
    std::vector<std::pair<std::string, rows>> sheets;
    std::function<void(const conversionReport&)> expect;
};

// Sheet rows: keys, a caption row, then records.
rows sheet(std::vector<std::string> keys, std::vector<std::vector<std::string>> records) {
    // The caption row has two cells whatever the number of keys, as its text is not read. Keys
    // stand in row 1 and captions in row 2, so the first record is row 3 in the warnings' cell
    // names.
    rows r{std::move(keys), {"说明", "不读"}};
    for (auto& rec : records) r.push_back(std::move(rec));
    return r;
}

TEST(tableReaders, EdgeCases) {
    const std::vector<edgeCase> cases = {
        {"empty hp, atk and sortOrder give 100, 10 and 3; a missing column keeps the row default",
         "monster",
         {{"monster", sheet({"name", "hp", "atk", "sortOrder", "isBoss"}, {{"史莱姆", "", "", "", ""}})},
          {"boss", sheet({"name"}, {})}},
         [](const conversionReport& r) {
             // An ASSERT in this lambda leaves only the lambda; here it guards the index on the
             // next line.
             ASSERT_EQ(saveJson::monsterAll.allMonster.size(), 1u);
             const auto& m = saveJson::monsterAll.allMonster[0];
             EXPECT_EQ(m.hp, 100);
             EXPECT_EQ(m.atk, 10);
             EXPECT_EQ(m.sortOrder, 3);
             EXPECT_EQ(m.atkTimes, 1);   // no column: the row's own default
             EXPECT_TRUE(m.image.isNull());  // no column: nothing, not the bare folder
             EXPECT_FALSE(m.isBOSS);
             EXPECT_TRUE(r.warnings.empty());
         }},
        {"\"12a\" in an integer column gives 0, not the column's default, with a warning",
         "monster",
         {{"monster", sheet({"name", "hp", "atk"}, {{"a", "12a", " -7 "}})}, {"boss", sheet({"name"}, {})}},
         [](const conversionReport& r) {
             // An empty hp would give 100, but text that is no integer gives 0, and the leading 12
             // is not used either.
             EXPECT_EQ(saveJson::monsterAll.allMonster[0].hp, 0);
             // Spaces around a number are ignored and a sign is accepted.
             EXPECT_EQ(saveJson::monsterAll.allMonster[0].atk, -7);
             // hp is the second key and this is the first record, hence B3.
             EXPECT_TRUE(warned(r, "随从.xlsx: sheet \"monster\" cell B3: \"12a\" is not an integer (0)"));
         }},
        {"a boolean cell \"TRUE\" or \"True\" gives false with a warning; \"true\" gives true",
         "monster",
         {{"monster", sheet({"name", "isBoss"}, {{"a", "TRUE"}, {"b", "True"}, {"c", "true"}, {"d", "false"}})},
          {"boss", sheet({"name"}, {})}},
         [](const conversionReport& r) {
             const auto& m = saveJson::monsterAll.allMonster;
             ASSERT_EQ(m.size(), 4u);
             EXPECT_FALSE(m[0].isBOSS);
             EXPECT_FALSE(m[1].isBOSS);
             EXPECT_TRUE(m[2].isBOSS);
             EXPECT_FALSE(m[3].isBOSS);
             EXPECT_TRUE(warned(r, "cell B3: \"TRUE\" is not \"true\" or \"false\" (false)"));
             EXPECT_TRUE(warned(r, "cell B4: \"True\""));
             // Four records, two warnings: the exact spellings "true" and "false" draw none.
             EXPECT_EQ(r.warnings.size(), 2u);
         }},
        {"a card picture takes card/monster/ only when \"type\" stands left of \"image\"",
         "card",
         {{"card", sheet({"name", "type", "image"}, {{"小鬼", "随从", "小鬼"}, {"火球", "法术", "火球"}})},
          {"tips", sheet({"key"}, {})},
          {"magic", sheet({"name"}, {})}},
         [](const conversionReport&) {
             // Columns take effect from left to right: when the image in column C is read, the
             // type in column B is already known to be 随从, so the minion folder is used.
             EXPECT_EQ(saveJson::cardAll.allCard[0].image, "card/monster/小鬼");
             EXPECT_EQ(saveJson::cardAll.allCard[1].image, "card/火球");
         }},
        {"a card picture left of \"type\" gets card/ even for a minion card",
         "card",
         {{"card", sheet({"image", "name", "type"}, {{"小鬼", "小鬼", "随从"}})},
          {"tips", sheet({"key"}, {})},
          {"magic", sheet({"name"}, {})}},
         [](const conversionReport&) { EXPECT_EQ(saveJson::cardAll.allCard[0].image, "card/小鬼"); }},
        {"an empty particle gives empty text; a particle gets its folder; duration empty is 1",
         "action",
         {{"action", sheet({"name", "particle", "duration", "oneParticle"}, {{"a", "", "", ""}, {"b", "火花", "0", "true"}})}},
         [](const conversionReport&) {
             const auto& a = saveJson::actionAll.allAction;
             // Unlike a hero's picture, an empty particle does not become the bare folder.
             EXPECT_EQ(a[0].particle, "");
             EXPECT_EQ(a[0].duration, 1);
             EXPECT_EQ(a[1].particle, "particle/火花");
             // A written 0 is kept; only the empty cell above falls back to 1.
             EXPECT_EQ(a[1].duration, 0);
             EXPECT_TRUE(a[1].oneParticle);
         }},
        {"an empty hero picture gives the bare folder; an empty passive picture leaves nothing",
         "hero",
         {{"hero", sheet({"name", "head", "image"}, {{"林岚", "", "林岚"}})}},
         [](const conversionReport&) {
             // The folder is put in front even of an empty cell, so the result is neither null nor
             // empty text.
             EXPECT_EQ(saveJson::heroAll.allHero[0].head, "hero/");
             EXPECT_EQ(saveJson::heroAll.allHero[0].image, "hero/林岚");
         }},
        {"an empty passive picture leaves nothing; priority empty is 10",
         "passive",
         {{"passive", sheet({"name", "image", "priority"}, {{"a", "", ""}, {"b", "火", "2"}})}},
         [](const conversionReport&) {
             const auto& p = saveJson::passiveAll.allPassive;
             // The column is there but its cell is empty, and the picture stays null rather than
             // becoming "passive/".
             EXPECT_TRUE(p[0].image.isNull());
             EXPECT_EQ(p[0].priority, 10);
             EXPECT_EQ(p[1].image, "passive/火");
         }},
        {"a sheet with only its two header rows gives an empty list; rows with every cell empty are skipped",
         "buff",
         {{"buff", {{"name", "endType", "endValue"}, {"名字", "结束", "层数"}, {}, {"", "", ""}, {"中毒", "", ""},
                    {}, {"护盾", "永久", "0"}}}},
         [](const conversionReport&) {
             const auto& b = saveJson::buffAll.allBuff;
             // Of the five rows below the headers, three are blank: two without cells and one of
             // empty texts, which the fixture also writes without cells. Only 中毒 and 护盾 remain,
             // and the gaps do not end the reading.
             ASSERT_EQ(b.size(), 2u);
             EXPECT_EQ(b[0].endType, "回合结束");  // copied only when not empty
             // The empty cell gives 1, while the written "0" of the next record stays 0.
             EXPECT_EQ(b[0].endValue, 1);
             EXPECT_EQ(b[1].endType, "永久");
             EXPECT_EQ(b[1].endValue, 0);
         }},
        {"(left n) columns keep the row's own default on an empty cell; a sheet of two header rows is empty",
         "tutorial",
         {{"combatTutorial", sheet({"index", "roundIndex", "tipsIndex", "image", "param"}, {{"", "", "2", "", ""}})},
          {"tutorial", sheet({"index", "content"}, {})},
          {"suggest", sheet({"profession", "difficulty2"}, {{"铁卫", ""}})}},
         [](const conversionReport&) {
             const auto& c = saveJson::tutorialAll.allCombatT[0];
             EXPECT_EQ(c.index, 0);        // (left 0)
             EXPECT_EQ(c.roundIndex, -1);  // (left -1)
             EXPECT_EQ(c.tipsIndex, 2);
             // Both cells are empty in their columns, yet the picture stays null while the plain
             // text field becomes "".
             EXPECT_TRUE(c.image.isNull());
             EXPECT_EQ(c.param, "");
             EXPECT_TRUE(saveJson::tutorialAll.allImageT.empty());
             // An empty difficulty2 gives 9, so the default belongs to the column and is not a
             // common 0.
             EXPECT_EQ(saveJson::tutorialAll.allSuggestInfo[0].difficulty2, 9);
         }},
        {"numbered columns fill the fixed arrays; a missing one keeps its entry",
         "level",
         {{"level", sheet({"index", "award1", "award3", "award5", "exp"}, {{"", "金钱", "", "回血", ""}})},
          {"award", sheet({"name", "image"}, {{"金钱", ""}})},
          {"randomEvent", sheet({"name", "image"}, {{"事件", "事件"}})}},
         [](const conversionReport&) {
             const auto& l = saveJson::levelAll.allLevel[0];
             // The list keeps its five entries though the sheet has only three award columns. The
             // number in the key sets the place: award1 fills [0] and award5 fills [4].
             ASSERT_EQ(l.awardList.size(), 5u);
             EXPECT_EQ(l.awardList[0], "金钱");
             // award2 has no column, so its entry stays null; award3 has a column with an empty
             // cell, so its entry becomes empty text. The two cases must stay distinct.
             EXPECT_TRUE(l.awardList[1].isNull());
             EXPECT_EQ(l.awardList[2], "");
             EXPECT_EQ(l.awardList[4], "回血");
             EXPECT_EQ(l.exp, 10);
             // An empty award picture gives the bare folder, as with a hero's head.
             EXPECT_EQ(saveJson::levelAll.allAward[0].image, "level/");
             EXPECT_EQ(saveJson::levelAll.allRandomEvent[0].image, "level/事件");
         }},
        {"exp2 to exp10 fill expLv; a build picture lies in professionPassive/",
         "professionPassive",
         {{"professionPassive", sheet({"name", "image", "level"}, {{"坚壁", "坚壁1", ""}})},
          {"profession", sheet({"name", "exp2", "exp10", "image"}, {{"铁卫", "100", "900", "铁卫"}})}},
         [](const conversionReport&) {
             EXPECT_EQ(saveJson::professionPassiveAll.allProfessionPassive[0].image, "professionPassive/坚壁1");
             EXPECT_EQ(saveJson::professionPassiveAll.allProfessionPassive[0].level, 1);
             const auto& p = saveJson::professionPassiveAll.allProfession[0];
             // Nine entries for exp2 to exp10, each at its number less two: 100 goes to [0] and
             // 900 to [8]. The seven levels without a column stay 0.
             EXPECT_EQ(p.expLv, (std::vector<int32_t>{100, 0, 0, 0, 0, 0, 0, 0, 900}));
             EXPECT_EQ(p.image, "profession/铁卫");
         }},
        {"a boss head lies in monster/bossHead/; card1 to card5 fill its groups",
         "monster",
         {{"monster", sheet({"name"}, {})},
          {"boss", sheet({"name", "head", "card1", "card5", "mp", "startCard"}, {{"山贼王", "山贼王", "山贼", "恶魔", "", ""}})}},
         [](const conversionReport&) {
             const auto& b = saveJson::monsterAll.allBoss[0];
             EXPECT_EQ(b.head, "monster/bossHead/山贼王");
             // Card groups are numbered from 1 in the keys and from 0 in the array, so card1 is
             // [0] and card5 is [4].
             EXPECT_EQ(b.card[0], "山贼");
             EXPECT_EQ(b.card[4], "恶魔");
             // Both cells are empty, and each column has its own default: 10 for mp, 3 for
             // startCard.
             EXPECT_EQ(b.mp, 10);
             EXPECT_EQ(b.startCard, 3);
         }},
        {"a key that names no field is ignored; a key twice: the later column wins; both warned",
         "achievement",
         {{"achievement", sheet({"name", "奖励", "count", "param2", "count"}, {{"连胜", "金币", "5", "x", "7"}})}},
         [](const conversionReport& r) {
             const auto& a = saveJson::achievementAll.allAchievement[0];
             // The key stands in C with 5 and in E with 7; the later column overwrites the earlier
             // value.
             EXPECT_EQ(a.count, 7);
             // param2 fills the second entry, again one below its number.
             EXPECT_EQ(a.paramList[1], "x");
             // Problems with a key are reported at its cell in row 1, not at a record.
             EXPECT_TRUE(warned(r, "成就.xlsx: sheet \"achievement\" cell B1: key \"奖励\" names no field (ignored)"));
             EXPECT_TRUE(warned(r, "cell E1: key \"count\" also stands in column C (this later column wins)"));
         }},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        // The file name comes from the converter's own rules, so the workbook lies where the
        // reader looks for it. Each case has its own temporary folder and cannot pick up another's
        // file.
        tabletest::writeFile(dir / std::string(tableconvert::rulesFor(c.table).workbook), tabletest::workbook(c.sheets));
        conversionReport report;
        // The message allows for an empty error list, since readTable also returns false for a
        // table it does not know without adding an error to the report.
        ASSERT_TRUE(readTable(c.table, dir.path(), report)) << (report.errors.empty() ? "" : report.errors[0]);
        // Bad cells and odd keys must end up as warnings, so every case here, even one with faulty
        // input, has to read without errors.
        EXPECT_TRUE(report.errors.empty());
        c.expect(report);
    }
    // Leaves no records of the last case in the static holders for later tests.
    saveJson::clear();
}

TEST(tableReaders, ReaderStoresItsWorkbookPath) {
    testsupport::TempDir dir;
    tabletest::writeFile(dir / "勇者.xlsx", tabletest::workbook({{"hero", sheet({"name"}, {{"a"}})}}));
    conversionReport report;
    // Calls the reader directly with the folder alone: it adds the workbook's name itself, and the
    // full path must then be found in the holder.
    ASSERT_TRUE(tableconvert::readExcel(saveJson::heroAll, dir.path(), report));
    EXPECT_EQ(saveJson::heroAll.getFilePath(), (dir / "勇者.xlsx").string());
    saveJson::clear();
}

}  // namespace
