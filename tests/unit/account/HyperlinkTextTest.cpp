// Links in dialog texts: the shown text and link ranges of a source text, click boxes from
// glyph boxes (a wrapped link gets one per line, a link past the glyphs none), the first link
// under a point, and clicks on a laid-out text reaching the listeners only while enabled.
#include "game/account/HyperlinkText.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "support/HeadlessApp.h"

namespace {

using engine::Rect;
using engine::Text;
using game::HyperlinkInfo;
using game::HyperlinkText;

Text::Glyph glyph(int charIndex, float x, float y) {
    Text::Glyph g;
    g.charIndex = charIndex;
    g.box = {x, y, 10, 20};
    return g;
}

TEST(HyperlinkTextRanges, ShownTextAndVisibleCharacterRanges) {
    std::vector<HyperlinkInfo> infos;
    std::string out = HyperlinkText::GetOutputText(
        "<b>请</b>阅读<a href=https://x.cn/yhxy>《用户协议》</a>和<a href=https://x.cn/yszc>\n《隐私\n政策》</a>。"
        "<a href=bad target>不是</a><a href=>空</a>",
        infos);
    EXPECT_EQ(out,
              "<b>请</b>阅读<color=#81F7F3>《用户协议》</color>和<color=#81F7F3>\n《隐私\n政策》</color>。"
              "<a href=bad target>不是</a><a href=>空</a>");
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0].name, "https://x.cn/yhxy");
    EXPECT_EQ(infos[0].startIndex, 3);  // tags do not count: "请阅读"
    EXPECT_EQ(infos[0].endIndex, 8);
    EXPECT_EQ(infos[1].name, "https://x.cn/yszc");
    EXPECT_EQ(infos[1].startIndex, 10);
    EXPECT_EQ(infos[1].endIndex, 17);  // line breaks inside a link belong to it
    EXPECT_TRUE(infos[0].boxes.empty());

    EXPECT_EQ(HyperlinkText::GetOutputText("没有链接", infos), "没有链接");
    EXPECT_TRUE(infos.empty());
}

TEST(HyperlinkTextRanges, BoxesFromGlyphBoxes) {
    std::vector<HyperlinkInfo> infos(3);
    infos[0].startIndex = 1, infos[0].endIndex = 2;  // one line
    infos[1].startIndex = 4, infos[1].endIndex = 7;  // wraps after index 5
    infos[2].startIndex = 9, infos[2].endIndex = 12;  // past the glyphs
    // Glyphs 0-5 on the first line, 6-8 on the second; index 3 (a line break) has none.
    std::vector<Text::Glyph> glyphs;
    for (int i : {0, 1, 2, 4, 5}) glyphs.push_back(glyph(i, 10.f * i, 0));
    for (int i : {6, 7, 8}) glyphs.push_back(glyph(i, 10.f * (i - 6), -30));
    HyperlinkText::buildBoxes(infos, glyphs);
    ASSERT_EQ(infos[0].boxes.size(), 1u);
    EXPECT_EQ(infos[0].boxes[0], (Rect{10, 0, 20, 20}));
    ASSERT_EQ(infos[1].boxes.size(), 2u);
    EXPECT_EQ(infos[1].boxes[0], (Rect{40, 0, 20, 20}));
    EXPECT_EQ(infos[1].boxes[1], (Rect{0, -30, 20, 20}));
    EXPECT_TRUE(infos[2].boxes.empty());

    // Rebuilding replaces the boxes.
    HyperlinkText::buildBoxes(infos, {});
    EXPECT_TRUE(infos[0].boxes.empty());
}

TEST(HyperlinkTextRanges, AClickTakesTheFirstLinkHoldingThePoint) {
    std::vector<HyperlinkInfo> infos(2);
    infos[0].name = "first";
    infos[0].boxes = {{0, 0, 10, 10}, {50, 0, 30, 10}};
    infos[1].name = "second";
    infos[1].boxes = {{55, 0, 100, 10}};
    EXPECT_EQ(HyperlinkText::linkAt(infos, {60, 5})->name, "first");
    EXPECT_EQ(HyperlinkText::linkAt(infos, {120, 5})->name, "second");
    EXPECT_EQ(HyperlinkText::linkAt(infos, {30, 5}), nullptr);
    EXPECT_EQ(HyperlinkText::linkAt({}, {0, 0}), nullptr);
}

class HyperlinkTextView : public testsupport::HeadlessTest {};

TEST_F(HyperlinkTextView, AWrappedLinkIsClickedOnEitherLineWhileEnabled) {
    auto* canvas = engine::Canvas::createRoot();
    auto* obj = engine::GameObject::create("links", canvas);
    obj->transform().setLocalPosition(100, 50);
    obj->transform().setSize(300, 200);
    auto* links = obj->addComponent<HyperlinkText>();
    links->setFontSize(30);
    links->setAlignment(engine::TextAlign::upperLeft);
    links->setText("请阅读<a href=https://x.cn/yszc>《一份很长的隐私政策》</a>。");
    std::vector<std::string> clicked;
    links->onHrefClick().addListener([&](const std::string& name) { clicked.push_back(name); });
    frames(1);

    EXPECT_EQ(links->text(), "请阅读<a href=https://x.cn/yszc>《一份很长的隐私政策》</a>。");  // the value stays
    EXPECT_EQ(links->visibleText(), "请阅读《一份很长的隐私政策》。");
    ASSERT_EQ(links->hrefInfos().size(), 1u);
    const auto& boxes = links->hrefInfos()[0].boxes;
    ASSERT_EQ(boxes.size(), 2u) << "12 characters of 30 px wrap in 300 px";
    EXPECT_EQ(links->onHrefClick().listenerCount(), 2);  // its own listener and ours

    auto tapAt = [&](engine::Vec2 local) {
        engine::Vec2 world = obj->transform().localToWorld(local);
        engine::Input::beginFrame();
        engine::Input::pointerDown(world);
        engine::Input::pointerUp(world);
        engine::EventSystem::process();
    };
    for (const Rect& box : boxes) tapAt({box.x + box.w / 2, box.y + box.h / 2});
    tapAt({boxes[0].x - 40, boxes[0].y + boxes[0].h / 2});  // "阅", not a link
    EXPECT_EQ(clicked, (std::vector<std::string>{"https://x.cn/yszc", "https://x.cn/yszc"}));
    int opened = 0;
    for (auto& line : engine::Log::recent()) opened += line.find("超链接信息：https://x.cn/yszc") != std::string::npos;
    EXPECT_EQ(opened, 2);  // its own listener opened the page each time

    links->setEnabled(false);
    EXPECT_EQ(links->onHrefClick().listenerCount(), 1);
    links->setEnabled(true);
    EXPECT_EQ(links->onHrefClick().listenerCount(), 2);
}

}  // namespace
