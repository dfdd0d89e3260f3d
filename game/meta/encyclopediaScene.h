#pragma once
// Builder of the "encyclopedia" scene: cards, builds, treasures and heroes against the profile.
namespace game {

// Registers the "encyclopedia" scene with the scene manager.
void registerEncyclopediaScene();

}  // namespace game
