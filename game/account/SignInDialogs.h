#pragma once
// Builder of the sign-in flow's part of the main-menu scene: the flow `UIManager` and its
// dialogs (consent, sign-in, identity, refusal panel, waiting dialog) and the sign-out button,
// laid over the menu's canvas in that draw order. The main-menu builder calls it once.
#include <functional>

namespace engine {
class GameObject;
}

namespace game {

class UIManager;

// Builds the flow and its dialogs on `canvas` (the scene's "Canvas"); releasing play calls
// `startAnime`. Returns the flow.
UIManager* buildSignInDialogs(engine::GameObject* canvas, std::function<void()> startAnime);

}  // namespace game
