#pragma once
// The seven set-up steps of a battle, run once in this order by battlefieldControl::battleBegin:
// both leaders take their run records and draw piles, show their passives, take the passives
// of their decks' cards, put their opening cards in hand, draw their opening hands and aim at
// each other.
namespace game {

class battleBeginStage {
public:
    // The hero's panel takes player::playerCharacter; the draw pile is the run deck in order.
    static void createHero();
    // The boss's panel takes levelProgress::bossCharacter; its countdown and draw pile.
    static void createBoss();
    // Both leaders' own passives are shown on their panels.
    static void heroBossShowPassiveIcon();
    // Every deck card's passives are lent to its leader for the battle.
    static void addCardPassive();
    // The cards that always start in hand ("固有") go there, from the last of the pile to the first.
    static void addCardStartInHand();
    // Both opening hands, then the boss shows its next card.
    static void drawStartCard();
    // The leaders aim at each other; the hero's targets are marked.
    static void setHeroTarget();
};

}  // namespace game
