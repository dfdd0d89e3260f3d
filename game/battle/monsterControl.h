#pragma once
// The two minion rosters of the battle (the minions' handles, from the back, position 0, to the
// front, the last position), the two rows, and the characters the pointer and the spells point
// at. It places new minions, runs a minion's turn, and checks and tints spell targets.
// Published in `instance` at creation.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class characterClass;
class monsterField;
class monsterIconUI;

class monsterControl : public engine::Component {
public:
    // Builds a minion view for `character` under `parent` (the minion template).
    using minionTemplate = std::function<monsterIconUI*(engine::GameObject* parent, std::shared_ptr<characterClass>)>;

    static inline engine::Ref<monsterControl> instance;

    std::vector<engine::Ref<monsterIconUI>> playerMonsterList;  // the player's minions in row order
    std::vector<engine::Ref<monsterIconUI>> enemyMonsterList;   // the enemy's minions in row order
    minionTemplate monsterIconPrefab;         // the minion view; the standard one when unset
    engine::Ref<engine::GameObject> monsterPreview;  // landing preview: child 0 picture, child 1 replacement mark
    std::vector<engine::Ref<engine::GameObject>> monsterVacancyList;  // slot markers, one per slot
    engine::Ref<monsterField> pMonsterField;  // the player's row
    engine::Ref<monsterField> eMonsterField;  // the enemy's row
    int32_t maxNumber = 4;                    // minions a row holds
    engine::Ref<monsterIconUI> magicTarget;        // under the pointer during a spell drag
    engine::Ref<monsterIconUI> magicCurrentTarget; // the character a spell was dropped on
    std::string wrongTargetTips;                   // refusal text of the last target check
    engine::Ref<monsterIconUI> nextEnemyTarget;    // the enemy the pointer last entered

    void awake() override;
    // maxNumber 4, the slot markers bouncing and hidden.
    void start() override;
    void onDestroy() override;

    // Places a minion of `character` (the record itself) at slot `index` of its side's row,
    // starting from `worldPosition`; a full row first loses the minion at that slot.
    monsterIconUI* createMonster(std::shared_ptr<characterClass> character, engine::Vec3 worldPosition, int32_t index);
    // Places a minion that is not played from a card (a boss summon or a summon action): the
    // slot by its sort order, the gap, the sacrifice on a full row, then createMonster.
    // Returns the minion, or null when the row has no room and nothing was placed.
    monsterIconUI* summonMonster(std::shared_ptr<characterClass> character, engine::Vec3 worldPosition);
    // A minion's turn: healing, turn start and end, its attack unless it is preparing (or has
    // "冲锋") or stunned, then the hand-over.
    void monsterTurn(monsterIconUI* minion);
    // A minion makes its end-of-turn attack: it has had its first turn, or it has "冲锋" in battle.
    static bool isReady(const monsterIconUI* minion);
    // Checks `character` as the target of a spell of `targetType`; leaves and returns the
    // refusal text, empty when accepted.
    std::string checkMagicTarget(monsterIconUI* character, std::string_view targetType);
    // Tints every character as a valid or invalid target of the dragged spell.
    void setEnableMagicTarget();
    void resetEnableMagicTarget();

    // A side's roster, or null without a controller.
    static std::vector<engine::Ref<monsterIconUI>>* roster(bool playerTeam);
    // A side's minions whose objects still exist, from the back to the front.
    static std::vector<monsterIconUI*> minions(bool playerTeam);
    // A side's row, or null.
    static monsterField* row(bool playerTeam);
    // A side's row has no room (placed minions plus cards in flight reach maxNumber).
    static bool rowFull(bool playerTeam);
    // maxNumber of the battle (4 without a controller).
    static int32_t maxMinions();
};

}  // namespace game
