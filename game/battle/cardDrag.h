#pragma once
// The hero's side of a hand card: what it is (`bCard`, and for a spell whether it needs a
// target and which), whether it can be paid now (`isAvailable`, mirrored by the playable mark
// `available`), its rest place in the hand and the raised and dragged states. The pointer
// handlers of the hand input read and set these.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/data/battleCardClass.h"

namespace engine {
class GameObject;
}

namespace game {

class cardDrag : public engine::Component {
public:
    engine::Vec3 oLocalPosition{};   // rest position in the hand, set by the layout
    engine::Vec2 mousePosition{};    // the pointer in canvas coordinates
    bool isUP = false;               // raised
    bool isDraging = false;          // being dragged
    engine::Ref<engine::GameObject> available;  // the playable mark; mirrors isAvailable
    bool isAvailable = false;        // the card can be paid now
    std::shared_ptr<battleCardClass> bCard;  // the card, read when it is raised
    std::string targetType;          // a spell's target keyword
    bool needTarget = false;         // a spell that needs a target
    float oScale = 0.8f;             // rest scale

    // Reads the card, and for a spell whether and what it targets, from the view's card.
    void getCardInfo();
    // Sets the playable state and shows or hides the mark with it.
    void setAvailable(bool on);
    // Lowers a raised card back to its rest place and scale.
    void pointerExit();
};

}  // namespace game
