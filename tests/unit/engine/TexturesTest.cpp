// Pictures by logical path: real files by extension, and the deterministic placeholder drawn
// (and logged once) for a missing or unreadable one.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Textures.h"
#include "PixelProbe.h"
#include "support/HeadlessApp.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Looks pictures up in a temporary folder made the resource root for one test, then checks the
// returned TextureInfo, the log and the drawn pixels. SetUp moves the root before emptying the
// texture cache and the recent log, so each test starts with nothing remembered. A test first
// writes its files, then asks Textures by a path without extension, or puts Images on a canvas.
// Pixels can be probed only after pixelprobe::draw, in coordinates whose origin is where an
// unmoved child of the canvas is centred.
class TexturesTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        oldRoot = Resources::root();
        // The process id in the name keeps test processes running side by side out of each other's
        // folder.
        dir = fs::temp_directory_path() / ("textures-test-" + std::to_string(::getpid()));
        fs::create_directories(dir / "monster");
        Resources::setRoot(dir);
        Textures::clear();
        Log::clearRecent();
    }
    void TearDown() override {
        // Pictures loaded from the temporary root must not answer for the same logical path once
        // the old root is back.
        Textures::clear();
        Resources::setRoot(oldRoot);
        fs::remove_all(dir);
        HeadlessTest::TearDown();
    }
    void writePicture(const std::string& rel, int w, int h, bool jpeg = false) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        // The colour is ARGB: opaque, red 0x20, green 0xC0, blue 0x40. The three channels differ,
        // so the pixel test also notices swapped ones.
        SDL_FillRect(s, nullptr, 0xFF20C040);
        // The names are UTF-8 and partly Chinese; u8path converts them whatever the platform's
        // narrow encoding is.
        std::string path = (dir / fs::u8path(rel)).string();
        if (jpeg) IMG_SaveJPG(s, path.c_str(), 95);
        else IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
    }
    // Counts lines, not occurrences, among the up to 200 recent ones. The count belongs to the
    // running test because SetUp clears the log.
    static int logLinesWith(const std::string& part) {
        int n = 0;
        for (const std::string& l : Log::recent(200))
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }
    fs::path oldRoot, dir;
};

TEST_F(TexturesTest, FindsPngAndJpegByLogicalPath) {
    writePicture("monster/背景-普通.png", 64, 32);
    writePicture("monster/头像.jpg", 20, 10, true);
    int w = 0, h = 0;
    // The size is asked before any get, so it has to be found without an earlier lookup of the
    // picture.
    Textures::size("monster/背景-普通", w, h);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 32);
    const TextureInfo& png = Textures::get("monster/背景-普通");
    EXPECT_FALSE(png.placeholder);
    EXPECT_NE(png.texture, nullptr);
    const TextureInfo& jpg = Textures::get("monster/头像");
    EXPECT_FALSE(jpg.placeholder);
    EXPECT_EQ(jpg.width, 20);

    GameObject* canvas = Canvas::createRoot();
    GameObject* o = GameObject::create("pic", canvas);
    Image* img = o->addComponent<Image>();
    img->setSprite("monster/背景-普通");
    img->setNativeSize();
    EXPECT_EQ(o->transform().size(), (Vec2{64, 32}));
    pixelprobe::draw();
    auto p = pixelprobe::at({0, 0});
    EXPECT_NEAR(p.r, 0x20, 2);
    EXPECT_NEAR(p.g, 0xC0, 2);
    EXPECT_NEAR(p.b, 0x40, 2);
    // Every path used here contains "monster/", so zero lines means that neither the lookups nor
    // the drawing reported a problem.
    EXPECT_EQ(logLinesWith("monster/"), 0);
}

