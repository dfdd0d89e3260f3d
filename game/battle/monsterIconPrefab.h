#pragma once
// The character template: one object carrying every component of a character on the field
// (monsterIconUI, actionControl, buffControl, passiveControl, triggerControl, timerManage,
// monsterExtraFunc) wired to each other, with its picture, current-target frame, buff effect
// layer and icon rows. A leader's object also carries its panel, bossIconUI.
#include <memory>

namespace engine {
class GameObject;
}

namespace game {

class bossIconUI;
class characterClass;
class monsterIconUI;

class monsterIconPrefab {
public:
    // A character stands on its position: the picture rises from there, so what the battle lifts
    // "above the target" (hit effects 150, numbers 200) lands on the body and over the head.
    static constexpr float feet = 100.f;  // from the position to the picture's centre

    // A character object under `parent` showing `character` (the record itself, not a copy).
    static monsterIconUI* create(engine::GameObject* parent, std::shared_ptr<characterClass> character);
    // The same with a leader panel showing its energy; returns the panel.
    static bossIconUI* createLeader(engine::GameObject* parent, std::shared_ptr<characterClass> character);
};

}  // namespace game
