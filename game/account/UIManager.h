#pragma once
// The main menu's sign-in flow: consent, sign-in, the identity check and the refusal panel that
// stand before play. It starts on the menu's first frame, runs its dialogs' buttons, and
// releases play to the menu (startAnime) once the service lets the player play. Offline (no
// account settings) it releases play at once. The account client reaches the flow of the
// current main menu through `instance` and calls checkIdentity, verifySucceed and
// tokenSignInFailed; the dialogs are scene content handed over in the fields (an empty field
// means that dialog is not there).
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

    // Seconds of real time between identity queries while a verification is in progress.
    static constexpr double kIdentityRequerySeconds = 10.0;
    // The toast when the stored token cannot be used.
    static constexpr const char* kStoredTokenBroken = "登录信息已失效，请重新登录";

    engine::Ref<engine::GameObject> waitingPop;     // shown by the account client while requests are open
    engine::Ref<engine::GameObject> loginPop;       // the sign-in dialog
    engine::Ref<engine::GameObject> identityPop;    // the identity dialog
    engine::Ref<engine::GameObject> privacyPop;     // the consent dialog
    engine::Ref<engine::Text> refuseText;           // the refusal panel's text; the panel is two levels above
    engine::Ref<engine::GameObject> signOutButton;  // shown only when the game runs online
    // What releasing play calls in the main menu: its mainMenuControl::startAnime.
    std::function<void()> startAnime;

    // Publishes this flow as `instance`.
    void awake() override;
    // The flow starts on the menu's first frame.
    void start() override;
    // Re-queries a verification in progress while its dialog is shown.
    void update() override;
    void onDestroy() override;

    // The consent dialog's agree button: hides it, starts analytics, then checkLogIn.
    void AgreePrivacyPolicy();
    // The consent dialog's refuse button: quits.
    void RefusePrivacyPolicy();
    // Signs in: already signed in, by the stored token, or through the sign-in dialog.
    void checkLogIn();
    // The identity step: after a sign-in, by the client's identity status and refusal code.
    void checkIdentity();
    // Releases play: the client stops holding the flow, "game_start" is sent, the main menu's
    // startAnime runs.
    void verifySucceed();
    // The refusal panel's button: quits.
    void confirmRefuse();
    // The sign-out button: ends the sign-in and asks for consent again.
    void signOut();
    // Opens the privacy-policy page (true) or the user agreement (false) in the browser.
    void openURL(bool yszc);
    // The token sign-in this flow asked for did not sign the player in: the sign-in dialog.
    void tokenSignInFailed();

    // Shows or hides the dialogs.
    void showPrivacyPop();
    void showLoginPop();
    void hideLoginPop();
    void showIdentityPop();
    void hideIdentityPop();
    // Shows the refusal panel with `message` as its text.
    void showRefusePanel(const std::string& message);
    void hideRefusePanel();

private:
    // The refusal panel: the object two levels above `refuseText`.
    engine::GameObject* refusePanel() const;
    // Algorithms of the flow's start: consent, analytics, sign-in.
    void flowStart();

    double _requeryAt = -1;  // real time of the next identity query; -1 while none is due
};

}  // namespace game
