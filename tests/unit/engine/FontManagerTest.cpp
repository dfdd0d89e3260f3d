// The CJK font: found with fontconfig (regular and bold faces of a collection), or a file given
// with --font (bold then synthesized), with a clear fallback when that file cannot be opened.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/FontManager.h"
#include "support/HeadlessApp.h"

using namespace engine;

namespace {

class FontManagerTest : public testsupport::HeadlessTest {
protected:
    void TearDown() override {
        FontManager::init("");  // back to the font every other test uses
        HeadlessTest::TearDown();
    }
};

TEST_F(FontManagerTest, FindsChineseRegularAndBoldFaces) {
    ASSERT_TRUE(FontManager::init(""));
    EXPECT_FALSE(FontManager::regularFile().empty());
    EXPECT_FALSE(FontManager::boldFile().empty());
    for (uint32_t cp : {0x4E2DU, 0x6587U, 0xFF0CU, 0x3002U, static_cast<uint32_t>('A')}) EXPECT_TRUE(FontManager::hasGlyph(cp));
    // Faces are shared per style and size.
    TTF_Font* a = FontManager::face(false, 30);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(FontManager::face(false, 30), a);
    EXPECT_NE(FontManager::face(true, 30), a);
    EXPECT_NE(FontManager::face(false, 31), a);
    EXPECT_GT(FontManager::metrics(false, 30).lineSkip, 30);
    EXPECT_EQ(FontManager::advance(false, 30, 0x4E2D), 30);  // ideographs are one em wide
}

TEST_F(FontManagerTest, OverrideFileIsUsedAndABadOneFallsBack) {
    ASSERT_TRUE(FontManager::init(""));
    std::string found = FontManager::regularFile();
    int index = FontManager::regularIndex();
    ASSERT_TRUE(FontManager::init(found));
    EXPECT_EQ(FontManager::regularFile(), found);
    EXPECT_EQ(FontManager::regularIndex(), index) << "the collection's Simplified Chinese face";
    EXPECT_EQ(FontManager::boldFile(), found);
    EXPECT_NE(FontManager::face(true, 20), nullptr);
    EXPECT_NE(TTF_GetFontStyle(FontManager::face(true, 20)) & TTF_STYLE_BOLD, 0);

    Log::clearRecent();
    EXPECT_TRUE(FontManager::init("/nonexistent/font.ttf"));
    EXPECT_EQ(FontManager::regularFile(), found);
    bool logged = false;
    for (const std::string& l : Log::recent(20)) logged |= l.find("/nonexistent/font.ttf") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
