#pragma once
// Builder of the "gameOver" scene: the settlement of a run, cleared or given up.
namespace game {

// Registers the "gameOver" scene with the scene manager.
void registerGameOverScene();

}  // namespace game
