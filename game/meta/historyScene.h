#pragma once
// Builder of the "history" scene: professions, cleared runs and achievements of the profile.
namespace game {

// Registers the "history" scene with the scene manager.
void registerHistoryScene();

}  // namespace game
