#pragma once
// One card view in a hand (the hero's or the boss's) and the shown boss card: its place in the
// hand, the slide and the flight of a played card to its row or to the show position, and the
// resolution of a played spell. The card itself is `bCardInfo`; the card's picture and texts
// only mirror it, so the rules work the same with any view.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/data/battleCardClass.h"

namespace engine {
class GameObject;
}

namespace game {

class monsterField;
class handField;

class cardInHand : public engine::Component, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
public:
    int32_t index = 0;            // position in the hand
    float xposition = 0.f;        // target of the current move
    float yposition = 0.f;
    float oxposition = 0.f;       // start of the current move
    float oyposition = 0.f;
    engine::Vec3 targetPos{};     // the position set this frame
    engine::Ref<engine::GameObject> BG;  // background shown when a boss card is revealed
    bool beDiscard = false;       // the card has left the hand (played)
    bool toDie = false;           // shown after play, removed soon
    float oScale = 0.8f;          // rest scale
    float showScale = 0.f;        // scale while flying and shown after play
    std::shared_ptr<battleCardClass> bCardInfo;  // the card this view shows
    engine::Ref<handField> hand;  // the hand it was dealt into

    // Rest scale 0.8.
    void awake() override;
    // Resting on a card shown after play pauses the battle and shows its tips.
    void onPointerEnter(engine::PointerEventData&) override;
    // Leaving it resumes (what this card held) and hides the tips.
    void onPointerExit(engine::PointerEventData&) override;
    // A shown card that goes while the pointer rests on it drops its hold.
    void onDestroy() override;
    // The play flight and the show after play, while the battle runs.
    void update() override;

    // The flight of a played minion card to slot `slot` of its side's row.
    void discardMonsterCard(int32_t slot);
    // The flight of a played spell card to the show position, and its after-play rule.
    void discardMagicCard();
    // At the end of a spell's flight: queues its actions on its leader.
    void afterDiscardMagic();
    // The play flight is running.
    bool flying() const { return canMove; }
    // A played minion card has not landed yet.
    bool minionInFlight() const { return canMove && isMonsterCard; }
    // Moves the flight on by `g` seconds of battle time and the show by `plain` seconds.
    void advanceFlight(float g, float plain);

    // Seconds of the play flight and of the show after a spell.
    static constexpr float flightDuration = 0.2f;
    static constexpr float spellShowTime = 0.1f;

private:
    // The spell's after-play rule: where the card goes once played.
    void applyAfterDiscard();
    void land();

    bool canMove = false;
    bool holdsPause = false;  // the pointer rests on this shown card
    float duration = flightDuration;
    float showTime = spellShowTime;
    float clock = 0.f;
    bool isMonsterCard = false;
    int32_t tempIndex = 0;
    engine::Ref<monsterField> mField;
};

}  // namespace game
