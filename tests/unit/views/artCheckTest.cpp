// The art check on a small fixture catalogue: a path nothing maps and a file missing from an
// installed source fail; a source that is not installed is one warning; coverage per folder;
// effect templates add their pictures and sounds and report their own faults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/fx/EffectTemplate.h"
#include "engine/io/ArtCatalogue.h"
#include "engine/io/Resources.h"
#include "game/data/loadJson.h"
#include "game/views/artCheck.h"
#include "game/views/ownDrawing.h"

namespace fs = std::filesystem;
using engine::ArtCatalogue;

namespace {

// Gives each test its own asset folder, catalogue, sources and icon set under the temporary
// directory. The asset root and the catalogue are shared by the whole process, so TearDown has to
// undo what SetUp changes.
class ArtCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be read before setRoot below replaces it, since TearDown puts this value back.
        oldRoot = engine::Resources::root();
        // The process id keeps test programs that run side by side apart. Tests in one process
        // reuse the name, which works because TearDown removes the folder.
        dir = fs::temp_directory_path() / ("art-check-" + std::to_string(::getpid()));
        fs::create_directories(dir / "assets/hero");
        fs::create_directories(dir / "pkg/portraits");
        // One letter is enough content, as the tests count this path as served without a real
        // picture. The unnamed stream closes at the end of the statement, so the file is complete
        // before anything reads it.
        std::ofstream(dir / "assets/hero/自带.png") << "x";
        std::ofstream(dir / "pkg/portraits/knight.png") << "x";
        std::ofstream(dir / "icons.json") << R"({"icons":{"flame":{"body":"<path/>"}}})";
        // Files, icons and drawings each get one entry that resolves and one that does not; the
        // music entry points at a source that is not there.
        std::ofstream(dir / "catalogue.json") << "[\n"
            << R"({"path":"hero/骑士","data":"portraits/knight.png"},)" "\n"
            << R"({"path":"hero/丢失","data":"portraits/gone.png"},)" "\n"
            << R"({"path":"card/火球","icon":"flame"},)" "\n"
            << R"({"path":"card/无图","icon":"no-such"},)" "\n"
            << R"({"path":"profession/随从","draw":"cardFrame-随从"},)" "\n"
            << R"({"path":"ui/无画","draw":"no-such-drawing"},)" "\n"
            << R"({"path":"voice/bgm/主界面","music":"main_menu.ogg"})" "\n"
            << "]\n";
        engine::Resources::setRoot(dir / "assets");
        ArtCatalogue::clear();
        ArtCatalogue::setSource("data", dir / "pkg", "fixture-data", "portraits");
        // This folder is never created, which makes the whole source count as not installed. The
        // "data" folder does exist, so a file missing from it is a fault and not a warning.
        ArtCatalogue::setSource("music", dir / "no-music", "fixture-music", "main_menu.ogg");
        ArtCatalogue::setIconSet(dir / "icons.json", "fixture-icons");
        game::ownDrawing::registerAll();
        ASSERT_TRUE(ArtCatalogue::load(dir / "catalogue.json"));
    }
    void TearDown() override {
        ArtCatalogue::clear();
        engine::Resources::setRoot(oldRoot);
        fs::remove_all(dir);
    }
    // Counts the lines that contain `part`, not its occurrences: each comparison adds 0 or 1.
    static int linesWith(const std::vector<std::string>& lines, const std::string& part) {
        int n = 0;
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
    fs::path oldRoot, dir;
};

