/*
 * Starts an endless tween on the pointer's object by its type: a bob in place, a trip to the
 * minion row and back, or no movement.
 */
#include "game/battle/tutorialTips.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace game {

engine::Vec3 tutorialTips::target(tTipsType type, engine::Vec3 row) {
    // A row at y 5 gives 105, so this type aims above the row and discardMonster at the row
    // itself.
    if (type == tTipsType::discardMagic) row.y += kUnit;
    return row;
}

void tutorialTips::start() {
    engine::GameObject* obj = gameObject();
    switch (type) {
        case tTipsType::upDown:
            engine::Tweens::punchPosition(obj, {0.f, 30.f, 0.f}, 1.4f, 1, 1.f).setLoops(-1);
            break;
        case tTipsType::breathe:
            break;
        case tTipsType::discardMonster:
        case tTipsType::discardMagic: {
            engine::GameObject* row = engine::GameObject::find("pMonsterField");
            if (!row) break;
            // Read before the sequence starts, since the second move of each loop returns here.
            engine::Vec3 home = transform().worldPosition();
            auto seq = engine::Tweens::sequence();
            seq.setTarget(obj);
            seq.append(engine::Tweens::move(obj, target(type, row->transform().worldPosition()), 1.f));
            seq.append(engine::Tweens::move(obj, home, 0.1f));
            seq.setLoops(-1);
            break;
        }
    }
}

}  // namespace game
