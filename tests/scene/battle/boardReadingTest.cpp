// What the player reads off the battle board, on the real scene: the boss's next card explains
// itself while held, and the board's numbers and rows stay inside their badges, under the top bar
// and on the screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "scene/battle/battleSceneFixture.h"

using namespace game;

namespace {

class BattleBoard : public battletest::battleSceneTest {
protected:
    void SetUp() override {
        battletest::battleSceneTest::SetUp();
        buildScene();
    }
    void inject(const std::function<void()>& feed) {
        engine::Application::get().setFrameHook(feed);
        frames(1);
        engine::Application::get().setFrameHook(nullptr);
    }
    void down(engine::Vec2 p) { inject([p] { engine::Input::pointerDown(p); }); }
    void up(engine::Vec2 p) { inject([p] { engine::Input::pointerUp(p); }); }

    static engine::Rect rectOf(const char* path) {
        engine::GameObject* o = engine::GameObject::find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->transform().worldRect() : engine::Rect{};
    }
    static engine::Vec2 middle(const engine::Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
    static float topBarEdge() { return rectOf("Canvas/topBG").y; }
    static bool onScreen(const engine::Rect& r) {
        const float w = engine::Canvas::kWidth / 2, h = engine::Canvas::kHeight / 2;
        return r.x >= -w && r.x + r.w <= w && r.y >= -h && r.y + r.h <= h;
    }
};

// Held, the boss's shown card opens its description as the card reads (its numbers filled in
// from the boss); let go, it closes. Card and description stand whole under the top bar.
TEST_F(BattleBoard, TheBossNextCardExplainsItselfWhileHeld) {
    auto claw = spellCard("爪击", "", "普通", 0, 1, false);
    claw->card.des = "造成A0点伤害";
    claw->card.desParam = "5";  // plus the boss's 5 attack
    deal(claw, false);
    bossControl->showBossCard();
    runFor(1.2f);  // faded in
    ASSERT_NE(bossControl->cardDes.get(), nullptr);
    engine::GameObject* panel = bossControl->cardDes->gameObject()->parent();
    EXPECT_FALSE(panel->activeInHierarchy());

    const engine::Rect card = rectOf("Canvas/bossCard");
    down(middle(card));
    EXPECT_TRUE(panel->activeInHierarchy()) << "holding the boss's next card shows what it does";
    EXPECT_EQ(bossControl->cardDes->visibleText(), "造成10点伤害");
    EXPECT_EQ(bossControl->cardDes->text().find("#0B3B0B"), std::string::npos)
        << "the parchment's dark green does not read on the dark panel";
    for (const engine::Rect& r : {card, panel->transform().worldRect()}) {
        EXPECT_LE(r.y + r.h, topBarEdge()) << "under the top bar";
        EXPECT_TRUE(onScreen(r));
    }
    up(middle(card));
    EXPECT_FALSE(panel->activeInHierarchy());
}

}  // namespace
