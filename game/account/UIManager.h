#pragma once
// The main menu's sign-in flow: consent, sign-in, the identity check and the refusal panel that
// stand before play. The account client reaches the flow of the current main menu through
// `instance` and calls the hooks below; the dialogs are scene content that the main menu builds
// and hands over in the fields (an empty field means the dialog is not there yet).
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class UIManager : public engine::Component {
public:
    // The flow of the current main menu; empty in every other scene.
    static inline engine::Ref<UIManager> instance;

    engine::Ref<engine::GameObject> waitingPop;   // shown by the account client while requests are open
    engine::Ref<engine::GameObject> loginPop;     // the sign-in dialog
    engine::Ref<engine::GameObject> identityPop;  // the identity dialog
    engine::Ref<engine::GameObject> privacyPop;   // the consent dialog
    engine::Ref<engine::Text> refuseText;         // the refusal panel's text; the panel is two levels above
    // What releasing play calls in the main menu: its mainMenuControl::startAnime.
    std::function<void()> startAnime;

    // Publishes this flow as `instance`.
    void awake() override;
    void onDestroy() override;

    // Shows the consent dialog.
    void showPrivacyPop();
    // Shows the sign-in dialog.
    void showLoginPop();
    // Hides the sign-in dialog.
    void hideLoginPop();
    // Shows the identity dialog.
    void showIdentityPop();
    // Hides the identity dialog.
    void hideIdentityPop();
    // Shows the refusal panel with `message` as its text.
    void showRefusePanel(const std::string& message);
    // Hides the refusal panel.
    void hideRefusePanel();

    // The identity step: after a sign-in, by the client's identity status and refusal code.
    void checkIdentity();
    // Releases play: the client stops holding the flow, "game_start" is sent, the main menu's
    // startAnime runs.
    void verifySucceed();

private:
    // The refusal panel: the object two levels above `refuseText`.
    engine::GameObject* refusePanel() const;
};

}  // namespace game