TEST_F(TexturesTest, MissingPictureIsADeterministicPlaceholderLoggedOnce) {
    EXPECT_EQ(Textures::placeholderColor("card/火球"), Textures::placeholderColor("card/火球"));
    EXPECT_NE(Textures::placeholderColor("card/火球"), Textures::placeholderColor("card/冰霜"));
    const TextureInfo& info = Textures::get("card/火球");
    EXPECT_TRUE(info.placeholder);
    EXPECT_EQ(info.width, Textures::kPlaceholderSize);
    EXPECT_EQ(info.height, Textures::kPlaceholderSize);
    // This lookup and the size below ask for the same missing path again; the single log line
    // expected afterwards shows that repeats stay quiet.
    Textures::get("card/火球");
    int w = 0, h = 0;
    Textures::size("card/火球", w, h);
    EXPECT_EQ(w, Textures::kPlaceholderSize);
    EXPECT_EQ(logLinesWith("card/火球"), 1);

    // Drawn: the path's colour inside, a darker border, the name written in the middle.
    GameObject* canvas = Canvas::createRoot();
    GameObject* o = GameObject::create("pic", canvas);
    Image* img = o->addComponent<Image>();
    img->setSprite("card/火球");
    img->setNativeSize();
    pixelprobe::draw();
    Color c = Textures::placeholderColor("card/火球");
    // The point lies off centre, clear of both the name in the middle and the border at the edge.
    auto inside = pixelprobe::at({-100, 100});
    // Adding 0.5 before the cast rounds to the nearest byte: a channel of 0.5 gives 127.5 + 0.5 =
    // 128.
    EXPECT_NEAR(inside.r, static_cast<int>(c.r * 255 + 0.5f), 2);
    EXPECT_NEAR(inside.g, static_cast<int>(c.g * 255 + 0.5f), 2);
    EXPECT_NEAR(inside.b, static_cast<int>(c.b * 255 + 0.5f), 2);
    auto border = pixelprobe::at({-126, 0});
    // Comparing channel sums asks only that the border is darker, not which shade it has.
    EXPECT_LT(border.r + border.g + border.b, inside.r + inside.g + inside.b);
    EXPECT_GT(pixelprobe::countDiffering({-60, -30, 120, 60}, inside), 100) << "the name is written on it";
}

TEST_F(TexturesTest, UnreadableFileFallsBackToThePlaceholder) {
    // The extension matches, so the file is found, but its text cannot be decoded as a PNG. This
    // takes the unreadable path, not the missing one.
    std::ofstream(dir / "monster" / "坏图.png") << "not a picture";
    const TextureInfo& info = Textures::get("monster/坏图");
    EXPECT_TRUE(info.placeholder);
    EXPECT_NE(info.texture, nullptr);
    EXPECT_EQ(logLinesWith("cannot read picture"), 1);
    // Real art dropped in later at the same path shows after the cache is cleared.
    writePicture("monster/坏图.png", 8, 8);
    Textures::clear();
    EXPECT_FALSE(Textures::get("monster/坏图").placeholder);
}

// A picture with a red frame (`bx` pixels wide at the sides, `by` high at top and bottom) around a
// green middle.
void writeFramed(const fs::path& file, int w, int h, int bx, int by) {
    // The whole surface is filled red first and the middle painted over it, so the order matters.
    // For 64 x 64 with borders of 20 the middle is 24 x 24 at (20, 20); with `by` 0 it reaches top
    // and bottom, leaving only side bars.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFFFF0000);
    SDL_Rect middle{bx, by, w - 2 * bx, h - 2 * by};
    SDL_FillRect(s, &middle, 0xFF00FF00);
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}

// The limits leave room for slight filtering, but an even mix of red and green, about 128 each,
// counts as neither colour.
bool red(pixelprobe::Rgb p) { return p.r > 200 && p.g < 60; }
bool green(pixelprobe::Rgb p) { return p.g > 200 && p.r < 60; }

