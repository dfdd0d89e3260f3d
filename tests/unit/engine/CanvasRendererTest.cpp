// Drawing order and tree effects seen in pixels: canvas sorting, sibling order, inactive
// subtrees, CanvasGroup alpha, RectMask2D clipping, image fill and colour effects; and the
// draw-order walk the pointer hit tests share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Textures.h"
#include "PixelProbe.h"
#include "support/HeadlessApp.h"

using namespace engine;

namespace {

// Gives the tests coloured rectangles to place and a colour check with a small tolerance. Probe
// points use canvas coordinates with 0,0 at the centre, so a rectangle of width 200 at x 0 spans
// -100 to 100.
class CanvasRendererTest : public testsupport::HeadlessTest {
protected:
    // The position is relative to the parent and marks the rectangle's centre. No sprite is set,
    // so the area shows the plain colour.
    Image* rect(const char* name, GameObject* parent, Color c, float w = 200, float h = 200, Vec2 at = {}) {
        GameObject* o = GameObject::create(name, parent);
        o->transform().setSize(w, h);
        o->transform().setLocalPosition(at.x, at.y);
        Image* img = o->addComponent<Image>();
        img->color = c;
        return img;
    }
    static void expectNear(pixelprobe::Rgb p, int r, int g, int b, int tol = 3) {
        EXPECT_NEAR(p.r, r, tol);
        EXPECT_NEAR(p.g, g, tol);
        EXPECT_NEAR(p.b, b, tol);
    }
};

TEST_F(CanvasRendererTest, CanvasesDrawBySortingOrderThenRootOrder) {
    // Made first but drawn last, because order 5 beats creation order.
    GameObject* top = Canvas::createRoot("Top", 5);
    GameObject* base = Canvas::createRoot("Canvas", 0);
    GameObject* sameOrderLater = Canvas::createRoot("Later", 0);
    rect("red", top, Color::rgb(0xFF0000), 100, 100);
    rect("green", base, Color::rgb(0x00FF00), 300, 100);
    // Same order as green but a later root, so blue wins where they overlap, from x 50 to 150.
    rect("blue", sameOrderLater, Color::rgb(0x0000FF), 100, 100, {100, 0});
    GameObject::create("loose")->addComponent<Image>()->color = Color::rgb(0xFFFF00);  // not on a canvas
    pixelprobe::draw();
    expectNear(pixelprobe::at({0, 0}), 255, 0, 0);
    expectNear(pixelprobe::at({100, 0}), 0, 0, 255);
    expectNear(pixelprobe::at({-100, 0}), 0, 255, 0);
    // The three rectangles are 100 high and end at y 50, so only the background is left here.
    expectNear(pixelprobe::at({0, 200}), 0, 0, 0);
}

TEST_F(CanvasRendererTest, SiblingsDrawInOrderAndInactiveSubtreesAreSkipped) {
    GameObject* canvas = Canvas::createRoot();
    Image* under = rect("under", canvas, Color::rgb(0x00FF00));
    Image* over = rect("over", canvas, Color::rgb(0xFF0000), 100, 100);
    rect("child", over->gameObject(), Color::rgb(0x0000FF), 50, 50);
    pixelprobe::draw();
    // The three nested squares reach 25, 50 and 100 from the centre, so 0, 40 and 90 each find a
    // different one on top.
    expectNear(pixelprobe::at({0, 0}), 0, 0, 255);
    expectNear(pixelprobe::at({40, 40}), 255, 0, 0);
    expectNear(pixelprobe::at({90, 90}), 0, 255, 0);
    over->gameObject()->setActive(false);
    pixelprobe::draw();
    expectNear(pixelprobe::at({0, 0}), 0, 255, 0);
    over->gameObject()->setActive(true);
    over->gameObject()->setAsFirstSibling();
    // Disabling the Image hides only its own red; the object stays active and its child is still
    // drawn, though being first sibling now puts it below green.
    over->setEnabled(false);
    pixelprobe::draw();
    expectNear(pixelprobe::at({0, 0}), 0, 255, 0);  // the child is under the green sibling now
    EXPECT_FALSE(under->gameObject()->isDestroyed());
}

TEST_F(CanvasRendererTest, CanvasGroupAlphaMultipliesDown) {
    GameObject* canvas = Canvas::createRoot();
    GameObject* outer = GameObject::create("outer", canvas);
    outer->addComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* inner = GameObject::create("inner", outer);
    inner->addComponent<CanvasGroup>()->alpha = 0.5f;
    rect("half", outer, Color::white(), 100, 100, {-300, 0});
    rect("quarter", inner, Color::white(), 100, 100, {300, 0});
    Image* own = rect("ownAlpha", inner, Color{1, 1, 1, 0.5f}, 100, 100, {0, 300});
    // Group alphas multiply down the tree and then with the graphic's own: over black, 0.5 gives
    // 128, 0.5 * 0.5 gives 64 and another 0.5 gives 32.
    pixelprobe::draw();
    expectNear(pixelprobe::at({-300, 0}), 128, 128, 128);
    expectNear(pixelprobe::at({300, 0}), 64, 64, 64);
    expectNear(pixelprobe::at({0, 300}), 32, 32, 32);
    // The nearest group upwards is inner's, as the rectangle has none of its own.
    own->gameObject()->getComponentInParent<CanvasGroup>()->alpha = 0.f;
    pixelprobe::draw();
    expectNear(pixelprobe::at({0, 300}), 0, 0, 0);
}

TEST_F(CanvasRendererTest, RectMaskClipsItsSubtreeAndNestedMasksIntersect) {
    GameObject* canvas = Canvas::createRoot();
    GameObject* view = GameObject::create("view", canvas);
    view->transform().setSize(200, 200);
    view->addComponent<RectMask2D>();
    rect("content", view, Color::white(), 800, 800);
    GameObject* inner = GameObject::create("inner", view);
    inner->transform().setSize(400, 50);
    // At y -300 this mask spans -325 to -275, wholly outside the outer one's -100 to 100, so the
    // two have no area in common.
    inner->transform().setLocalPosition(0, -300);
    inner->addComponent<RectMask2D>();
    rect("deep", inner, Color::rgb(0xFF0000), 800, 800);
    rect("after", canvas, Color::rgb(0x0000FF), 20, 20, {300, 0});
    pixelprobe::draw();
    expectNear(pixelprobe::at({0, 0}), 255, 255, 255);
    expectNear(pixelprobe::at({95, 95}), 255, 255, 255);
    expectNear(pixelprobe::at({110, 0}), 0, 0, 0);
    expectNear(pixelprobe::at({0, -110}), 0, 0, 0);
    expectNear(pixelprobe::at({0, -300}), 0, 0, 0);  // inside the inner mask, outside the outer one
    expectNear(pixelprobe::at({300, 0}), 0, 0, 255);  // the clip ends with the subtree
    // Now it spans -115 to -65 and the overlap is -100 to -65: -90 shows the inner red, while -60
    // lies past it and shows the content.
    inner->transform().setLocalPosition(0, -90);
    pixelprobe::draw();
    expectNear(pixelprobe::at({0, -90}), 255, 0, 0);
    expectNear(pixelprobe::at({0, -60}), 255, 255, 255);
}

TEST_F(CanvasRendererTest, ImageFillAmountAndColourEffects) {
    GameObject* canvas = Canvas::createRoot();
    Image* bar = rect("bar", canvas, Color::white(), 200, 100, {-400, 0});
    bar->fillMethod = Image::FillMethod::horizontal;
    // A quarter of the 200 wide bar, which starts at x -500, ends at -450, so -480 is filled and
    // -420 is not.
    bar->fillAmount = 0.25f;
    Image* up = rect("up", canvas, Color::white(), 100, 200, {-100, 0});
    up->fillMethod = Image::FillMethod::vertical;
    // Half of the height from -100 to 100 fills from the low end up to 0, so -80 is covered and 20
    // is not.
    up->fillAmount = 0.5f;
    up->setSprite("test/fill-bar");
    Image* flash = rect("flash", canvas, Color::white(), 100, 100, {200, 0});
    flash->setSprite("test/flash-target");
    flash->effectMode = ColorEffectMode::fill;
    flash->effectColor = Color::white();
    flash->effectFactor = 0.5f;
    Image* sub = rect("sub", canvas, Color::white(), 100, 100, {400, 0});
    sub->effectMode = ColorEffectMode::subtract;
    sub->effectColor = Color::rgb(0xFF0000);
    // White minus red leaves cyan: 0, 255, 255.
    sub->effectFactor = 1.f;
    pixelprobe::draw();
    expectNear(pixelprobe::at({-480, 0}), 255, 255, 255);
    expectNear(pixelprobe::at({-420, 0}), 0, 0, 0);
    Color pc = Textures::placeholderColor("test/fill-bar");
    expectNear(pixelprobe::at({-100, -80}), static_cast<int>(pc.r * 255 + 0.5f), static_cast<int>(pc.g * 255 + 0.5f),
               static_cast<int>(pc.b * 255 + 0.5f), 4);
    expectNear(pixelprobe::at({-100, 20}), 0, 0, 0);
    // Half way from the placeholder's colour to white.
    Color fc = Textures::placeholderColor("test/flash-target");
    // Factor 0.5 averages the channel with white: 0.2 becomes 0.6, or 153. Adding 0.5 before the
    // cast rounds to nearest.
    auto mid = [](float v) { return static_cast<int>((v + 1.f) / 2.f * 255 + 0.5f); };
    expectNear(pixelprobe::at({180, -20}), mid(fc.r), mid(fc.g), mid(fc.b), 5);
    expectNear(pixelprobe::at({400, 0}), 0, 255, 255);
    flash->effectFactor = 1.f;
    pixelprobe::draw();
    expectNear(pixelprobe::at({180, -20}), 255, 255, 255);
}

TEST_F(CanvasRendererTest, DrawOrderWalkReportsAlphaBlockingAndClip) {
    // Created first but on a higher sorting order, so Back's graphic has to be visited before this
    // canvas.
    GameObject* canvas = Canvas::createRoot("Canvas", 1);
    GameObject* back = Canvas::createRoot("Back", 0);
    rect("bg", back, Color::white());
    GameObject* panel = GameObject::create("panel", canvas);
    panel->transform().setSize(300, 300);
    auto* group = panel->addComponent<CanvasGroup>();
    group->alpha = 0.5f;
    // The walk reports this as blocked = true for the graphics below: the flag means that raycasts
    // are kept from them.
    group->blocksRaycasts = false;
    group->interactable = false;
    panel->addComponent<RectMask2D>();
    rect("inPanel", panel, Color::white());
    rect("hidden", panel, Color::white())->gameObject()->setActive(false);
    rect("top", canvas, Color::white());

    struct Seen {
        std::string name;
        float alpha;
        bool blocked;
        bool clipped;
    };
    std::vector<Seen> seen;
    // clip is null where no mask applies. The panel itself is not reported, as it holds no
    // Graphic, and hidden is inactive, which leaves three visits.
    forEachGraphicInDrawOrder([&](Graphic& g, float alpha, bool blocked, const Rect* clip) {
        seen.push_back({g.gameObject()->name(), alpha, blocked, clip != nullptr});
        if (clip) {
            EXPECT_EQ(*clip, panel->transform().worldRect());
        }
    });
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].name, "bg");
    EXPECT_EQ(seen[1].name, "inPanel");
    EXPECT_FLOAT_EQ(seen[1].alpha, 0.5f);
    EXPECT_TRUE(seen[1].blocked);
    EXPECT_TRUE(seen[1].clipped);
    EXPECT_EQ(seen[2].name, "top");
    EXPECT_FALSE(seen[2].blocked);
    EXPECT_FALSE(seen[2].clipped);
    EXPECT_FLOAT_EQ(seen[2].alpha, 1.f);

    // Starts as true so that the walk must reach inPanel and hand back false for the check to
    // pass.
    bool interactable = true;
    forEachGraphicInDrawOrder([&](Graphic& g, const DrawState& s) {
        if (g.gameObject()->name() == "inPanel") interactable = s.interactable;
    });
    EXPECT_FALSE(interactable);
}

}  // namespace
