// Text on screen: the render cache (same text each frame never renders again, fades never
// render, LRU bound), Chinese glyphs drawn with no missing ones, colour tags, missing-glyph logs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRenderCache.h"
#include "PixelProbe.h"
#include "support/HeadlessApp.h"

using namespace engine;

namespace {

class TextRenderTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        canvas = Canvas::createRoot();
    }
    Text* make(const std::string& s, float w = 600, float h = 120, int size = 28) {
        GameObject* o = GameObject::create("text", canvas);
        o->transform().setSize(w, h);
        Text* t = o->addComponent<Text>();
        t->setFontSize(size);
        t->setText(s);
        return t;
    }
    void frameAndDraw() {
        frames(1);
        pixelprobe::draw();
    }
    GameObject* canvas = nullptr;
};

TEST_F(TextRenderTest, SameTextEachFrameRendersOnce) {
    Text* t = make("回合结束");
    frameAndDraw();
    long after = TextRenderCache::renderCount();
    auto* group = t->gameObject()->addComponent<CanvasGroup>();
    for (int i = 0; i < 30; ++i) {
        t->setText("回合结束");
        group->alpha = 1.f - static_cast<float>(i) / 40.f;  // a fade
        t->color.a = 0.5f + static_cast<float>(i % 2) * 0.5f;
        frameAndDraw();
    }
    EXPECT_EQ(TextRenderCache::renderCount(), after);

    // A second text showing the same thing shares the block.
    make("回合结束");
    frameAndDraw();
    EXPECT_EQ(TextRenderCache::renderCount(), after);

    t->color = Color::rgb(0xFFCC00);
    frameAndDraw();
    EXPECT_EQ(TextRenderCache::renderCount(), after + 1);
    t->setText("回合结束!");
    frameAndDraw();
    EXPECT_EQ(TextRenderCache::renderCount(), after + 2);
}

TEST_F(TextRenderTest, CacheKeepsASmallBoundAndHeldBlocksStay) {
    size_t old = TextRenderCache::capacity();
    TextRenderCache::clear();
    TextRenderCache::setCapacity(4);
    Text* held = make("常驻");
    for (int i = 0; i < 10; ++i) make("第" + std::to_string(i) + "层");
    frameAndDraw();
    EXPECT_LE(TextRenderCache::size(), 4u);
    long count = TextRenderCache::renderCount();
    // Evicted from the cache but still held by its Text: drawing again renders nothing.
    frameAndDraw();
    EXPECT_EQ(TextRenderCache::renderCount(), count);
    held->setText("换了");
    frameAndDraw();
    EXPECT_EQ(TextRenderCache::renderCount(), count + 1);
    TextRenderCache::setCapacity(old);
}

TEST_F(TextRenderTest, ChineseTitleDrawsWithNoMissingGlyphs) {
    size_t missingBefore = FontManager::missingGlyphs().size();
    Text* t = make("开始新游戏，继续冒险！", 900, 160, 72);
    t->setBold(true);
    t->color = Color::white();
    frameAndDraw();
    EXPECT_EQ(FontManager::missingGlyphs().size(), missingBefore);
    // Every glyph box of a character has ink in it; the space around the block has none.
    for (const Text::Glyph& g : t->glyphs())
        EXPECT_GT(pixelprobe::countDiffering(g.box, {0, 0, 0}), 40) << std::hex << g.codepoint;
    EXPECT_EQ(pixelprobe::countDiffering({-450, -80, 40, 160}, {0, 0, 0}), 0);
    if (const char* dir = std::getenv("SHOT_DIR")) Application::get().renderer()->savePng(std::string(dir) + "/text-title.png");
}

TEST_F(TextRenderTest, ColourTagsAndBaseColourReachThePixels) {
    Text* t = make("<color=#FF0000>红</color>蓝", 400, 100, 60);
    t->color = Color::rgb(0x0000FF);
    frameAndDraw();
    const auto& g = t->glyphs();
    ASSERT_EQ(g.size(), 2u);
    auto strongest = [](const Rect& box) {
        pixelprobe::Rgb best;
        for (float y = box.y; y < box.y + box.h; y += 1)
            for (float x = box.x; x < box.x + box.w; x += 1) {
                auto p = pixelprobe::at({x, y});
                if (p.r + p.g + p.b > best.r + best.g + best.b) best = p;
            }
        return best;
    };
    auto red = strongest(g[0].box), blue = strongest(g[1].box);
    EXPECT_GT(red.r, 200);
    EXPECT_LT(red.b, 40);
    EXPECT_GT(blue.b, 200);
    EXPECT_LT(blue.r, 40);
}

// A red number over a white picture has no edge of its own; the outline gives it a dark rim
// and leaves the number's face its colour.
TEST_F(TextRenderTest, OutlineRimsTheTextOverALightPicture) {
    GameObject* back = GameObject::create("back", canvas);
    back->transform().setSize(400, 200);
    back->addComponent<Image>()->color = Color::rgb(0xFFFFFF);
    Text* t = make("6", 200, 120, 80);
    t->color = Color::rgb(0xFF2020);
    t->setBold(true);
    auto dark = [&] {
        frameAndDraw();
        Rect box = t->glyphs().at(0).box;
        int n = 0;
        for (float y = box.y - 6; y < box.y + box.h + 6; y += 1)
            for (float x = box.x - 6; x < box.x + box.w + 6; x += 1) {
                auto p = pixelprobe::at({x, y});
                n += p.r + p.g + p.b < 120 ? 1 : 0;
            }
        return n;
    };
    EXPECT_EQ(dark(), 0);
    t->setOutline(3.f);
    EXPECT_GT(dark(), 100);
    const Rect& box = t->glyphs().at(0).box;
    int red = 0;
    for (float x = box.x; x < box.x + box.w; x += 1) {
        auto p = pixelprobe::at({x, box.y + box.h / 2});
        red += p.r > 200 && p.g < 80 ? 1 : 0;
    }
    EXPECT_GT(red, 3);  // the strokes themselves are still red
}

TEST_F(TextRenderTest, MissingGlyphIsLoggedOncePerCodepoint) {
    Log::clearRecent();
    make("\xF4\x8F\xBF\xBD");  // U+10FFFD, private use: no font has it
    make("a\xF4\x8F\xBF\xBD");
    frameAndDraw();
    int lines = 0;
    for (const std::string& l : Log::recent(100))
        if (l.find("U+10FFFD") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    const auto& missing = FontManager::missingGlyphs();
    EXPECT_EQ(std::count(missing.begin(), missing.end(), 0x10FFFDu), 1);
}

}  // namespace