// Frames drawn in nine slices keep their corners' width however far they are stretched; a
// cropped picture fills its box with its own aspect, cutting the sides off.
TEST_F(TexturesTest, NineSlicesKeepTheFrameAndCropKeepsTheAspect) {
    writeFramed(dir / "frame.png", 64, 64, 20, 20);
    writeFramed(dir / "wide.png", 200, 100, 50, 0);  // red left and right quarters, a green middle
    GameObject* canvas = Canvas::createRoot();
    Image* frame = GameObject::create("frame", canvas)->addComponent<Image>();
    frame->setSprite("frame");
    frame->transform().setSize(400, 100);
    frame->transform().setLocalPosition(0, 200);
    // Equal to the painted border, so the slice lines fall exactly where red meets green.
    frame->sliceBorder = 20;
    Image* stretched = GameObject::create("stretched", canvas)->addComponent<Image>();
    stretched->setSprite("frame");
    stretched->transform().setSize(400, 100);
    stretched->transform().setLocalPosition(0, 0);
    Image* cropped = GameObject::create("cropped", canvas)->addComponent<Image>();
    cropped->setSprite("wide");
    cropped->transform().setSize(100, 100);
    cropped->transform().setLocalPosition(0, -200);
    // Filling 100 x 100 from 200 x 100 keeps the scale at 1 and shows source columns 50 to 150,
    // which is just the green part. Squeezing the whole picture in would leave red edges 25 wide,
    // and the probes at -45 and 45 would hit them.
    cropped->cropToFill = true;
    pixelprobe::draw();

    // The box is 400 x 100 around (0, 200), so its left edge is at -200 and its top at 250. This
    // probe is 10 units inside the left edge, the next one 30.
    EXPECT_TRUE(red(pixelprobe::at({-190, 200})));
    EXPECT_TRUE(green(pixelprobe::at({-170, 200}))) << "the left edge stays 20 px wide";
    EXPECT_TRUE(red(pixelprobe::at({0, 241})));
    EXPECT_TRUE(green(pixelprobe::at({0, 225}))) << "the top edge stays 20 px high";
    EXPECT_TRUE(green(pixelprobe::at({0, 200})));
    // Stretched whole, the 64 px picture grows by 400 / 64 = 6.25 sideways, so its 20 px edge
    // becomes 125 wide and covers -200 to -75.
    EXPECT_TRUE(red(pixelprobe::at({-170, 0}))) << "without slices the edge is stretched";
    for (float x : {-45.f, 0.f, 45.f}) EXPECT_TRUE(green(pixelprobe::at({x, -200}))) << x;
}

// A see-through frame of one flat colour stays one colour: its nine parts neither overlap (a dark
// seam where the tint is laid twice) nor leave a gap, at fractional places and scales too.
TEST_F(TexturesTest, SeeThroughNineSlicesShowNoSeams) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFFC0C0C0);
    IMG_SavePNG(s, (dir / "flat.png").string().c_str());
    SDL_FreeSurface(s);
    GameObject* canvas = Canvas::createRoot();
    struct Case {
        float x, y, w, h, scale;
    };
    // Fractional centres, sizes and scales put the slice lines between pixels, where rounding
    // could open or double a strip. The four plates lie apart, so one draw serves them all.
    const Case cases[] = {{-600.3f, 300.6f, 380, 84, 1}, {0.5f, 250.5f, 301.7f, 90.3f, 1}, {-500.2f, -150.4f, 333, 111, 0.667f},
                          {300.7f, -200.1f, 200, 120, 1.37f}};
    std::vector<Rect> boxes;
    for (const Case& c : cases) {
        GameObject* holder = GameObject::create("holder", canvas);
        holder->transform().setLocalPosition(c.x, c.y);
        holder->transform().setLocalScale(c.scale);
        Image* plate = GameObject::create("plate", holder)->addComponent<Image>();
        plate->setSprite("flat");
        plate->transform().setSize(c.w, c.h);
        plate->sliceBorder = 24;
        // With 0.6 alpha a strip laid twice would cover 1 - 0.4 x 0.4 = 0.84 of the background,
        // which shows as a different colour; an opaque plate would hide the overlap.
        plate->color = {1, 1, 1, 0.6f};
        float w = c.w * c.scale, h = c.h * c.scale;
        // The position is the plate's centre and a Rect starts at its lowest x and y, hence the
        // half sizes. A plate 380 wide at -600.3 gives a box from -787.3, 374 wide.
        boxes.push_back({c.x - w / 2 + 3, c.y - h / 2 + 3, w - 6, h - 6});  // inside, clear of the rounded edge
    }
    pixelprobe::draw();
    for (size_t i = 0; i < boxes.size(); ++i) {
        pixelprobe::Rgb middle = pixelprobe::at({boxes[i].x + boxes[i].w / 2, boxes[i].y + boxes[i].h / 2});
        // A plate that was not drawn at all would leave an even area and pass the seam count, so
        // its brightness is checked first.
        EXPECT_GT(middle.r, 60) << i;
        EXPECT_EQ(pixelprobe::countDiffering(boxes[i], middle), 0) << "case " << i;
    }
}

}  // namespace
