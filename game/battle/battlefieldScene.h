#pragma once
// The scene "battlefield", built in code: the canvas with the shaking layer that holds both
// minion rows, both leader panels and the attack layer; the two hands; the pile bar; the show
// position, landing preview and slot markers; the end-turn button with its highlight and
// overlay; the boss's countdown and shown card; the result panels; and the controllers.
namespace game {

// Registers "battlefield" with the scene manager.
void registerBattlefieldScene();
// Builds the battlefield's objects into the current scene (the registered builder calls it;
// tests may call it directly on a reset world).
void buildBattlefield();

}  // namespace game
