#pragma once
// What every step screen calls around it: the player header, the floating tooltip and the end
// of the step. Kept in one place so the screens stay free of the level screen's classes.
#include <string>

#include "game/data/treasureExcel.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game::stepCalls {

// Redraws the player header (gold, hit points, treasures) when the level screen has one.
void redrawHeader();
// Shows the tooltip `text` at `at` for `seconds`.
void showTip(engine::GameObject* at, const std::string& text, float seconds);
// Where a step that ends at once shows what it gave: beside the level screen's mini-map, which
// stays up while the next step fades in (the step's own panel goes, and its middle would be the
// next step's choices); `fallback` without a mini-map.
engine::GameObject* gainTipAnchor(engine::GameObject* fallback);
// Ends the shown step: every step screen stops taking input, then the level screen moves on.
void endStep();
// Gives the hero a treasure: the treasure, each passive of its list and its out-of-battle action.
void giveTreasure(const treasureInformation& treasure);

}  // namespace game::stepCalls
