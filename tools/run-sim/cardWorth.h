#pragma once
// What a card is worth to the greedy player, read from its action rows: damage (more when it
// kills a minion that hits hard, the boss's hit points otherwise), armour against what will hit
// the hero, healing of missing hit points, draw and energy while there is something to spend them
// on, buffs and debuffs by what they do over the next turns, and minions by their board value.
// The same reading, on a typical field, values reward and shop cards out of battle.
#include <string>
#include <vector>

namespace game {
class battleCardClass;
class monsterIconUI;
}  // namespace game

namespace runsim {

// The field as the greedy player sees it when choosing a card.
struct fieldGlance {
    struct body {
        game::monsterIconUI* view = nullptr;  // null for the typical field
        bool leader = false, player = false;
        int hp = 0, maxHp = 0, armour = 0, atk = 0, atkTimes = 1;
        bool hidden = false, taunt = false;
        bool hunt = false;  // its attacks go to the enemy leader
        int poison = 0, bleed = 0;
        int inspiration = 0;  // stacks of 灵感
        int thorns = 0;
    };
    body hero, boss;
    std::vector<body> foes, friends;  // minions from the back to the front
    int energy = 0;
    int handCards = 0;      // other cards in hand
    int handPlayable = 0;   // of those, ones this energy could still pay for
    int drawPile = 0;
    // The live field knows the hand and the piles; the typical one does not.
    bool inBattle = false;
    int pileCheapest = 0;   // the lowest cost above 0 in the draw and discard piles (0: none)
    int awakeLeft = 5;      // summons left before the boss awakens
    int heroAtk = 1, spellPower = 0;
    int incoming = 0;       // what the enemy side hits with next turn, roughly
    bool poisonForever = false;
    int bossFeeds = 0;      // hit points the boss heals when one of the hero's minions dies
    int spent = 0;          // the hero's cards spent (消耗) this battle, which a recovery brings back
    int spendable = 0;      // spells of the run deck that are spent when played, copiers aside

    // What the hero lost over the last enemy turn (the driver keeps it): the field's own
    // estimate misses bleeding, boss cards and attacks made twice.
    static inline int lastTaken = 0;
    // The live battle field.
    static fieldGlance live();
    // A field like the ones of row `row`, for valuing cards out of battle.
    static fieldGlance typical(int row);
};

// Worth of playing `card` on `target` (null: its stored or no target) on `f`.
double cardWorth(const game::battleCardClass& card, const fieldGlance& f, const fieldGlance::body* target);

// A card that brings draw or energy and costs the player's side nothing: played before the
// others, so that what it brings can be spent.
bool playFirst(const game::battleCardClass& card, const fieldGlance& f, const fieldGlance::body* target);

// What playing `card` on `target` takes off the enemy boss (hit points and armour).
int dealtToBoss(const game::battleCardClass& card, const fieldGlance& f, const fieldGlance::body* target);

// Card kinds a deck needs in balance: damage, defence (armour, healing, walls), engine (draw,
// energy, buffs) and minions.
enum class cardRole { damage, defence, engine, minion, none };
cardRole roleOf(const game::battleCardClass& card);

// Worth per energy of a card on the typical field of `row` (its best target), for rewards,
// shops, copies, deletions and fusions.
double offerWorth(const game::battleCardClass& card, int row);
// The energy a card's offer worth is priced by: its cost, and at least 1.
double offerCost(const game::battleCardClass& card);

// How much the run deck wants one more card of `card`'s role: positive when that role is short
// of its share of the deck, negative when it has more than its share.
double deckWants(const game::battleCardClass& card, int row);

}  // namespace runsim
