// The picture resolver's order (a file under assets/, the catalogue's package file, its icon, our
// drawing, the placeholder), icons drawn in our colour at the size shown, and the texture
// cache's bound.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/ArtCatalogue.h"
#include "engine/io/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Textures.h"
#include "PixelProbe.h"
#include "support/HeadlessApp.h"

using namespace engine;
using testsupport::resetEngine;
namespace fs = std::filesystem;

namespace {

// Builds a throwaway directory with an assets root, a package and an icon set, and loads a small
// catalogue over them, so that the tests can meet the different origins of a picture.
class ArtCatalogueTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        oldRoot = Resources::root();
        // The process id keeps test processes running at the same time out of each other's files.
        dir = fs::temp_directory_path() / ("art-test-" + std::to_string(::getpid()));
        fs::create_directories(dir / "assets/hero");
        fs::create_directories(dir / "pkg/portraits");
        Resources::setRoot(dir / "assets");
        ArtCatalogue::clear();
        Textures::clear();
        Log::clearRecent();
        // The widths 10, 12 and 14 tell the files apart: hero/骑士 has a picture in both places, and
        // a width of 10 proves that the assets one was taken.
        writePicture(dir / "assets/hero/骑士.png", 10, 10, 0xFF0000FF);
        writePicture(dir / "pkg/portraits/knight.png", 12, 12, 0xFF00FF00);
        writePicture(dir / "pkg/portraits/mage.png", 14, 14, 0xFF00FF00);
        // The flame path covers the whole 512 x 512 area with currentColor, so a probe in the
        // middle of the drawn icon shows the entry's fg colour. The alias fire leads to the same
        // body.
        std::ofstream(dir / "icons.json")
            << R"({"prefix":"t","width":512,"height":512,"icons":{"flame":{"body":"<path fill=\"currentColor\" d=\"M0 0h512v512H0z\"/>"}},)"
            << R"("aliases":{"fire":{"parent":"flame"}}})";
        std::ofstream(dir / "catalogue.json") << "[\n"
            << R"({"path":"hero/骑士","data":"portraits/knight.png"},)" "\n"
            << R"({"path":"hero/法师","data":"portraits/mage.png"},)" "\n"
            << R"({"path":"card/火球","icon":"flame","fg":"#FF8000","bg":"#000000","shape":"none"},)" "\n"
            << R"({"path":"card/烈焰","icon":"fire","fg":"#00FFFF"},)" "\n"
            << R"({"path":"ui/面板","draw":"testPanel"},)" "\n"
            << R"({"path":"hero/不在","data":"portraits/gone.png"},)" "\n"
            << R"({"path":"card/无图","icon":"no-such-icon"},)" "\n"
            << R"({"path":"bad line")" "\n"
            << R"({"path":"ui/两源","draw":"testPanel","icon":"flame"})" "\n"
            << "]\n";
        ArtCatalogue::setSource("data", dir / "pkg", "test-art-data", "portraits");
        ArtCatalogue::setIconSet(dir / "icons.json", "test-icons");
        ArtCatalogue::registerDrawing("testPanel", [](int w, int h) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_FillRect(s, nullptr, 0xFF808080);
            return s;
        });
        // A failed load ends SetUp here; gtest then skips the test body but still runs TearDown,
        // which removes the directory.
        ASSERT_TRUE(ArtCatalogue::load(dir / "catalogue.json"));
    }
    void TearDown() override {
        // The cache, the catalogue and the resource root outlive a test, so they are put back
        // before the base class shuts down.
        Textures::clear();
        ArtCatalogue::clear();
        Resources::setRoot(oldRoot);
        fs::remove_all(dir);
        HeadlessTest::TearDown();
    }
    static void writePicture(const fs::path& file, int w, int h, Uint32 argb) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, argb);
        IMG_SavePNG(s, file.string().c_str());
        SDL_FreeSurface(s);
    }
    // Looks at the latest 200 log lines only. SetUp clears the recent log, so the count belongs to
    // the current test.
    static int logLinesWith(const std::string& part) {
        int n = 0;
        for (const std::string& l : Log::recent(200))
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }
    fs::path oldRoot, dir;
};

TEST_F(ArtCatalogueTest, ResolverTriesAssetsThenCatalogueThenPlaceholder) {
    struct Case {
        const char* path;
        ArtOrigin origin;
        int width;  // of the picture get() returns
    };
    const Case cases[] = {
        {"hero/骑士", ArtOrigin::assetFile, 10},      // a file under assets/ wins over the catalogue
        {"hero/法师", ArtOrigin::catalogueFile, 14},  // the package's file
        {"card/火球", ArtOrigin::catalogueIcon, Textures::kPlaceholderSize},
        {"card/烈焰", ArtOrigin::catalogueIcon, Textures::kPlaceholderSize},  // an alias of the set
        {"ui/面板", ArtOrigin::drawing, Textures::kPlaceholderSize},
        {"hero/不在", ArtOrigin::placeholder, Textures::kPlaceholderSize},  // file not installed
        {"card/无图", ArtOrigin::placeholder, Textures::kPlaceholderSize},  // icon not in the set
        {"hero/无名", ArtOrigin::placeholder, Textures::kPlaceholderSize},  // mapped by nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ArtCatalogue::origin(c.path, {".png"}), c.origin);
        // With no size given, icons and drawings come out at kPlaceholderSize, the same as
        // placeholders, so the placeholder flag is what tells them apart.
        const TextureInfo& info = Textures::get(c.path);
        EXPECT_EQ(info.placeholder, c.origin == ArtOrigin::placeholder);
        EXPECT_EQ(info.width, c.width);
    }
    // The two bad lines are skipped with a line each; the good ones all load.
    EXPECT_EQ(ArtCatalogue::entries().size(), 7u);
    EXPECT_EQ(logLinesWith("art catalogue line 9"), 1);
    EXPECT_EQ(logLinesWith("art catalogue line 10"), 1);
}

