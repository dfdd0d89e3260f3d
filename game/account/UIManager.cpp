#include "game/account/UIManager.h"

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/account/NetworkManager.h"
#include "game/account/TAEventControl.h"

namespace game {

namespace {

void setShown(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (auto* o = obj.get()) o->setActive(on);
}

}  // namespace

void UIManager::awake() { instance = ref<UIManager>(); }

void UIManager::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void UIManager::showPrivacyPop() { setShown(privacyPop, true); }
void UIManager::showLoginPop() { setShown(loginPop, true); }
void UIManager::hideLoginPop() { setShown(loginPop, false); }
void UIManager::showIdentityPop() { setShown(identityPop, true); }
void UIManager::hideIdentityPop() { setShown(identityPop, false); }

engine::GameObject* UIManager::refusePanel() const {
    engine::Text* text = refuseText.get();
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

}  // namespace game
