#pragma once
// One hand, the hero's or the boss's: its card views in order from left to right, drawing from
// the side's piles, adding a card, letting a card go as played, and the layout with its slide.
// Every removal of a card view from a hand goes through removeCard, so the raised and dragged
// card, the tips and the input layer never keep a card that has left.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/battleCardClass.h"

namespace engine {
class GameObject;
}

namespace game {

class cardInHand;
class bossIconUI;

class handField : public engine::Component {
public:
    // Builds a card view for `card` under `parent` and returns its root (the card view template).
    using viewTemplate = std::function<engine::GameObject*(engine::GameObject* parent, std::shared_ptr<battleCardClass> card)>;

    bool playerTeam = false;   // the hero's hand
    float yposition = 0.2f;    // the cards' rest height
    bool canMove = false;      // a layout slide is running
    std::vector<engine::Ref<cardInHand>> cardList;  // the hand, left to right
    viewTemplate cardTemplate; // another card view template (tests); the card view when unset
    float width = 0.f;         // the hand's rectangle, read at creation
    float height = 0.f;
    float cardSpacing = 0.f;   // spacing in use
    float spacing = 0.f;       // natural spacing: card width - 5
    float cardwidth = 0.f;     // width of the card template
    float duration = 0.1f;     // slide length
    float time0 = 0.f;         // slide clock

    // Told of every card view that leaves the hero's hand (the hand input closes what it holds).
    static inline std::function<void(cardInHand& view)> heroCardRemoved;

    // Reads the rectangle and the card width; natural spacing.
    void awake() override;
    // Lays itself out once.
    void start() override;
    // The slide, whether or not the battle runs.
    void update() override;

    // Draws `num` cards from the side's piles (the discard pile turned over when the draw pile
    // runs out), then re-lays the hand and, for the hero, marks the playable cards.
    void drawCard(int32_t num);
    // A new card view for `card` just right of the hand; the caller re-lays the hand.
    cardInHand* addCard(std::shared_ptr<battleCardClass> card);
    // The card leaves this hand as played: its leader pays it, the hand closes up, `beDiscard`.
    void discard(cardInHand* view);
    // Takes a view out of the hand; `destroyView` also removes the view from the screen. The
    // one way a card view leaves a hand.
    void removeCard(cardInHand* view, bool destroyView);
    // Lays the cards out (overlapping when they do not fit) and starts the slide.
    void adjustPosition();
    // Moves the slide on by `g` seconds of battle time.
    void advanceSlide(float g);

    // The views still in the hand, left to right.
    std::vector<cardInHand*> views() const;
    // The cards in the hand, left to right.
    std::vector<std::shared_ptr<battleCardClass>> cards() const;
    // The view of `card` in this hand, found by identity, or null.
    cardInHand* viewOf(const battleCardClass* card) const;
    // The side's leader panel.
    bossIconUI* leaderPanel() const;

    // The hand of a side (null without a dealer or hand).
    static handField* of(bool playerTeam);
    // The slide target x of card i of n at spacing s.
    static float slotX(int32_t i, int32_t n, float s);
    // The spacing of n cards of width `cardW` in a hand `handW` wide at natural spacing `natural`.
    static float fitSpacing(int32_t n, float handW, float cardW, float natural);

private:
    // The card view showing `card`, with a card back "mask" and a background "BG".
    engine::GameObject* cardView(engine::GameObject* parent, std::shared_ptr<battleCardClass> card);
    bool laidOut_ = false;
};

}  // namespace game
