#pragma once
// The kind of a floating combat text: it decides the colour, background, animation and sound of
// the number or message that rises over a character (see damageTextUI).
#include <cstdint>

namespace game {

enum class textColor : int32_t {
    red = 0,      // damage reaching hit points, true damage, damage cancelled to 0
    red2 = 1,     // damage wholly taken by armour
    orange = 2,   // returned damage ("反伤")
    orange2 = 3,  // damage over time ("中毒", "流血", "诅咒")
    green = 4,    // hit points restored
    blue = 5,     // no current use
    grey = 6,     // armour gained
    white = 7,    // messages to the player
};

}  // namespace game
