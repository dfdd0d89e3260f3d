/*
 * Feeds the phone sign-in dialog's two requests and its countdown. The countdown is polled from
 * the account client every frame instead of being kept here, so a request made by SendCode shows
 * on the button once the client's count rises. Both button handlers do nothing without a client,
 * and otherwise check for blank input before calling it.
 */
#include "game/account/UILoginPop.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/account/NetworkManager.h"
#include "game/account/QUtils.h"

namespace game {

namespace {

std::string typed(const engine::Ref<engine::InputField>& field) {
    auto* f = field.get();
    return f ? f->text() : std::string();
}

}  // namespace

void UILoginPop::awake() {
    if (auto* o = label.get()) o->setActive(false);
    if (auto* o = passwordLogIn.get()) o->setActive(false);
}

void UILoginPop::update() {
    NetworkManager* client = NetworkManager::Instance.get();
    // Without a client the count is 0, which leaves the button enabled with its normal label; a
    // count of 42 disables it and shows "42".
    int n = client ? client->GetVerifyCodeCountdown() : 0;
    if (auto* button = _buttonSendCode.get()) button->interactable = n <= 0;
    if (auto* text = _labelSendCode.get()) text->setText(n > 0 ? std::to_string(n) : kSendCodeLabel);
}

void UILoginPop::SendCode() {
    NetworkManager* client = NetworkManager::Instance.get();
    if (!client) return;
    std::string phone = typed(_inputPhoneNumber);
    if (QUtils::IsNullOrWhiteSpace(phone)) {
        client->createMessagePop("手机号不能为空");
        return;
    }
    client->GetVerifyCode(phone);
}

void UILoginPop::Login() {
    NetworkManager* client = NetworkManager::Instance.get();
    if (!client) return;
    std::string phone = typed(_inputPhoneNumber);
    std::string code = typed(_inputVerifyCode);
    // The phone number is checked first, so with both fields blank only its toast appears.
    if (QUtils::IsNullOrWhiteSpace(phone)) {
        client->createMessagePop("手机号不能为空");
        return;
    }
    if (QUtils::IsNullOrWhiteSpace(code)) {
        client->createMessagePop("验证码不能为空");
        return;
    }
    client->PhoneLogin(phone, code);
}

}  // namespace game
