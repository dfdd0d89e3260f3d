#pragma once
// Builder of the "levelScene" scene: the player header, the mini-map, the step panels, the mask,
// the copy and deletion panels above it, the opening panel, the player-info, deck and map panels.
namespace game {

// Registers the "levelScene" scene with the scene manager.
void registerLevelScene();

}  // namespace game
