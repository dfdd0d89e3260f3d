#pragma once
// Builder of the "mainMenu" scene: the screen the program opens on.
namespace game {

// Registers the "mainMenu" scene with the scene manager.
void registerMainMenuScene();

}  // namespace game
