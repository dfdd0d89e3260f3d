// The combat tutorial's hint pointers: every loop ends where the pointer started, loop after loop,
// also under a parent that is not at the canvas origin (the start is a world position).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/battle/tutorialTips.h"
#include "support/HeadlessApp.h"

using namespace game;

namespace {

class TutorialPointerLoop : public testsupport::HeadlessTest {};

float distance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST_F(TutorialPointerLoop, EveryLoopEndsWhereThePointerStarted) {
    auto* canvas = engine::Canvas::createRoot("Canvas");
    auto* row = engine::GameObject::create("pMonsterField", canvas);
    row->transform().setLocalPosition(0.f, -200.f);
    const engine::Vec3 rowAt = row->transform().worldPosition();

    struct Case {
        tTipsType type;
        int framesPerLoop;  // at 1/60 s
        bool reachesRow;
    } cases[] = {
        {tTipsType::upDown, 84, false},         // punch over 1.4 s
        {tTipsType::discardMonster, 66, true},  // 1 s out, 0.1 s back
        {tTipsType::discardMagic, 66, true},
    };
    for (const auto& c : cases) {
        auto* holder = engine::GameObject::create("holder", canvas);
        holder->transform().setLocalPosition(-300.f, 120.f);
        auto* pointer = engine::GameObject::create("pointer", holder);
        pointer->transform().setLocalPosition(200.f, 80.f);
        const engine::Vec3 home = pointer->transform().worldPosition();
        pointer->addComponent<tutorialTips>()->type = c.type;
        const engine::Vec3 aim = tutorialTips::target(c.type, rowAt);

        std::vector<engine::Vec3> track;
        for (int f = 0; f < 3 * c.framesPerLoop + 3; ++f) {
            frames(1);
            track.push_back(pointer->transform().worldPosition());
        }
        float farthest = 0.f, nearestAim = 1e9f;
        for (const auto& p : track) {
            farthest = std::max(farthest, distance(p, home));
            nearestAim = std::min(nearestAim, distance(p, aim));
        }
        EXPECT_GT(farthest, 20.f) << "type " << static_cast<int>(c.type) << " never moved";
        if (c.reachesRow) {
            EXPECT_LT(nearestAim, 1.f) << "type " << static_cast<int>(c.type);
        }
        // Around the end of each loop (two frames either side of it) the pointer is back home.
        for (int loop = 1; loop <= 3; ++loop) {
            float best = 1e9f;
            for (int f = loop * c.framesPerLoop - 3; f <= loop * c.framesPerLoop + 1; ++f)
                best = std::min(best, distance(track[static_cast<size_t>(f)], home));
            EXPECT_LT(best, 1.f) << "type " << static_cast<int>(c.type) << " loop " << loop;
        }
        engine::GameObject::destroy(holder);
        frames(1);
    }
}

}  // namespace
