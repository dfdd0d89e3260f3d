#pragma once
// The sign-in dialog: a phone number and its text-message code. It offers the phone panel
// only (the tab strip and the password panel are hidden at creation); each frame the send-code
// button shows the seconds before another code may be asked for.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
}  // namespace engine

namespace game {

class UILoginPop : public engine::Component {
public:
    // The label of the send-code button while a code may be asked for.
    static constexpr const char* kSendCodeLabel = "发送验证码";

    engine::Ref<engine::GameObject> label;          // the tab strip
    engine::Ref<engine::GameObject> passwordLogIn;  // the password panel
    engine::Ref<engine::GameObject> phoneLogIn;     // the phone panel
    engine::Ref<engine::InputField> _inputPhoneNumber;
    engine::Ref<engine::InputField> _inputVerifyCode;
    engine::Ref<engine::Button> _buttonSendCode;
    engine::Ref<engine::Text> _labelSendCode;

    // Hides the tab strip and the password panel.
    void awake() override;
    // The send-code button: disabled with the countdown, or enabled with its label.
    void update() override;

    // The send-code button: asks for a code for the phone number as typed.
    void SendCode();
    // The sign-in button: signs in with the phone number and code as typed.
    void Login();
};

}  // namespace game
