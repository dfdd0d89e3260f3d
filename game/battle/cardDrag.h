#pragma once
// The hero's side of a hand card and its touch input: what it is (`bCard`, and for a spell
// whether it needs a target and which), whether it can be paid now (`isAvailable`, mirrored by
// the playable mark `available`), its rest place in the hand and the raised and dragged states.
// A press raises the card (tips after a rest), a drag above the line over the hand plays it (a
// minion where the arrow points, a spell at the character under the pointer or its stored
// target), a second press within 0.3 s plays it at once. Every play goes through the play path.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "game/data/battleCardClass.h"

namespace engine {
class GameObject;
}

namespace game {

class cardInHand;
class handField;

class cardDrag : public engine::Component,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler,
                 public engine::IPointerClickHandler,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler {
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

    // Installs the hand-removal notice; the playable mark starts pulsing.
    void start() override;
    // Tips and double-tap clocks, while the battle runs.
    void update() override;

    void onBeginDrag(engine::PointerEventData& e) override;
    void onDrag(engine::PointerEventData& e) override;
    void onEndDrag(engine::PointerEventData& e) override;
    void onPointerClick(engine::PointerEventData&) override {}
    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;

    // Reads the card, and for a spell whether and what it targets, from the view's card.
    void getCardInfo();
    // Sets the playable state and shows or hides the mark with it.
    void setAvailable(bool on);
    // Lowers a raised card back to its rest place and scale.
    void pointerExit();
    // A minion card's drag: follows below the line, aims the arrow at a row slot above it.
    void dragMonsterCard();
    // A spell card's drag: a targeted spell aims the arrow above the line.
    void dragMagicCard();
    // Drops a spell: at the character under the pointer, or its stored target.
    void endDragMagicCard();
    // Counts a press; the second within the window plays the card.
    void doubleClick();
    // Ends a raise or drag of a card leaving the hand (arrow, tints, gap and preview cleared).
    void cardRemoved();

    // The pointer is above the play line over the hand.
    bool aboveLine() const;

    static constexpr float discardY = 150.f;  // the play line above the hand
    static constexpr float cardUp = 300.f;    // a raised card's height in the hand
    static constexpr float upScale = 1.7f;
    static constexpr float waitingTime = 0.5f;   // rest before the tips show
    static constexpr float clickInterval = 0.3f; // the double-tap window

private:
    bool gatesOpen() const;
    // The begin-drag steps; true when the card is now dragging.
    bool beginDrag();
    void refuse(const std::string& text);
    void backToHand();
    void aimArrow();
    void showArrow(bool on);
    bool arrowShown() const;
    void closeGap();
    void followPointer();
    handField* hand() const;
    cardInHand* view() const;

    int32_t tempIndex = -1;
    bool dragActive = false;  // its drag is under way (the hand clears isDraging before telling it goes)
    float clock = 0.f;
    bool waitingForTips = false;
    int32_t clickCount = 0;
    float clock2 = 0.f;
};

}  // namespace game
