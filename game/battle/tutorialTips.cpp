#include "game/battle/tutorialTips.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

namespace {

constexpr float punchSeconds = 1.4f;
constexpr float slideSeconds = 1.f;
constexpr float backSeconds = 0.1f;

}  // namespace

void tutorialTips::start() { home_ = transform().localPosition(); }

void tutorialTips::update() {
    clock_ += engine::Time::deltaTime();
    auto& t = transform();
    switch (type) {
        case tTipsType::upDown: {
            // One punch of 30 up per loop, fading out over the loop.
            const float k = std::fmod(clock_, punchSeconds) / punchSeconds;
            const float y = 30.f * std::sin(k * 6.2831853f) * (1.f - k);
            t.setLocalPosition({home_.x, home_.y + y, home_.z});
            break;
        }
        case tTipsType::breathe: break;
        case tTipsType::discardMonster:
        case tTipsType::discardMagic: {
            auto* row = engine::GameObject::find("pMonsterField");
            auto* parent = gameObject()->parent();
            if (!row || !parent) break;
            engine::Vec3 target = row->transform().worldPosition();
            if (type == tTipsType::discardMagic) target.y += 100.f;
            const engine::Vec2 local = parent->transform().worldToLocal({target.x, target.y});
            const float k = std::fmod(clock_, slideSeconds + backSeconds);
            const float f = k < slideSeconds ? k / slideSeconds : 1.f - (k - slideSeconds) / backSeconds;
            t.setLocalPosition({home_.x + (local.x - home_.x) * f, home_.y + (local.y - home_.y) * f, home_.z});
            break;
        }
    }
}

}  // namespace game