TEST_F(ArtCatalogueTest, IconIsDrawnInOurColourAtTheSizeShown) {
    const ArtEntry* e = ArtCatalogue::find("card/火球");
    ASSERT_NE(e, nullptr);
    auto svg = ArtCatalogue::iconSvg(*e, 40);
    ASSERT_TRUE(svg);
    EXPECT_EQ(svg->find("currentColor"), std::string::npos);
    EXPECT_NE(svg->find("#FF8000"), std::string::npos);

    for (int size : {40, 300}) {
        SCOPED_TRACE(size);
        const TextureInfo& info = Textures::get("card/火球", size, size);
        EXPECT_FALSE(info.placeholder);
        // The raster may be larger than asked but less than twice as large: 40 allows 40 to 79,
        // and 300 allows 300 to 599.
        EXPECT_GE(info.width, size);
        EXPECT_LT(info.width, size * 2);
        // Drawn on the canvas, the body fills the square in the entry's colour.
        resetEngine();
        GameObject* canvas = Canvas::createRoot();
        Image* img = GameObject::create("icon", canvas)->addComponent<Image>();
        img->setSprite("card/火球");
        img->transform().setSize({static_cast<float>(size), static_cast<float>(size)});
        pixelprobe::draw();
        auto p = pixelprobe::at({0, 0});
        EXPECT_NEAR(p.r, 0xFF, 3);
        EXPECT_NEAR(p.g, 0x80, 3);
        EXPECT_NEAR(p.b, 0x00, 3);
    }
    // Icons are cached per drawn size, so 40 and 300 must not share a texture.
    EXPECT_NE(Textures::get("card/火球", 40, 40).texture, Textures::get("card/火球", 300, 300).texture);
    // A file is the same picture at any size.
    EXPECT_EQ(Textures::get("hero/法师", 40, 40).texture, Textures::get("hero/法师", 300, 300).texture);
}

TEST_F(ArtCatalogueTest, MissingSourceIsOneWarningLine) {
    ArtCatalogue::setSource("music", dir / "no-music", "test-music", "x.ogg");
    EXPECT_TRUE(ArtCatalogue::sourceInstalled("data"));
    EXPECT_TRUE(ArtCatalogue::sourceInstalled("icons"));
    EXPECT_FALSE(ArtCatalogue::sourceInstalled("music"));
    ArtCatalogue::warnMissingSources();
    ArtCatalogue::warnMissingSources();
    EXPECT_EQ(logLinesWith("test-music is not installed"), 1);
    EXPECT_EQ(logLinesWith("test-art-data is not installed"), 0);
}

TEST_F(ArtCatalogueTest, CatalogueFilesStayInsideTheirSource) {
    ArtEntry e;
    e.source = "data";
    // The first path climbs out and back to a picture that does exist, so a refusal cannot come
    // from a missing file. The second is absolute, and the / operator of fs::path drops the left
    // side for such a path.
    for (const char* bad : {"../pkg/portraits/mage.png", "/etc/passwd"}) {
        e.file = bad;
        EXPECT_FALSE(ArtCatalogue::sourceFile(e)) << bad;
    }
    e.file = "portraits/mage.png";
    EXPECT_TRUE(ArtCatalogue::sourceFile(e));
}

TEST_F(ArtCatalogueTest, CacheDropsLeastRecentlyUsedPastItsBound) {
    Textures::get("card/火球", 300, 300);  // 384 x 384
    // SetUp emptied the cache, so this is the cost of one picture.
    size_t one = Textures::memoryBytes();
    ASSERT_GT(one, 0u);
    // Room for one and a half: a second picture of the same size makes two, so one must go.
    Textures::setBudget(one + one / 2);
    Textures::get("card/烈焰", 300, 300);
    EXPECT_LE(Textures::memoryBytes(), Textures::budget());
    // The newest stays; the older one is made again on its next use.
    EXPECT_FALSE(Textures::get("card/火球", 300, 300).placeholder);
    EXPECT_LE(Textures::memoryBytes(), Textures::budget());
    // The budget is static and would carry over to later tests. The one ASSERT stands before
    // setBudget(), so no early return can skip this line.
    Textures::setBudget(Textures::kDefaultBudget);
}

}  // namespace
