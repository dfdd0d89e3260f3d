/*
 * Reads the two input fields, refuses a blank or badly formed entry with a toast, and passes the
 * rest to the account client. Checks run name first and stop at the first failure, so one press
 * shows at most one toast.
 */
#include "game/account/UIIdentityPop.h"

#include <string>

#include "engine/core/Utf8.h"
#include "engine/ui/InputField.h"
#include "game/account/NetworkManager.h"
#include "game/account/QUtils.h"

namespace game {

bool UIIdentityPop::isIdNumberForm(std::string_view idNumber) {
    // Counts code points, not bytes. Nothing is trimmed: a pasted trailing space makes 19 and is
    // refused. Only the form is tested, so eighteen X's pass.
    std::u32string chars = engine::utf8::decode(idNumber);
    if (chars.size() != 18) return false;
    for (char32_t c : chars)
        if (!((c >= '0' && c <= '9') || c == 'X' || c == 'x')) return false;
    return true;
}

void UIIdentityPop::Identify() {
    NetworkManager* client = NetworkManager::Instance.get();
    if (!client) return;
    // An input that is not set reads as empty text and ends in the blank toast below.
    std::string name = _inputName ? _inputName->text() : std::string();
    std::string id = _inputIdNumber ? _inputIdNumber->text() : std::string();
    if (QUtils::IsNullOrWhiteSpace(name)) {
        client->createMessagePop("请输入您的姓名");
        return;
    }
    if (QUtils::IsNullOrWhiteSpace(id)) {
        client->createMessagePop("请输入您的身份证号码");
        return;
    }
    if (!isIdNumberForm(id)) {
        client->createMessagePop("请输入正确的身份证号码");
        return;
    }
    client->VerifyIdentity(name, id);
}

}  // namespace game
