/*
 * Runs the menu's sign-in as a chain: flowStart leads to checkLogIn, that to checkIdentity, and
 * that to verifySucceed or the refusal panel. Dialog buttons and the account client re-enter the
 * chain at these methods, so the steps read their state afresh from the client and the key-value
 * store. The client's verifying flag is raised at the start and on sign-out, and lowered when play
 * is released.
 */
#include "game/account/UIManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/KeyValueStore.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "game/account/AccountSettings.h"
#include "game/account/HyperlinkText.h"
#include "game/account/NetworkManager.h"
#include "game/account/TAEventControl.h"

namespace game {

namespace {

void setShown(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (auto* o = obj.get()) o->setActive(on);
}

bool shown(const engine::Ref<engine::GameObject>& obj) {
    auto* o = obj.get();
    return o && o->activeSelf();
}

bool consentStored() {
    // Only a stored 1 counts as consent; a missing key and the 0 written by writeConsent both read
    // as not given.
    auto& store = engine::KeyValueStore::instance();
    return store.hasKey(NetworkManager::kPrivacyKey) && store.getInt(NetworkManager::kPrivacyKey, 0) == 1;
}

void writeConsent(int value) {
    auto& store = engine::KeyValueStore::instance();
    store.setInt(NetworkManager::kPrivacyKey, value);
    store.save();
}

}  // namespace

void UIManager::awake() { instance = ref<UIManager>(); }

void UIManager::start() { flowStart(); }

void UIManager::onDestroy() {
    // Another menu's flow may already have published itself; resetting only our own reference
    // keeps that one.
    if (instance.get() == this) instance.reset();
}

void UIManager::flowStart() {
    NetworkManager* client = NetworkManager::Instance.get();
    bool offline = !client || NetworkManager::offlineMode();
    setShown(signOutButton, !offline);
    if (offline) {
        verifySucceed();
        return;
    }
    // Raised before any dialog appears; verifySucceed lowers it.
    client->verifying = true;
    if (!consentStored()) {
        showPrivacyPop();
        return;
    }
    client->initTA();
    checkLogIn();
}

void UIManager::update() {
    NetworkManager* client = NetworkManager::Instance.get();
    if (!client || client->identityStatus != 1 || !shown(identityPop) || client->identityRequestOpen()) {
        // Any condition that fails drops the pending time, so a dialog shown again waits a full
        // interval.
        _requeryAt = -1;
        return;
    }
    double now = engine::Time::realtimeSinceStartup();
    if (_requeryAt < 0) {
        _requeryAt = now + kIdentityRequerySeconds;
    } else if (now >= _requeryAt) {
        // Cleared so that the next frame schedules anew. While the client reports an open request
        // the guard above holds it at -1, so the wait counts from the request's end: closed at 113
        // s, the next query is due at about 123 s.
        _requeryAt = -1;
        client->QueryIdentity();
    }
}

void UIManager::AgreePrivacyPolicy() {
    if (auto* pop = privacyPop.get()) pop->setActive(false);
    if (NetworkManager* client = NetworkManager::Instance.get()) client->initTA();
    // Consent is not stored here, and checkLogIn depends on that: without a token, a stored 1
    // would lead it back to the consent dialog instead of to sign-in.
    checkLogIn();
}

void UIManager::RefusePrivacyPolicy() { engine::Application::get().quit(0); }

void UIManager::checkLogIn() {
    NetworkManager* client = NetworkManager::Instance.get();
    if (!client) return;
    // While a sign-out is under way the sign-in it ends no longer counts.
    if (client->isLogin && !client->signingOut()) {
        checkIdentity();
        return;
    }
    bool malformed = false;
    // During a sign-out the stored token is treated as absent, so it cannot sign the player
    // straight back in.
    std::string token = client->signingOut() ? std::string() : NetworkManager::storedToken(&malformed);
    if (malformed) {
        client->createMessagePop(kStoredTokenBroken);
        showLoginPop();
        return;
    }
    if (!token.empty()) {
        client->TokenLogin(token, ref<UIManager>());
        return;
    }
    if (!consentStored()) {
        showLoginPop();
        return;
    }
    // Consent is stored but there is no token, so consent is asked for again. It must be set to 0
    // first: the agree button then comes back through checkLogIn, finds no consent and reaches the
    // sign-in dialog rather than this branch again.
    writeConsent(0);
    showPrivacyPop();
}

void UIManager::tokenSignInFailed() {
    engine::Log::info("account: the stored sign-in did not go through; the sign-in dialog is shown");
    showLoginPop();
}

void UIManager::showPrivacyPop() { setShown(privacyPop, true); }
void UIManager::showLoginPop() { setShown(loginPop, true); }
void UIManager::hideLoginPop() { setShown(loginPop, false); }
void UIManager::showIdentityPop() { setShown(identityPop, true); }
void UIManager::hideIdentityPop() { setShown(identityPop, false); }

engine::GameObject* UIManager::refusePanel() const {
    engine::Text* text = refuseText.get();
    // A missing text, parent or grandparent gives null, and both callers then leave the panel
    // alone.
    engine::GameObject* parent = text ? text->gameObject()->parent() : nullptr;
    return parent ? parent->parent() : nullptr;
}

void UIManager::showRefusePanel(const std::string& message) {
    if (auto* text = refuseText.get()) text->setText(message);
    if (auto* panel = refusePanel()) panel->setActive(true);
}

void UIManager::hideRefusePanel() {
    if (auto* panel = refusePanel()) panel->setActive(false);
}

void UIManager::checkIdentity() {
    NetworkManager* client = NetworkManager::Instance.get();
    if (!client) return;
    hideLoginPop();
    switch (client->identityStatus) {
        case 1:
            showIdentityPop();
            client->QueryIdentity();
            break;
        case 2: showIdentityPop(); break;
        case 0:
            if (client->refuseCode == 0) {
                verifySucceed();
            } else {
                showRefusePanel(client->refuseMsg);
                // Status 1 makes the next checkIdentity open the identity dialog and query again,
                // instead of showing this refusal once more.
                if (client->refuseCode == 2) client->identityStatus = 1;
            }
            break;
        default: break;
    }
}

void UIManager::verifySucceed() {
    if (NetworkManager* client = NetworkManager::Instance.get()) client->verifying = false;
    engine::Log::info("可以游戏了");
    TAEventControl::gameStart();
    if (startAnime) startAnime();
}

void UIManager::confirmRefuse() { engine::Application::get().quit(0); }

void UIManager::signOut() {
    NetworkManager* client = NetworkManager::Instance.get();
    if (!client || !client->isLogin) {
        engine::Log::info("未登录");
        return;
    }
    client->SignOut();
    // The flow is on screen again: the routine check must not reload the menu under it.
    client->verifying = true;
    hideRefusePanel();
    // With consent back at 0, the next flow start asks again, and agreeing now leads to the
    // sign-in dialog.
    writeConsent(0);
    showPrivacyPop();
    engine::Log::info("登出");
}

void UIManager::openURL(bool yszc) {
    const auto& settings = AccountSettings::current();
    std::string address;
    // Without settings or pages the address stays empty, and openLink is still called with it.
    if (settings && settings->hasPages()) address = yszc ? settings->PRIVACY_POLICY_URL : settings->USER_AGREEMENT_URL;
    openLink(address);
}

}  // namespace game
