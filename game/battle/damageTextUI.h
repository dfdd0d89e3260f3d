#pragma once
// The floating combat text of the battle screen: numbers of damage, healing and armour over a
// character, and white messages over the screen centre, each in one of eight kinds; and the
// screen shake of a heavy hit on the enemy boss. Published in `instance` at creation.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/battle/textColor.h"

namespace engine {
class GameObject;
}

namespace game {

class damageTextUI : public engine::Component {
public:
    static inline engine::Ref<damageTextUI> instance;

    engine::Color red = engine::Color::rgb(0xFF3E4D);
    engine::Color green = engine::Color::rgb(0x00FF19);
    engine::Color blue = engine::Color::rgb(0x3EA8FF);
    engine::Color grey = engine::Color::rgb(0xC8C8C8);
    engine::Color white = engine::Color::white();
    // Background pictures of the kinds that have one.
    std::string damage = "battle/伤害", shield = "battle/护甲", thornyDamage = "battle/反伤", block = "battle/格挡";
    std::function<engine::GameObject*(engine::GameObject* parent)> textPrefab;  // text template

    void awake() override { instance = ref<damageTextUI>(); }
    void onDestroy() override {
        if (instance.get() == this) instance.reset();
    }

    // Raises `value` 200 above `target` in the layer "attackMonsterPanel", coloured and voiced
    // by its kind. Returns the text object.
    engine::GameObject* createText(engine::GameObject* target, const std::string& value, textColor color);
    // A hit of more than 50 on the enemy boss shakes "shakeCamera" (harder above 200).
    void bossBeHit(int32_t damageValue);

    // Takes the white messages still floating off the screen ("你的回合开始" of a turn the
    // battle's end cut short would otherwise stand frozen behind the result panel).
    void clearMessages();
    static void clearAllMessages();

    // Through the screen's text when there is one.
    static void show(engine::GameObject* target, const std::string& value, textColor color);

private:
    engine::GameObject* layer();
    engine::Color colorOf(textColor c) const;
    // The background picture of a kind; empty for none.
    const std::string& backgroundOf(textColor c) const;
    // How far sideways a number raised at `spot` stands from others raised there a moment ago.
    static float spreadOf(engine::GameObject* layer, engine::Vec2 spot);
    engine::Ref<engine::GameObject> attackMonsterPanel;
    engine::TweenHandle shake;
};

}  // namespace game
