#pragma once
// Builder of the "beforeBattle" scene: hero, profession and difficulty choice, start and intro.
namespace game {

// Registers the "beforeBattle" scene with the scene manager.
void registerBeforeBattleScene();

}  // namespace game
