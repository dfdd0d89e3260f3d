#pragma once
// The account client: one object that lives for the whole run of the program and holds the
// player's sign-in state, identity and refusal state and granted play time. It starts the
// requests of the account and anti-addiction service and applies their replies, counts the
// waiting dialog, shows toasts on an overlay of its own, and runs a routine check every frame
// (at most once per 60 s of real time) that reloads the main menu when the player is signed out
// or out of play time, signs in again after a refused heartbeat and sends heartbeats. Without
// account settings it runs offline and sends nothing.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/net/Http.h"
#include "game/account/AccountProtocol.h"
#include "game/account/QUtils.h"

namespace engine {
class GameObject;
}

namespace game {

struct AccountReply;
class UIManager;

class NetworkManager : public engine::Component {
public:
    // The one live client.
    static inline engine::Ref<NetworkManager> Instance;

    static constexpr int HEARTBEAT_INTERVAL = 300;       // seconds between heartbeats
    static constexpr float kRoutineInterval = 60.f;      // seconds between routine checks
    static constexpr float kMessagePopSeconds = 2.f;     // how long a toast stays (real time)
    // Seconds a request may take in all; tests of time-outs shorten it.
    static inline double requestTimeoutSeconds = 10.0;
    static constexpr const char* API_GET_VERIFY_CODE = AccountProtocol::API_GET_VERIFY_CODE;
    static constexpr const char* API_PHONE_LOGIN = AccountProtocol::API_PHONE_LOGIN;
    static constexpr const char* API_TOKEN_LOGIN = AccountProtocol::API_TOKEN_LOGIN;
    static constexpr const char* API_HEART_BEAT = AccountProtocol::API_HEART_BEAT;
    static constexpr const char* API_SIGN_OUT = AccountProtocol::API_SIGN_OUT;
    static constexpr const char* API_ID_VERIFY = AccountProtocol::API_ID_VERIFY;
    static constexpr const char* API_ID_QUERY = AccountProtocol::API_ID_QUERY;
    // The toast shown when a reply cannot be read.
    static constexpr const char* kMalformedReplyMessage = "服务器返回数据异常";
    // The key-value store keys.
    static constexpr const char* kTokenKey = "token";
    static constexpr const char* kPrivacyKey = "privacy_state";

    bool isLogin = false;
    std::string token;
    std::string openId;
    std::string uId;
    int32_t identityStatus = 2;  // 0 verified, 1 verification in progress, 2 not verified
    int32_t refuseCode = 1;      // 0 play allowed; otherwise play is refused with refuseMsg
    std::string refuseMsg;
    int32_t remainPlayTime = 0;  // seconds granted from _timerAntiAddictionCheckTime; negative: no limit
    bool verifying = false;      // the sign-in flow is on screen
    // The toast template: builds a toast under `parent` with a child "Text".
    std::function<engine::GameObject*(engine::GameObject* parent)> messagePop;

    // Builds the client's object (a surviving overlay canvas carrying the client). Each visit to
    // the main menu calls it; only the first copy stays.
    static engine::GameObject* create();

    void awake() override;
    void update() override;
    void onDestroy() override;

    // Whether the build has no usable account settings: no request is sent, the routine check
    // rests, and the sign-in flow releases play at once.
    static bool offlineMode();

