#pragma once
// The condition checker of a character on the field: judges the conditions an action row may
// carry against a candidate target, the event record the action was handed, the battle state or
// this character's own attributes. There are eighteen condition types; a type it does not know
// counts as met, as does a comparator a type does not list. A condition whose subject is missing
// (no target, no record, no card on the record) fails, unless its parameter makes it always hold.
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"

namespace game {

class battleData;
class characterClass;
class monsterIconUI;

class triggerControl : public engine::Component {
public:
    // Judges one condition of type `conType` with its parameter text on `target` (may be none)
    // and record `index`.
    bool conditionJudge(monsterIconUI* target, int32_t index, std::string_view conType, std::string_view conParam);
    // A row's conditions: types split at "，", parameters at "；", paired by position; every
    // pair is judged (none skipped) and all must hold. An empty type cell holds.
    bool conditionsHold(monsterIconUI* target, int32_t index, std::string_view conTypes, std::string_view conParams);

private:
    bool targetIsMonster(monsterIconUI* target, std::string_view p) const;
    static bool nameMatches(const characterClass* c, std::string_view name);
    static bool featureMatches(const characterClass* c, std::string_view word);
    bool targetHaveBuff(monsterIconUI* target, std::string_view p) const;
    bool targetChangeEnergy(monsterIconUI* target, std::string_view p) const;
    bool currentTurn(monsterIconUI* target, const battleData* record, std::string_view p) const;
    bool currentTurnNum(std::string_view p) const;
    bool bossAwake(std::string_view p) const;
    bool monsterNum(std::string_view p) const;
    bool selfAttrValue(std::string_view p) const;
    bool damageValue(const battleData* record, std::string_view p) const;
    bool consumeCard(const battleData* record) const;
    bool cardWord(const battleData* record, std::string_view p) const;
    bool probability(std::string_view p) const;
};

}  // namespace game