TEST_F(ArtCheck, FindsUnmappedPathsAndMissingFilesAndWarnsOnceForAMissingSource) {
    std::vector<std::string> problems, warnings, report;
    // The paths with a missing file, icon or drawing are not in this list and still show up below,
    // so the check covers the catalogue's entries as well as the paths asked for.
    game::artCheck::check({"hero/自带", "hero/骑士", "hero/无人", "card/火球", "profession/随从", "voice/bgm/主界面"},
                          problems, warnings, report);
    EXPECT_EQ(linesWith(problems, "\"hero/无人\" is mapped by nothing"), 1);
    EXPECT_EQ(linesWith(problems, "fixture-data has no file \"portraits/gone.png\""), 1);
    EXPECT_EQ(linesWith(problems, "no icon \"no-such\""), 1);
    EXPECT_EQ(linesWith(problems, "no drawing named \"no-such-drawing\""), 1);
    // One path mapped by nothing plus three broken entries. The exact total also proves that the
    // good entries raise no problem.
    EXPECT_EQ(problems.size(), 4u);
    // The music package is not installed: a warning, not a fault, and its path is not served.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("fixture-music is not installed"), std::string::npos);
    // Coverage counts only the paths passed in: 自带 is a file under the asset root and 骑士 comes
    // through the catalogue, while 无人 is not served. 丢失 was not asked for, so the total is 3 and
    // not 4.
    EXPECT_EQ(linesWith(report, "art hero/: 2 of 3 served"), 1);
    EXPECT_EQ(linesWith(report, "art card/: 1 of 1 served"), 1);
    EXPECT_EQ(linesWith(report, "art voice/bgm/: 0 of 1 served"), 1);
}

TEST_F(ArtCheck, RequiredPathsHoldTheFixedNamesOfScreensAndSounds) {
    auto paths = game::artCheck::requiredPaths();
    // Samples only, so the list can grow without a change here.
    for (const char* p : {"profession/法术精通", "monster/背景-传说", "voice/bgm/战斗音乐", "voice/战斗-抽牌"})
        EXPECT_NE(std::find(paths.begin(), paths.end(), p), paths.end()) << p;
}

TEST_F(ArtCheck, EffectTemplatesBringTheirPicturesAndTheirFaults) {
    fs::create_directories(dir / "assets/particle");
    std::ofstream(dir / "assets/particle/好.json")
        << R"({"sound": "voice/fx/好", "sprites": [{"texture": "fx/头"}], "emitters": [{"texture": "fx/点"}]})";
    std::ofstream(dir / "assets/particle/坏.json") << R"({"sprites": [)";
    std::ofstream(dir / "assets/particle/落空.json") << R"({"impactEffect": "particle/无"})";
    // This template exists and reads, so it adds no problem. 加能量 gets no file, which makes it the
    // third fault beside 坏 and 落空.
    std::ofstream(dir / "assets/particle/觉醒.json") << R"({"lifeTime": 0})";
    // Drops templates cached earlier in the process, so that the files just written are the ones
    // read.
    engine::EffectTemplate::clearCache();
    auto paths = game::artCheck::requiredPaths();
    for (const char* p : {"fx/头", "fx/点", "voice/fx/好"}) EXPECT_NE(std::find(paths.begin(), paths.end(), p), paths.end()) << p;
    std::vector<std::string> problems;
    game::artCheck::checkEffects(problems);
    EXPECT_EQ(linesWith(problems, "\"particle/坏\" does not read"), 1);
    EXPECT_EQ(linesWith(problems, "lands as \"particle/无\", which does not load"), 1);
    EXPECT_EQ(linesWith(problems, "\"particle/加能量\" has no file"), 1) << "a screen's own effect must exist";
    EXPECT_EQ(problems.size(), 3u);
    engine::EffectTemplate::clearCache();
}

TEST_F(ArtCheck, ReportsWhichBuffsShowAnEffect) {
    fs::create_directories(dir / "assets/particle");
    std::ofstream(dir / "assets/particle/流血.json") << R"({"lifeTime": 0, "sprites": [{"texture": "fx/点"}]})";
    for (const char* name : {"流血", "吸血"}) {
        game::buffInformation row;
        row.name = name;
        // The buff table is global. It is cleared right after the check, when the results already
        // sit in the local vectors.
        game::loadJson::buffAll.allBuff.push_back(row);
    }
    std::vector<std::string> problems, report;
    game::artCheck::checkEffects(problems, &report);
    game::loadJson::clear();
    engine::EffectTemplate::clearCache();
    EXPECT_EQ(linesWith(report, "buff effects: 1 of 2 buffs (流血); icon only: 吸血"), 1);
    EXPECT_EQ(linesWith(problems, "流血"), 0) << "a buff's template that reads is no problem";
    EXPECT_EQ(linesWith(problems, "吸血"), 0) << "a buff without a template is no problem";
}

}  // namespace
