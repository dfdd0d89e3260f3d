#pragma once
// A side's cards as the card actions see them: its piles in the dealer, its hand, its run deck
// and its leader's record, and the few moves the actions make with them (a card into or out of
// the hand, a card handed to a side, a summoned minion placed on a row). Hands change under
// event handlers, so every read of a hand is a snapshot and every removal finds its card by
// pointer.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/battle/dealer.h"
#include "game/data/cardExcel.h"

namespace game {

class battleCardClass;
class characterClass;
class monsterIconUI;

class cardPiles {
public:
    using card = std::shared_ptr<battleCardClass>;

    // The side's draw pile, discard pile and the cards of its minions on the field.
    static dealer::pile& drawPile(bool playerSide);
    static dealer::pile& dropPile(bool playerSide);
    static dealer::pile& fieldPile(bool playerSide);
    // The pile a card action names ("抽牌堆", "弃牌堆"), or null for another word.
    static dealer::pile* namedPile(bool playerSide, std::string_view word);
    // The run deck of the side: `player::deck` or `levelProgress::bossDeck`.
    static std::vector<card>& runDeck(bool playerSide);
    // The side leader's record: `player::playerCharacter` or `levelProgress::bossCharacter`.
    static std::shared_ptr<characterClass> leaderRecord(bool playerSide);

    // The cards of the side's hand, first to last, as they are now.
    static std::vector<card> hand(bool playerSide);
    // A card into the side's hand: a new view at its end, the hand re-laid, the hero's marks
    // refreshed.
    static void toHand(bool playerSide, const card& c);
    // Takes the view of `c` out of the side's hand and destroys it, without re-laying the hand;
    // false when the hand does not hold it.
    static bool takeFromHand(bool playerSide, const battleCardClass* c);
    // Re-lays the side's hand.
    static void relayHand(bool playerSide);
    // The side's hand draws `n` cards.
    static void draw(bool playerSide, int32_t n);
    // Re-marks which hero hand cards can be paid.
    static void checkHeroHand();
    // Puts `c` at destination `word` of the side ("手牌", "抽牌堆", "弃牌堆"); false (and the
    // card is dropped) for any other word.
    static bool put(bool playerSide, std::string_view word, const card& c);
    // Removes `c` from `pile` by pointer; false when it is not there.
    static bool takeFrom(dealer::pile& pile, const battleCardClass* c);

    // Makes the side the card's owner; its minion body changes side with it.
    static void giveTo(battleCardClass& c, bool playerSide);
    // The card rows of a pool word: "本职业" and "通用" are the run's award pools; the word
    // `wholeTable` ("其他职业" or "全职业") takes every row of the table whose profession is
    // unlocked at the card's level, "其他职业" leaving out the hero's own and "通用". Any other
    // word: none.
    static std::vector<cardInformation> cardPool(std::string_view word, std::string_view wholeTable);

    // The side's row holds `maxNumber` minions, counting minion cards flying to it.
    static bool rowFull(bool playerSide);
    // "场上随从位置已满" over the screen, on the player's side only.
    static void fullRowMessage(bool playerSide);
    // Places a new minion of `character` on its side's row, flying in from world position
    // `from`: the slot by its sort order, room made, the minion created. Returns its handle.
    static monsterIconUI* place(const std::shared_ptr<characterClass>& character, engine::Vec3 from);
    // Plays minion card `c` of the side's hand at once, as its leader would: the boss plays it,
    // or the hero's hand lets go of what it holds and the card flies to its slot.
    static void playMinionCard(bool playerSide, const card& c);

    // A uniform pick in [0, n) from the shared generator; n must be above 0.
    static size_t pick(size_t n);
};

}  // namespace game
