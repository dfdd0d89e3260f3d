/*
 * Keeps one account client alive across scenes and drives its timed work. awake settles which copy
 * is the live one, and update then takes at most one action per routine check, in fixed order:
 * return to the main menu when signed out, return when play time has run out, repeat the token
 * sign-in, or send a heartbeat. Around this sit the counter behind the waiting dialog, short-lived
 * toasts, the start of analytics, and the reading of the stored token.
 */
#include "game/account/NetworkManager.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/account/AccountSettings.h"
#include "game/account/AnalyticsService.h"
#include "game/account/UIManager.h"

namespace game {

namespace {

// Draw order of the client's overlay: above every scene canvas.
constexpr int kOverlayOrder = 1000;

// Removes its toast after a while of real time, so a paused game does not freeze a toast.
class MessagePopLife : public engine::Component {
public:
    float remaining = NetworkManager::kMessagePopSeconds;
    void update() override {
        remaining -= engine::Time::unscaledDeltaTime();
        if (remaining <= 0) engine::GameObject::destroy(gameObject());
    }
};

// Used when no template was set. The child must be named "Text", because createMessagePop finds
// the label by that name.
engine::GameObject* defaultMessagePop(engine::GameObject* parent) {
    auto* pop = engine::GameObject::create("messagePop", parent);
    pop->transform().setSize(900, 96);
    auto* bg = pop->addComponent<engine::Image>();
    bg->color = engine::Color::rgb(0x101418, 0.82f);
    // Neither the background nor the label takes pointer hits, so a toast does not block the
    // buttons under it.
    bg->raycastTarget = false;
    auto* label = engine::GameObject::create("Text", pop);
    label->transform().setSize(860, 80);
    auto* text = label->addComponent<engine::Text>();
    text->setFontSize(34);
    text->color = engine::Color::white();
    text->raycastTarget = false;
    return pop;
}

}  // namespace

engine::GameObject* NetworkManager::create() {
    auto* root = engine::Canvas::createRoot("NetworkManager", kOverlayOrder);
    root->addComponent<NetworkManager>();
    return root;
}

void NetworkManager::awake() {
    if (Instance && Instance.get() != this) {
        // Set before the destroy call so that update and onDestroy ignore this copy from here on.
        _isCopy = true;
        engine::GameObject::destroy(gameObject());
        return;
    }
    Instance = ref<NetworkManager>();
    gameObject()->markSurvivor();
    verifying = false;
    if (!messagePop) messagePop = defaultMessagePop;
    AccountSettings::current();  // reads and checks the settings once, logging online or offline
}

void NetworkManager::onDestroy() {
    // A copy on its way out must not clear the reference to the live client.
    if (!_isCopy && Instance.get() == this) Instance.reset();
}

bool NetworkManager::offlineMode() { return !AccountSettings::current().has_value(); }

double NetworkManager::now() { return engine::Time::realtimeSinceStartup(); }

void NetworkManager::update() {
    if (_isCopy || offlineMode()) return;
    float t = static_cast<float>(now());
    if (t - _timerRoutine < kRoutineInterval) return;
    // Stamped before the checks, so the early returns below also wait a full interval and a scene
    // load is not repeated every frame.
    _timerRoutine = t;
    if (!isLogin && !verifying) {
        engine::Log::info("account: not signed in; back to the main menu");
        engine::SceneManager::load("mainMenu");
        return;
    }
    // With 1800 seconds granted at time 100, this holds from just after 1900 and acts at the next
    // routine check. Setting the time to -1, which means no limit, keeps the same expiry from
    // firing again.
    if (remainPlayTime >= 0 && t - _timerAntiAddictionCheckTime > remainPlayTime && !verifying) {
        remainPlayTime = -1;
        refuseCode = 3;
        refuseMsg = "已达到游玩时间上限";
        engine::Log::info("account: granted play time used up; back to the main menu");
        engine::SceneManager::load("mainMenu");
        return;
    }
    if (_isOffline) {
        // Cleared first, so one refused heartbeat leads to one sign-in attempt; the heartbeat
        // itself waits for a later check.
        _isOffline = false;
        TokenLogin(token);
        return;
    }
    if (!isLogin) return;
    if (t - _timerLastHeartBeat > HEARTBEAT_INTERVAL) {
        _timerLastHeartBeat = t;
        HeartBeat();
    }
}

int NetworkManager::GetVerifyCodeCountdown() const {
    // Rounding up keeps 0 from showing while time is left: a 60 second wait with 59.5 passed gives
    // 1, and only the full 60 gives 0.
    return static_cast<int>(std::ceil(_verifyCodeCountdown - (now() - _timerLastVerifyCode)));
}

void NetworkManager::ShowWaitingPop() {
    ++_waitCount;
    UIManager* flow = UIManager::instance.get();
    engine::GameObject* pop = flow ? flow->waitingPop.get() : nullptr;
    if (_waitCount > 0 && pop && !pop->activeSelf()) pop->setActive(true);
}

void NetworkManager::HideWaitingPop() {
    // Each ShowWaitingPop needs one matching call here. With two requests open, the first call
    // leaves the count at 1 and the dialog up; the second reaches 0 and hides it. The count
    // changes even when no dialog exists.
    --_waitCount;
    UIManager* flow = UIManager::instance.get();
    engine::GameObject* pop = flow ? flow->waitingPop.get() : nullptr;
    if (_waitCount <= 0 && pop && pop->activeSelf()) pop->setActive(false);
}

void NetworkManager::createMessagePop(const std::string& value) {
    if (!messagePop) return;
    engine::GameObject* pop = messagePop(gameObject());
    if (!pop) return;
    if (auto* label = pop->findChild("Text"))
        if (auto* text = label->getComponent<engine::Text>()) text->setText(value);
    pop->transform().setLocalPosition({0, 200, 0});
    // Added here and not in the template, so toasts from a custom template expire as well.
    pop->addComponent<MessagePopLife>();
}

void NetworkManager::initTA() {
    if (AnalyticsService::started()) {
        engine::Log::debug("analytics: already running");
        return;
    }
    const auto& settings = AccountSettings::current();
    if (!settings || !settings->hasAnalytics()) {
        engine::Log::warnOnce("analytics.off", "analytics: no project id and receiver set; analytics is off");
        return;
    }
    // Automatic events are switched on only after a successful start.
    if (!AnalyticsService::start(settings->TA_PROJECT_ID, settings->TA_RECEIVER_URL)) return;
    AnalyticsService::enableAutoTrack();
}

std::string NetworkManager::storedToken(bool* malformed) {
    if (malformed) *malformed = false;
    auto& store = engine::KeyValueStore::instance();
    std::string t = store.getString(kTokenKey, "");
    // An absent token returns here with malformed still false, which lets a caller tell it from a
    // discarded one.
    if (t.empty() || AccountProtocol::isValidToken(t)) return t;
    // It can never sign anyone in, and keeping it would be tried again at every start.
    store.deleteKey(kTokenKey);
    store.save();
    engine::Log::warn("account: the stored token is malformed; it is removed");
    if (malformed) *malformed = true;
    return "";
}

std::string NetworkManager::GetMD5Sign(const QTable& data, const std::string& timestamp) {
    const auto& s = AccountSettings::current();
    // Without settings there is no secret to sign with, so the signature is empty.
    if (!s) return {};
    return AccountProtocol::GetMD5Sign(data, s->APPID, s->APPSECRET, timestamp);
}

}  // namespace game
