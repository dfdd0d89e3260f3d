#pragma once
// The identity dialog of the real-name check: the player's name and identity number, checked
// for blankness and the number's form on the device before they are sent as typed.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class InputField;
}

namespace game {

class UIIdentityPop : public engine::Component {
public:
    engine::Ref<engine::InputField> _inputName;
    engine::Ref<engine::InputField> _inputIdNumber;

    // The submit button: checks both inputs and sends them for verification.
    void Identify();

    // Whether `idNumber` has the identity-number form: exactly 18 characters, each 0-9, "X" or "x".
    static bool isIdNumberForm(std::string_view idNumber);
};

}  // namespace game