    // Requests a text-message code for `phoneNumber`.
    void GetVerifyCode(const std::string& phoneNumber);
    // Signs in with a phone number and its code.
    void PhoneLogin(const std::string& phoneNumber, const std::string& verifyCode);
    // Signs in with a stored token.
    void TokenLogin(const std::string& tokenString);
    // The same for the sign-in flow `askedBy`, which is told when the token does not sign the
    // player in (refused, failed in transfer or answered malformed).
    void TokenLogin(const std::string& tokenString, engine::Ref<UIManager> askedBy);
    // Sends a heartbeat now.
    void HeartBeat();
    // Signs out.
    void SignOut();
    // Sends the player's name and identity number for the real-name check.
    void VerifyIdentity(const std::string& name, const std::string& idNumber);
    // Asks for the state of the real-name check.
    void QueryIdentity();
    // Whole seconds before another code may be requested; 0 or less means allowed.
    int GetVerifyCodeCountdown() const;
    // Counts an open request up and shows the waiting dialog.
    void ShowWaitingPop();
    // Counts an open request down and hides the waiting dialog after the last.
    void HideWaitingPop();
    // Shows a toast for 2 s above the centre of the screen.
    void createMessagePop(const std::string& value);
    // Starts the analytics service (once per process).
    void initTA();

    // The "token" of the key-value store when it has the token form; "" otherwise. A stored
    // value of another form is removed from the store and logged (without the value), and
    // `malformed` is set.
    static std::string storedToken(bool* malformed = nullptr);
    // The time stamp text (Unix seconds).
    static std::string GetTimeStamp() { return AccountProtocol::GetTimeStamp(); }
    // The request signature of `data` with the build's application id and secret.
    static std::string GetMD5Sign(const QTable& data, const std::string& timestamp);

    // Open requests that count for the waiting dialog.
    int waitCount() const { return _waitCount; }
    // Whether a real-name verification or identity query is open.
    bool identityRequestOpen() const { return _identityOpen > 0; }
    // Whether a sign-out is open: the sign-in it ends no longer counts for the flow.
    bool signingOut() const { return _signOutOpen > 0; }

private:
    enum class Operation { code, phoneLogin, tokenLogin, heartbeat, signOut, verify, query };
    struct Sent {
        Operation op;
        bool counted = false;
        std::string tokenSent;             // token sign-in and sign-out: the token it carried
        engine::Ref<UIManager> flow;       // the sign-in flow of the scene it was sent from, if any
        engine::Ref<UIManager> askedBy;    // token sign-in: the flow to tell when it fails
    };

    void GetVerifyCodeRequest(const std::string& phoneNumber);
    void PhoneLoginRequest(const std::string& phoneNumber, const std::string& verifyCode);
    void TokenLoginRequest(const std::string& tokenString, engine::Ref<UIManager> askedBy);
    void HeartBeatRequest();
    void SignOutRequest();
    void VerifyIdentityRequest(const std::string& name, const std::string& idNumber);
    void QueryIdentityRequest();

    // Signs and posts `body` to `path`; the reply is handled by onReply on the main thread.
    void send(const char* path, const QTable& body, const std::string* qpToken, Sent sent);
    void onReply(const Sent& sent, const engine::HttpResponse& response);
    // Ends the bookkeeping of an open request, before anything else of its reply is done.
    void closeRequest(const Sent& sent);
    // Tells the flow that asked for a token sign-in that it did not sign the player in.
    static void tellTokenFailed(const Sent& sent);
    void applyCode(const AccountReply& r);
    void applySignIn(const Sent& sent, const AccountReply& r);
    // Identity state, refusal and granted play time, as far as the reply carries them.
    void applyPlayState(const AccountReply& r);
    void applyHeartBeat(const AccountReply& r);
    void applySignOut(const Sent& sent, const AccountReply& r);
    void applyIdentity(const Sent& sent, const AccountReply& r);
    void toastRefusal(const AccountReply& r);
    void clearSignIn();
    static double now();

    float _timerRoutine = 0;
    double _timerLastHeartBeat = 0;
    double _timerAntiAddictionCheckTime = 0;
    double _timerLastVerifyCode = 0;
    double _verifyCodeCountdown = 0;
    int32_t _waitCount = 0;
    int _identityOpen = 0;  // open verifications and queries
    int _signOutOpen = 0;   // open sign-outs
    bool _isOffline = false;  // a heartbeat was refused and a token sign-in is due
    bool _isCopy = false;     // a later copy that removes itself
};

}  // namespace game
