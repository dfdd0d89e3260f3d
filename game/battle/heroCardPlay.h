#pragma once
// The hero's one way to play a hand card, used by the hand input, the tests and the battle
// driver alike: it re-tests the turn and the cost, checks a spell's target (the chosen
// character, else the hero's stored target) and moves the hero's targets to an accepted
// choice, then lets the card go from the hand and sends it to its row or to the show position.
#include <cstdint>
#include <string>

namespace game {

class cardInHand;
class monsterIconUI;

class heroCardPlay {
public:
    // Plays `card` from the hero's hand: a minion to row slot `slot` (below 0: the slot of its
    // sort order), a spell at `chosen` (none: the stored target). Returns the refusal text,
    // empty when the card was played.
    static std::string play(cardInHand* card, int32_t slot = -1, monsterIconUI* chosen = nullptr);
    // The spell target kinds that aim at the enemy side (for a character on the enemy side).
    static bool aimsAtEnemy(const std::string& targetType, const monsterIconUI& character);
};

}  // namespace game
