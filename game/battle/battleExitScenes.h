#pragma once
// Stand-ins for the scenes a battle leaves to ("levelScene" after a win, "gameOver" after the
// tenth boss or a given-up run) while their own screens are not built. Each is registered only
// when no scene of that name exists, so the real screen replaces it by registering first.
namespace game {

void registerBattleExitPlaceholders();

}  // namespace game
