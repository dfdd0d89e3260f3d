// The workbook reader on workbooks written the ways spreadsheet applications write them, and on
// malformed ones.
#include "tools/table-convert/workbookReader.h"

#include <gtest/gtest.h>

#include "workbookFixture.h"

namespace {

using tabletest::mainNs;
using tabletest::relNs;
using parts = std::vector<std::pair<std::string, std::string>>;

// Builds a minimal worksheet document. With the prefix "x" the root element becomes x:worksheet,
// declared through xmlns:x, and sheetData gets the same prefix; rowsXml goes in unchanged, so its
// own tags must already carry that prefix.
std::string sheetXml(const std::string& rowsXml, const std::string& prefix = "") {
    std::string p = prefix.empty() ? "" : prefix + ":";
    std::string ns = prefix.empty() ? "xmlns" : "xmlns:" + prefix;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + p + "worksheet " + ns + "=\"" + mainNs + "\"><" + p +
           "sheetData>" + rowsXml + "</" + p + "sheetData></" + p + "worksheet>";
}

// The items go in as written, so they must be escaped already. Their order matters: a cell of type
// "s" holds the zero-based position of its item in this table.
std::string sst(const std::string& items) { return std::string("<sst xmlns=\"") + mainNs + "\">" + items + "</sst>"; }

// One sheet "s" at xl/worksheets/sheet1.xml with shared strings `strings`.
parts oneSheet(const std::string& sheet, const std::string& strings = "") {
    // With empty `strings` no shared string part is added here, so cases that use inline strings
    // or plain numbers need not supply one.
    auto p = tabletest::bookParts({"s"});
    p.emplace_back("xl/worksheets/sheet1.xml", sheet);
    if (!strings.empty()) p.emplace_back("xl/sharedStrings.xml", strings);
    return p;
}

// One package that must be accepted, with the cells it must give. Rows and columns count from
// zero, so cell B5 is {4, 1}; `what` names the case when a check fails.
struct variant {
    std::string what;
    parts package;
    // Expected cells (row, column, text), and how many cells the sheet holds in all.
    std::vector<std::tuple<uint32_t, uint32_t, std::string>> cells;
};

TEST(workbookReader, ReadsTheVariantsApplicationsWrite) {
    // In the third variant the cell after C1 has no reference and lands in column 3, the row after
    // row 1 becomes index 1, and B5 stands before A5, so references need not ascend. In the last
    // one _x005F_ stands for an underscore, so the text that follows it must come out as the
    // literal _x0041_ and not be decoded a second time to "A".
    const std::vector<variant> variants = {
        {"shared strings, rich-text runs joined, phonetic runs left out, spaces kept",
         oneSheet(sheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>"),
                  sst("<si><r><rPr><b/></rPr><t>火</t></r><r><t xml:space=\"preserve\">球 术</t></r>"
                      "<rPh sb=\"0\" eb=\"1\"><t>ひ</t></rPh></si><si><t xml:space=\"preserve\"> a </t></si>")),
         {{0, 0, "火球 术"}, {0, 1, " a "}}},
        {"inline strings, numbers as stored, booleans, a formula's string result, an error value",
         oneSheet(sheetXml("<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>名</t></is></c><c r=\"B2\"><v>12</v></c>"
                           "<c r=\"C2\" t=\"n\"><v>1.5</v></c><c r=\"D2\" t=\"b\"><v>1</v></c><c r=\"E2\" t=\"b\"><v>0</v></c>"
                           "<c r=\"F2\" t=\"str\"><f>A2&amp;\"x\"</f><v>名x</v></c><c r=\"G2\" t=\"e\"><v>#N/A</v></c></row>")),
         {{1, 0, "名"}, {1, 1, "12"}, {1, 2, "1.5"}, {1, 3, "TRUE"}, {1, 4, "FALSE"}, {1, 5, "名x"}, {1, 6, "#N/A"}}},
        {"cells placed by their references: gaps stay empty, rows and cells without one follow the last",
         oneSheet(sheetXml("<row r=\"1\"><c r=\"C1\" t=\"inlineStr\"><is><t>c</t></is></c><c t=\"inlineStr\"><is><t>d</t></is></c></row>"
                           "<row><c t=\"inlineStr\"><is><t>a</t></is></c></row>"
                           "<row r=\"5\"><c r=\"B5\"><v>7</v></c><c r=\"A5\" t=\"inlineStr\"><is><t>x</t></is></c></row>")),
         {{0, 2, "c"}, {0, 3, "d"}, {1, 0, "a"}, {4, 1, "7"}, {4, 0, "x"}}},
        {"a namespace prefix on every element, as some libraries write",
         oneSheet(sheetXml("<x:row r=\"1\"><x:c r=\"A1\" t=\"s\"><x:v>0</x:v></x:c></x:row>", "x"),
                  std::string("<x:sst xmlns:x=\"") + mainNs + "\"><x:si><x:t>名</x:t></x:si></x:sst>"),
         {{0, 0, "名"}}},
        {"escaped characters: a carriage return, a literal _x0041_, entities",
         oneSheet(sheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"),
                  sst("<si><t>a_x000D_b_x005F_x0041_&lt;&amp;</t></si>")),
         {{0, 0, "a\rb_x0041_<&"}}},
    };
    for (const auto& v : variants) {
        SCOPED_TRACE(v.what);
        std::string bytes = tabletest::package(v.package);
        tableconvert::workbookReader reader;
        std::string error;
        // ASSERT rather than EXPECT: without an open workbook the reads below mean nothing. It
        // leaves the whole test, so the variants after a failing one do not run.
        ASSERT_TRUE(reader.open(bytes, error)) << error;
        tableconvert::sheetData sheet;
        ASSERT_TRUE(reader.readSheet("s", sheet, error)) << error;
        // The lookups below would not notice extra cells, so the total is compared too. The third
        // variant must hold five cells: the gap at A1 and B1 may not be stored as empty ones.
        size_t count = 0;
        for (const auto& [r, cells] : sheet.rows) count += cells.size();
        EXPECT_EQ(count, v.cells.size());
        for (const auto& [r, c, text] : v.cells) EXPECT_EQ(sheet.cell(r, c), text) << "row " << r << " column " << c;
    }
}

// A sheet is reached in two steps: its name gives an r:id in the workbook, and that id gives a
// target in the relationships.
TEST(workbookReader, FindsSheetsByNameThroughTheRelationships) {
    // Sheets listed in another order than their files, one target absolute, one with "..", the
    // shared strings under a name of their own.
    std::string book = std::string("<workbook xmlns=\"") + mainNs + "\" xmlns:r=\"" + relNs +
                       "\"><sheets><sheet name=\"boss\" sheetId=\"2\" r:id=\"rId7\"/>"
                       "<sheet name=\"monster\" sheetId=\"1\" r:id=\"rId3\"/></sheets></workbook>";
    // A target with a leading slash starts at the package root, the others at the folder of
    // workbook.xml. So "./sheets/../worksheets/sheet1.xml" must come out as
    // xl/worksheets/sheet1.xml, and "strings.xml" as xl/strings.xml.
    std::string rels = std::string("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">") +
                       "<Relationship Id=\"rId3\" Type=\"" + relNs + "/worksheet\" Target=\"/xl/worksheets/sheet2.xml\"/>"
                       "<Relationship Id=\"rId7\" Type=\"" + relNs + "/worksheet\" Target=\"./sheets/../worksheets/sheet1.xml\"/>"
                       "<Relationship Id=\"rId9\" Type=\"" + relNs + "/sharedStrings\" Target=\"strings.xml\"/></Relationships>";
    // Each sheet file points at a different string, so a mix-up shows in the text. "boss" goes by
    // rId7 to sheet1.xml, index 1, and "monster" by rId3 to sheet2.xml, index 0; taking sheetId as
    // the file number would swap the two.
    auto cellA1 = [](int index) { return sheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>" + std::to_string(index) + "</v></c></row>"); };
    std::string bytes = tabletest::package({{"xl/worksheets/sheet1.xml", cellA1(1)},
                                            {"xl/worksheets/sheet2.xml", cellA1(0)},
                                            {"xl/workbook.xml", book},
                                            {"xl/_rels/workbook.xml.rels", rels},
                                            {"xl/strings.xml", sst("<si><t>怪物</t></si><si><t>首领</t></si>")}});
    tableconvert::workbookReader reader;
    std::string error;
    ASSERT_TRUE(reader.open(bytes, error)) << error;
    // Names keep the order of the workbook's sheet list, not that of the sheet ids or the
    // relationships.
    EXPECT_EQ(reader.sheetNames(), (std::vector<std::string>{"boss", "monster"}));
    // The sheets are read in the opposite order to their listing, from one open reader, so reading
    // one must not disturb the next.
    tableconvert::sheetData monster, boss;
    ASSERT_TRUE(reader.readSheet("monster", monster, error)) << error;
    ASSERT_TRUE(reader.readSheet("boss", boss, error)) << error;
    EXPECT_EQ(monster.cell(0, 0), "怪物");
    EXPECT_EQ(boss.cell(0, 0), "首领");
}

TEST(workbookReader, RefusesMalformedWorkbooksWithOneLine) {
    // A sound sheet and a table of one string. Index 0 is the only one in range, which is why the
    // case with index 3 has to be refused.
    std::string fine = sheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>");
    std::string strings = sst("<si><t>a</t></si>");
    auto withSheet = [&](const std::string& sheet) { return tabletest::package(oneSheet(sheet, strings)); };
    // Each case pairs a part of the expected message with the bytes to read. XFD is the last
    // column of the format, so XFE1 is the first reference past the edge; "1A" has its digits
    // before its letters, and rows count from 1, so row 0 does not exist.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not a zip file", "PK\x03\x04 but nothing more"},
        {"no xl/workbook.xml: not a workbook", tabletest::package({{"hello.txt", "hi"}})},
        {"sheet \"t\": missing", withSheet(fine)},  // read as "t" below
        {"xl/worksheets/sheet1.xml: broken XML", withSheet("<worksheet><sheetData><row>")},
        {"sheet \"s\" cell A1: shared string \"3\" out of range (1 strings)",
         withSheet(sheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>3</v></c></row>"))},
        {"sheet \"s\" cell B1: shared string \"x\" out of range",
         withSheet(sheetXml("<row r=\"1\"><c r=\"B1\" t=\"s\"><v>x</v></c></row>"))},
        {"sheet \"s\" cell \"1A\": bad cell reference", withSheet(sheetXml("<row r=\"1\"><c r=\"1A\"><v>1</v></c></row>"))},
        {"sheet \"s\" cell \"XFE1\": bad cell reference", withSheet(sheetXml("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>"))},
        {"sheet \"s\" row \"0\": bad row number", withSheet(sheetXml("<row r=\"0\"><c><v>1</v></c></row>"))},
        {"sheet \"s\": xl/worksheets/sheet1.xml is missing", tabletest::package(tabletest::bookParts({"s"}))},
        {"xl/sharedStrings.xml: broken XML", tabletest::package(oneSheet(fine, "<sst><si>"))},
    };
    for (const auto& [expected, bytes] : cases) {
        SCOPED_TRACE(expected);
        tableconvert::workbookReader reader;
        std::string error;
        // Some faults show when the workbook is opened, others only when the sheet is read. Either
        // place will do: `ok` and `error` hold the result of the last step that ran.
        bool ok = reader.open(bytes, error);
        if (ok) {
            tableconvert::sheetData sheet;
            // The expected text also chooses the sheet to ask for: the one case that mentions "t"
            // in quotes asks for a sheet its workbook does not list.
            ok = reader.readSheet(expected.find("\"t\"") != std::string::npos ? "t" : "s", sheet, error);
        }
        EXPECT_FALSE(ok);
        // A part of the message is enough, so it may say more, as the count of strings after "out
        // of range" in the case of index "x".
        EXPECT_NE(error.find(expected), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

}  // namespace
