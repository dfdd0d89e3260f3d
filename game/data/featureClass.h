#pragma once
// A yes/no feature of a character (`featureClass`) and its six kinds. Each holds a run value and
// a value for the current battle; setting `OutBattle` sets both, `InBattle` only the battle value.

namespace game {

class featureClass {
public:
    bool OutBattle() const { return outBattle; }
    bool InBattle() const { return inBattle; }
    // A lasting grant or loss: takes effect in this battle too.
    void setOutBattle(bool v) { outBattle = inBattle = v; }
    // A grant or loss for this battle only.
    void setInBattle(bool v) { inBattle = v; }

    // Save form: "OutBattle", then "InBattle".
    template <class V>
    void visit(V& v) {
        v.template property<bool>("OutBattle", [this] { return OutBattle(); }, [this](bool x) { setOutBattle(x); });
        v.template property<bool>("InBattle", [this] { return InBattle(); }, [this](bool x) { setInBattle(x); });
    }

private:
    bool outBattle = false;
    bool inBattle = false;
};

// Draws attacks ("嘲讽").
class taunt : public featureClass {};
// Out of reach of spells ("魔免").
class immune : public featureClass {};
// Attacks the enemy leader ("猎头").
class huntBoss : public featureClass {};
// Attacks in the turn it enters ("冲锋").
class charge : public featureClass {};
// Crushing hits ("碾压").
class crush : public featureClass {};
// Sweeping hits ("横扫").
class swipe : public featureClass {};

}  // namespace game
