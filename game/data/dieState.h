#pragma once
// The text pairs of a character and a spell: `dieState` (what a death does) and `afterDiscard`
// (where a played spell goes). Each holds a run value and a battle value; setting `OutBattle`
// sets both, `InBattle` only the battle value.
#include "game/data/optText.h"

namespace game {

// A run value and a battle value of one text, both "普通" at creation.
class textPair {
public:
    const optText& OutBattle() const { return outBattle; }
    const optText& InBattle() const { return inBattle; }
    // Sets both values.
    void setOutBattle(const optText& v) { outBattle = inBattle = v; }
    // Sets the battle value alone.
    void setInBattle(const optText& v) { inBattle = v; }

    // Save form: "OutBattle", then "InBattle".
    template <class V>
    void visit(V& v) {
        v.template property<optText>("OutBattle", [this]() -> const optText& { return OutBattle(); }, [this](const optText& x) { setOutBattle(x); });
        v.template property<optText>("InBattle", [this]() -> const optText& { return InBattle(); }, [this](const optText& x) { setInBattle(x); });
    }

private:
    optText outBattle = "普通";
    optText inBattle = "普通";
};

// What a character's death does: "普通", "重生" (comes back) or "召唤物" (a summoned minion).
class dieState : public textPair {};
// Where a played spell goes: "普通", "消耗", "临时" or "返回".
class afterDiscard : public textPair {};

}  // namespace game
