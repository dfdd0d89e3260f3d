#pragma once
// The handle of one character on the field (the hero, the enemy boss or a minion): the battle
// passes characters as this everywhere (targets, minion lists, event records). It refers to the
// character's record, which the run state owns (the hero's in `player`, the boss's in
// `levelProgress`, a minion's in its card), and plays the small animations the rules ask for: a
// stat pop, the bounce of a hit, the ghost and the shrink of a death.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/data/characterClass.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class actionControl;
class buffControl;
class passiveControl;
class timerManage;
class triggerControl;
class monsterExtraFunc;

// What a character's icon shows, worked out from its record alone.
struct iconTexts {
    std::string atk, atkTimes, hp, shield, turnHP, thorny;
    bool atkTimesShown = false, shieldShown = false, turnHPShown = false, thornyShown = false;
    float hpBar = 0.f;  // running / (base + passive + 0.1)
};

class monsterIconUI : public engine::Component {
public:
    bool isPreparing = true;  // a minion that has not had its first turn yet
    bool isDying = false;     // finished: never judged again; only goes from false to true
    std::shared_ptr<characterClass> character = std::make_shared<characterClass>();  // blank until set
    engine::Ref<engine::Image> icon;  // the character's picture
    int32_t projectilesInFlight = 0;  // its projectiles not landed yet: a dying actor waits for them
    // The numbers, each text in a parent shown with it, and the bars.
    engine::Ref<engine::Text> atk, atkTimes, hp, shield, turnHP, thorny;
    engine::Ref<engine::Slider> hpSlider, barSlider;
    // Marks for sweeping, rebirth, crushing and not ready yet.
    engine::Ref<engine::GameObject> swipe, reborn, crush, preparing;

    // The texts and colours of a character's numbers.
    static iconTexts setInfoTexts(const characterClass& c);
    // Redraws the picture (mirrored on the enemy side), the numbers and the bars.
    void setInfo();
    // Shows the feature marks.
    void setFeature();
    // The ghost template: a picture that rises and fades where the character died.
    std::function<engine::GameObject*(engine::GameObject* parent)> ghost;

    // A weak handle to this character.
    engine::Ref<monsterIconUI> handle() {
        if (!handle_.raw()) handle_ = ref<monsterIconUI>();
        return handle_;
    }
    // The handle of `m`, empty for none.
    static engine::Ref<monsterIconUI> handleOf(monsterIconUI* m) { return m ? m->handle() : engine::Ref<monsterIconUI>(); }
    // The character's object still exists (not yet destroyed).
    static bool exists(const monsterIconUI* m) { return m && !m->isDestroyed(); }

    // A leader: the hero or the enemy boss.
    bool isLeader() const { return character && character->isBoss; }
    // On the player's side.
    bool playerTeam() const { return character && character->playerTeam; }
    // The hero: the leader of the player's side.
    bool isHero() const { return character && character->isHero(); }
    // The enemy boss.
    bool isEnemyBoss() const { return character && character->isBoss && !character->playerTeam; }

    // The other components of the character, found on its object.
    buffControl* buffs() const;
    passiveControl* passives() const;
    actionControl* actions() const;
    timerManage* timers() const;
    triggerControl* trigger() const;
    monsterExtraFunc* extra() const;
    // Holds the buff (false when it has no buff component).
    bool haveBuff(std::string_view buffName) const;

    // Pops the stat text of an attribute ("生命", "攻击", "反伤", "回血", "攻击次数").
    void attrTextPlayAnimation(std::string_view attr);
    // The stats popping now, newest last (their display comes with the icon's texts).
    const std::vector<std::string>& poppingStats() const { return attrList; }
    // The bounce of a hit: to 0.75 in 0.1 s and back in 0.1 s, unless dying.
    void beHit();
    // Marks the character dying, closes its tips, shrinks it away and removes it 0.9 s later.
    void destroySelf();
    // The ghost rising (not for a character that comes back, "重生"), then its death voice.
    void ghostAppear();

    void update() override;
    // A minion's record goes back to its out-of-battle values when its icon goes.
    void onDestroy() override;

private:
    // A component of the same object, found once: every rule asks for them on every event.
    template <class T>
    T* sibling(engine::Ref<T>& cache) const;
    mutable engine::Ref<buffControl> buffs_;
    mutable engine::Ref<passiveControl> passives_;
    mutable engine::Ref<actionControl> actions_;
    mutable engine::Ref<timerManage> timers_;
    mutable engine::Ref<triggerControl> trigger_;
    mutable engine::Ref<monsterExtraFunc> extra_;
    engine::Ref<monsterIconUI> handle_;  // made once: every event record takes one

    engine::TweenHandle scaleTween;      // the running bounce or shrink
    float removeClock = -1.f;            // seconds until a dying character goes; -1 while alive
    std::vector<float> clockList;        // the running clocks of the stat pops
    std::vector<std::string> attrList;   // the stats popping, parallel to clockList
    static constexpr float animationTime = 0.4f;
    static constexpr float enlargeScale = 2.f;
};

}  // namespace game
