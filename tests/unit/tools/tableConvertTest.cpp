// The whole tool: the shipped tables exported and converted back byte for byte, the export's
// refusals, and a conversion that fails changing no file.
#include "tools/table-convert/tableConvertMain.h"

#include <gtest/gtest.h>

#include <sstream>

#include "game/data/loadJson.h"
#include "support/TempDir.h"
#include "tools/table-convert/saveJson.h"
#include "workbookFixture.h"

namespace {

namespace fs = std::filesystem;
using tableconvert::conversionReport;
using tableconvert::saveJson;

const fs::path shippedJson = fs::path(TEST_ASSETS_DIR) / "json";

// Runs the tool inside the test process and returns its exit code. `err` is replaced on each call,
// so it holds the error stream of the latest run only; the normal output is dropped.
int run(const std::vector<std::string>& args, std::string& err) {
    std::ostringstream out, errStream;
    int code = tableconvert::runTableConvert(args, out, errStream);
    err = errStream.str();
    return code;
}

bool has(const std::vector<std::string>& lines, const std::string& fragment) {
    for (const auto& l : lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

// Copies the fifteen shipped tables into `dir`.
void copyShipped(const fs::path& dir) {
    fs::create_directories(dir);
    for (const auto& name : game::loadJson::tableNames())
        fs::copy_file(shippedJson / (name + ".json"), dir / (name + ".json"));
}

// Maps each file name in `dir` to its bytes, so comparing two maps catches added and removed files
// as well as changed ones.
std::map<std::string, std::string> contents(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out[e.path().filename().string()] = tabletest::readFile(e.path());
    return out;
}

TEST(tableConvert, ShippedTablesRoundTripByteForByte) {
    testsupport::TempDir dir;
    std::string err;
    ASSERT_EQ(run({"--export", "--json", shippedJson.string(), "--excel", (dir / "Excel").string()}, err), 0) << err;
    EXPECT_EQ(contents(dir / "Excel").size(), 15u);
    // Without --export the same two options run the other way, from workbooks to JSON. The target
    // is a fresh folder, so the shipped tables are only read.
    ASSERT_EQ(run({"--excel", (dir / "Excel").string(), "--json", (dir / "json").string()}, err), 0) << err;
    EXPECT_EQ(err, "");  // not one warning
    for (const auto& name : game::loadJson::tableNames()) {
        SCOPED_TRACE(name);
        EXPECT_EQ(tabletest::readFile(dir / "json" / (name + ".json")), tabletest::readFile(shippedJson / (name + ".json")));
    }
    // The same tables give the same workbook bytes.
    auto first = contents(dir / "Excel");
    // Exports over the existing workbooks. Anything in them that varied between runs, such as a
    // time stamp, would break the comparison.
    ASSERT_EQ(run({"--export", "--json", shippedJson.string(), "--excel", (dir / "Excel").string()}, err), 0) << err;
    EXPECT_EQ(contents(dir / "Excel"), first);
}

TEST(tableConvert, ExportRefusesWhatAWorkbookCannotCarryBack) {
    struct refusal {
        std::string table;
        std::string from, to;  // one edit of the shipped text
        std::string expected;
    };
    // Each edit makes a value that the way back through a workbook would alter or lose. An empty
    // buff endType, for instance, reads back as "回合结束", and a sixth award has no column beside the
    // five.
    const std::vector<refusal> cases = {
        {"param", "{\"name\": \"初始金钱\", \"value\": \"100\"}", "{\"name\": \"初始金钱\", \"value\": null}",
         "param.allParam[0] \"初始金钱\": value is null: a workbook cell gives text"},
        {"monster", "\"head\": \"monster/bossHead/", "\"head\": \"head/",
         "monster.allBoss[0] \"勇者\": head \"head/勇者\" lacks its folder \"monster/bossHead/\""},
        {"level", "\"awardList\": [\"", "\"awardList\": [\"多余\", \"",
         "level.allLevel[0]: awardList holds 6 entries; its workbook row holds 5"},
        {"buff", "\"endType\": \"回合结束\"", "\"endType\": \"\"",
         "endType \"\" comes back from a workbook as \"回合结束\""},
        {"passive", "\"image\": null", "\"image\": \"\"", "image is \"\": a row without a picture holds null"},
        {"hero", "\"name\": \"林岚\"", "\"name\": \"林岚\", \"extra\": 1", "table \"hero\": allHero[0]: unknown key \"extra\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        testsupport::TempDir dir;
        copyShipped(dir / "json");
        fs::path file = dir / "json" / (c.table + ".json");
        std::string text = tabletest::readFile(file);
        // Only the first match is edited, which is why the expected messages name entry [0].
        size_t at = text.find(c.from);
        // Stops when the shipped text no longer holds the fragment; otherwise an unedited table
        // would be exported.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        tabletest::writeFile(file, text);
        conversionReport report;
        // Called directly rather than through run(), so the errors can be searched one by one in
        // the report.
        EXPECT_FALSE(saveJson::exportExcel(dir / "json", dir / "Excel", report));
        EXPECT_TRUE(has(report.errors, c.expected)) << (report.errors.empty() ? "no refusal" : report.errors[0]);
        EXPECT_FALSE(fs::exists(dir / "Excel"));  // nothing written
    }
    // The tables are static members of saveJson and outlive the test, so they are emptied for the
    // next one.
    saveJson::clear();
}

TEST(tableConvert, AFailedConversionListsEveryProblemAndChangesNoFile) {
    testsupport::TempDir dir;
    std::string err;
    ASSERT_EQ(run({"--export", "--json", shippedJson.string(), "--excel", (dir / "Excel").string()}, err), 0) << err;
    copyShipped(dir / "json");
    // A table edited since, which the failed conversion must not overwrite.
    tabletest::writeFile(dir / "json" / "card.json", "{\"allCard\": []}");
    // Taken after card.json was cut down to an empty list. Its workbook still holds the full
    // table, so a partial write would show.
    auto before = contents(dir / "json");

    tabletest::writeFile(dir / "Excel" / "动作.xlsx", "not a zip");
    fs::remove(dir / "Excel" / "成就.xlsx");
    // A valid table: the key row, an empty caption row and one record. It shows that a good
    // workbook among bad ones adds no error.
    tabletest::writeFile(dir / "Excel" / "参数.xlsx", tabletest::workbook({{"param", {{"name"}, {}, {"x"}}},
                                                                           {"其他", {}}}));
    // The file exists under the right name but lacks the sheet "buff", which is a different
    // problem from a missing file.
    tabletest::writeFile(dir / "Excel" / "buff.xlsx", tabletest::workbook({{"别的", {}}}));

    EXPECT_EQ(run({"--excel", (dir / "Excel").string(), "--json", (dir / "json").string()}, err), 1);
    EXPECT_NE(err.find("error: 动作.xlsx: not a zip file"), std::string::npos) << err;
    EXPECT_NE(err.find("error: 成就.xlsx: missing"), std::string::npos) << err;
    EXPECT_NE(err.find("error: buff.xlsx: sheet \"buff\": missing"), std::string::npos) << err;
    EXPECT_EQ(err.find("参数.xlsx"), std::string::npos) << err;  // converts; its extra sheet is not read
    // One problem each for 动作, 成就 and buff: the run goes on past the first failure and reports
    // them together.
    EXPECT_NE(err.find("3 problem(s); no file was changed"), std::string::npos) << err;
    // This covers param.json too, although its workbook converted: one bad table holds back the
    // whole set.
    EXPECT_EQ(contents(dir / "json"), before);

    // Wrong arguments give exit code 2, unlike the 1 of a failed conversion.
    EXPECT_EQ(run({"--bogus"}, err), 2);
    EXPECT_NE(err.find("usage: table-convert"), std::string::npos);
    saveJson::clear();
}

TEST(tableConvert, WarningsLetTheConversionGoOn) {
    testsupport::TempDir dir;
    std::string err;
    ASSERT_EQ(run({"--export", "--json", shippedJson.string(), "--excel", (dir / "Excel").string()}, err), 0) << err;
    tabletest::writeFile(dir / "Excel" / "参数.xlsx",
                         tabletest::workbook({{"param", {{"name", "value", "备注"}, {}, {"初始金钱", "100", "x"}}}}));
    // Exit code 0 despite the warning: only errors stop the files from being written.
    ASSERT_EQ(run({"--excel", (dir / "Excel").string(), "--json", (dir / "json").string()}, err), 0) << err;
    EXPECT_NE(err.find("warning: 参数.xlsx: sheet \"param\" cell C1: key \"备注\" names no field (ignored)"),
              std::string::npos)
        << err;
    // The unknown column leaves no trace in the output. The exact text also fixes the layout: one
    // record to a line and a newline at the end.
    EXPECT_EQ(tabletest::readFile(dir / "json" / "param.json"),
              "{\n  \"allParam\": [\n    {\"name\": \"初始金钱\", \"value\": \"100\"}\n  ]\n}\n");
    saveJson::clear();
}

}  // namespace
