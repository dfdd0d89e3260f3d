#pragma once
// Layered numeric attributes. `attrClass` keeps a run value (`basic`), two in-battle bonuses
// (`passive`, `temp`) and the running value (`current`); `attrClass2` only a starting and a
// running amount. Raising a layer moves `current` by the same change; `Current` is set alone.
// The named kinds exist so each attribute of a record has its own type.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace game {

namespace attrMath {
// Layer sums are taken in 64 bits and held to the 32-bit range, as the battle's sums are.
inline int32_t clamp32(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
// The largest size a saved layer may have: three layers at it still sum within 32 bits.
constexpr int32_t kSavedLimit = 100000000;
inline bool savable(int32_t v) { return v >= -kSavedLimit && v <= kSavedLimit; }
inline std::string outOfRange() {
    return "an attribute value beyond " + std::to_string(kSavedLimit) + " either way";
}
}  // namespace attrMath

class attrClass {
public:
    attrClass() = default;
    attrClass(const attrClass&) = default;
    attrClass& operator=(const attrClass&) = default;

    int32_t Basic() const { return basic; }
    int32_t Passive() const { return passive; }
    int32_t Temp() const { return temp; }
    int32_t Current() const { return current; }
    // Sets the run layer; `current` moves by the change.
    void setBasic(int32_t v) { moveLayer(basic, v); }
    // Sets the passive bonus; `current` moves by the change.
    void setPassive(int32_t v) { moveLayer(passive, v); }
    // Sets the temporary bonus; `current` moves by the change.
    void setTemp(int32_t v) { moveLayer(temp, v); }
    // Sets the running value alone; it is never clamped here.
    void setCurrent(int32_t v) { current = v; }
    // basic + passive + temp: for hit points the maximum.
    int32_t full() const { return attrMath::clamp32(int64_t(basic) + passive + temp); }

    // Save and table form: the four properties in this order.
    template <class V>
    void visit(V& v) {
        v.template property<int32_t>("Basic", [this] { return Basic(); }, [this](int32_t x) { setBasic(x); });
        v.template property<int32_t>("Passive", [this] { return Passive(); }, [this](int32_t x) { setPassive(x); });
        v.template property<int32_t>("Temp", [this] { return Temp(); }, [this](int32_t x) { setTemp(x); });
        v.template property<int32_t>("Current", [this] { return Current(); }, [this](int32_t x) { setCurrent(x); });
    }
    // Why values just read cannot be held (empty when they can).
    std::string readProblem() const {
        bool ok = attrMath::savable(basic) && attrMath::savable(passive) && attrMath::savable(temp) &&
                  attrMath::savable(current);
        return ok ? std::string() : attrMath::outOfRange();
    }

protected:
    attrClass(int32_t b, int32_t p, int32_t t, int32_t c) : basic(b), passive(p), temp(t), current(c) {}

private:
    void moveLayer(int32_t& layer, int32_t v) {
        if (v != layer) current = attrMath::clamp32(int64_t(current) + v - layer);
        layer = v;
    }

    int32_t basic = 0;
    int32_t passive = 0;
    int32_t temp = 0;
    int32_t current = 0;
};

class attrClass2 {
public:
    attrClass2() = default;
    attrClass2(const attrClass2&) = default;
    attrClass2& operator=(const attrClass2&) = default;

    int32_t Basic() const { return basic; }
    int32_t Current() const { return current; }
    // Sets the starting amount; `current` moves by the change.
    void setBasic(int32_t v) {
        if (v != basic) current = attrMath::clamp32(int64_t(current) + v - basic);
        basic = v;
    }
    // Sets the running amount alone.
    void setCurrent(int32_t v) { current = v; }

    // Save and table form: "Basic", then "Current".
    template <class V>
    void visit(V& v) {
        v.template property<int32_t>("Basic", [this] { return Basic(); }, [this](int32_t x) { setBasic(x); });
        v.template property<int32_t>("Current", [this] { return Current(); }, [this](int32_t x) { setCurrent(x); });
    }
    // Why values just read cannot be held (empty when they can).
    std::string readProblem() const {
        return attrMath::savable(basic) && attrMath::savable(current) ? std::string() : attrMath::outOfRange();
    }

private:
    int32_t basic = 0;
    int32_t current = 0;
};

// Hit points ("生命"): the full value is the maximum, `current` the hit points left.
class hp : public attrClass {};
// Attack ("攻击"): the damage of one melee hit.
class atk : public attrClass {};
// Damage returned to attackers ("反伤").
class thorny : public attrClass {};
// Hit points regained at the start of the owner's turn ("回血").
class turnHP : public attrClass {};
// Attacks per turn ("攻击次数"); starts at 1.
class atkTimes : public attrClass {
public:
    atkTimes() : attrClass(1, 0, 0, 1) {}
};
// Energy regained each turn ("回能").
class turnMP : public attrClass {};
// Cards drawn each turn ("抽牌").
class drawCard : public attrClass {};
// Spell power ("法强").
class magicATK : public attrClass {};
// The extra damage of one spell card.
class cardDamage : public attrClass {};
// The energy change of playing a card: 0 or negative (a card costing 2 holds -2).
class cardEnergy : public attrClass {};

// Armour ("初始护甲"): `basic` at battle start, `current` what is left.
class shield : public attrClass2 {};
// A leader's energy ("初始能量").
class mp : public attrClass2 {};
// Cards in the opening hand ("初始手牌").
class startCard : public attrClass2 {};
// Cards a leader keeps at turn end ("留牌").
class turnEndHandCard : public attrClass2 {};

}  // namespace game
