// actionControl: the card and pile keywords (draw, discard, remove, create, copy, search,
// spell damage and card energy).
#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/battle/actionControl.h"
#include "game/battle/actionStaticFunction.h"
#include "game/battle/battleDataRecord.h"
#include "game/battle/battleMath.h"
#include "game/battle/battlefieldControl.h"
#include "game/battle/bossIconUI.h"
#include "game/battle/cardPiles.h"
#include "game/battle/monsterControl.h"
#include "game/battle/monsterIconUI.h"
#include "game/battle/passiveControl.h"
#include "game/data/battleCardClass.h"
#include "game/data/levelProgress.h"
#include "game/data/loadJson.h"
#include "game/data/player.h"
#include "game/data/rowLookup.h"
#include "game/data/textHelper.h"

namespace game {

namespace {

using card = cardPiles::card;

int32_t num(std::string_view text) { return textHelper::toInt(text); }

bool isSpell(const battleCardClass& c) { return c.card.type == "法术"; }
bool isMinionCard(const battleCardClass& c) { return c.card.type == "随从"; }

// The card of the record the action runs with (a played spell's), or none.
card recordCard(int32_t index) {
    // A missing record and a record without a card both come back as null, so callers need one
    // test only.
    const battleData* r = battleDataRecord::find(index);
    return r ? r->bCard : nullptr;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty pattern would match at every position and the loop would never finish.
    if (from.empty()) return;
    // The search resumes behind the inserted text, so a replacement that contains the pattern is
    // not replaced again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Lends each passive of a card row's "，"-list to `m` for the battle.
void lendPassives(monsterIconUI* m, const cardInformation& row) {
    // Does nothing for a unit that no longer exists or has no passiveControl, so callers can pass
    // a leader unchecked.
    passiveControl* passives = monsterIconUI::exists(m) ? m->passives() : nullptr;
    if (!passives || row.passive.empty()) return;
    for (const std::string& name : textHelper::splitList(row.passive))
        if (!name.empty()) passives->addTempPassive(name);
}

// A spell made temporary: its fate becomes "临时" and its description says so, either by
// dropping "【消耗】" and appending "【临时】" (`dropConsumeMark`), or by reading a consumed
// spell's "消耗" as "临时" and appending "【临时】" to any other.
void makeSpellTemporary(battleCardClass& c, bool dropConsumeMark) {
    std::string des = c.card.des.str();
    if (dropConsumeMark) {
        replaceAll(des, "【消耗】", "");
        des += "【临时】";
    } else if (c.magic.afterDiscard.InBattle() == "消耗") {
        // Replaces each "消耗" in the text, whether or not it stands in brackets: "【消耗】" becomes
        // "【临时】" without a second mark being appended.
        replaceAll(des, "消耗", "临时");
    } else {
        des += "【临时】";
    }
    c.card.des = des;
    // Set last, because the branch above still reads the old fate to choose the wording.
    c.magic.afterDiscard.setInBattle("临时");
}

// A minion card made a summon: `mark` appended, its body dies as a summon.
void makeMinionSummoned(battleCardClass& c, std::string_view mark) {
    c.card.des = c.card.des.str() + std::string(mark);
    if (c.monster) c.monster->dieState.setInBattle("召唤物");
}

}  // namespace

// --- Draw and discard -----------------------------------------------------------------------

void actionControl::drawCard(int32_t, monsterIconUI* target, const paramList& p) {
    if (!target || target->haveBuff("无法抽牌")) return;
    cardPiles::draw(target->playerTeam(), num(p[0]));
}

// Discards random cards from the target's hand one at a time. A count of 5 against a hand of 3
// discards 3 and stops.
void actionControl::dropCard(int32_t, monsterIconUI* target, const paramList& p) {
    if (!target) return;
    const bool side = target->playerTeam();
    for (int32_t n = num(p[0]); n > 0; --n) {
        // The hand is read afresh on each pass, since the previous pass took a card out of it.
        std::vector<card> cards = cardPiles::hand(side);
        if (cards.empty()) break;
        card c = cards[cardPiles::pick(cards.size())];
        // The card enters the discard pile only if it really left the hand, so it cannot end up in
        // both.
        if (cardPiles::takeFromHand(side, c.get())) cardPiles::dropPile(side).push_back(c);
    }
    cardPiles::relayHand(side);
}

// Moves the hero's whole discard pile behind the cards already in the draw pile, keeping its
// order; no shuffle happens here. The swap leaves the discard pile empty.
void actionControl::dropToDraw(int32_t, monsterIconUI*, const paramList&) {
    dealer::pile& from = dealer::heroDropDeck;
    dealer::pile moved;
    moved.swap(from);
    dealer::heroDrawDeck.insert(dealer::heroDrawDeck.end(), moved.begin(), moved.end());
}

// --- Cards that leave the battle --------------------------------------------------------------

void actionControl::removeCard(int32_t, monsterIconUI* target, const paramList& p) {
    if (!target) return;
    const bool side = target->playerTeam();
    const int32_t count = num(p[1]);
    if (p[0] == "手牌") {
        for (int32_t n = count; n > 0; --n) {
            std::vector<card> cards = cardPiles::hand(side);
            if (cards.empty()) break;
            cardPiles::takeFromHand(side, cards[cardPiles::pick(cards.size())].get());
        }
        cardPiles::relayHand(side);
        return;
    }
    dealer::pile* pile = cardPiles::namedPile(side, p[0]);
    if (!pile) return;
    // The empty test comes before each pick, so pick is not asked to choose from zero cards.
    for (int32_t n = count; n > 0 && !pile->empty(); --n)
        pile->erase(pile->begin() + static_cast<std::ptrdiff_t>(cardPiles::pick(pile->size())));
}

// Strips each "干扰" card from the target side's draw pile, discard pile and hand, then pays the
// acting unit for the number removed. The cards come from the target's side, but the healing or
// attack goes to self().
void actionControl::removeSpecificCard(int32_t, monsterIconUI* target, const paramList& p) {
    monsterIconUI* actor = self();
    if (!actor || !target) return;
    const bool side = target->playerTeam();
    auto interferes = [](const card& c) { return c && c->card.word == "干扰"; };
    int32_t count = 0;
    for (dealer::pile* pile : {&cardPiles::drawPile(side), &cardPiles::dropPile(side)})
        for (size_t i = pile->size(); i-- > 0;)
            if (interferes((*pile)[i])) {
                pile->erase(pile->begin() + static_cast<std::ptrdiff_t>(i));
                ++count;
            }
    // Works on a copy of the hand, so taking cards out does not disturb the loop; only those
    // actually taken are counted.
    std::vector<card> cards = cardPiles::hand(side);
    for (size_t i = cards.size(); i-- > 0;)
        if (interferes(cards[i]) && cardPiles::takeFromHand(side, cards[i].get())) ++count;
    cardPiles::relayHand(side);

    // Three cards removed with p[1] of "2" give an amount of 6.
    const int32_t amount = battleMath::mul(count, num(p[1]));
    if (p[0] == "回血") actionStaticFunction::restoreHP(actor, amount);
    else if (p[0] == "加攻击") actionStaticFunction::changeAttr(*actor->character, "攻击", "被动", amount);
}

// --- New cards --------------------------------------------------------------------------------

void actionControl::addCard(int32_t, monsterIconUI* target, const paramList& p) {
    if (!target) return;
    std::optional<cardInformation> row = findRow(loadJson::cardAll.allCard, p[0]);
    if (!row) {
        engine::Log::warnOnce("获得卡牌:" + std::string(p[0]), "battle: \"获得卡牌\" names no card row \"" + std::string(p[0]) + "\"");
        return;
    }
    const bool side = target->playerTeam();
    for (int32_t n = num(p[1]); n > 0; --n) {
        // Each pass builds its own object, so later changes to one copy do not reach the others.
        auto c = std::make_shared<battleCardClass>();
        c->initialize(*row, cardPiles::leaderRecord(side));
        // Once the pile refuses a card, the remaining copies are not tried.
        if (!cardPiles::put(side, p[2], c)) break;
    }
    // The row's passives are lent once per action, not once per copy.
    lendPassives(target, *row);
}

// Draws one row at random from the pool for p[2], filtered by quality p[0] and type p[1], and
// gives it to the player's hand. The target is ignored: the card and its passives go to the hero's
// side.
void actionControl::addRandomCard(int32_t, monsterIconUI*, const paramList& p) {
    std::vector<cardInformation> pool = cardPiles::cardPool(p[2], "其他职业");
    std::erase_if(pool, [&](const cardInformation& row) {
        // "不限" switches off its own filter only: "不限" with "法术" keeps spells of every quality.
        return (p[0] != "不限" && row.quality != p[0]) || (p[1] != "不限" && row.type != p[1]);
    });
    if (pool.empty()) {
        engine::Log::warnOnce("获得随机牌:" + std::string(p[0]) + std::string(p[1]) + std::string(p[2]),
                              "battle: \"获得随机牌\" finds no card for " + std::string(p[0]) + "，" + std::string(p[1]) +
                                  "，" + std::string(p[2]));
        return;
    }
    const cardInformation& row = pool[cardPiles::pick(pool.size())];
    auto c = std::make_shared<battleCardClass>();
    c->initialize(row, cardPiles::leaderRecord(true));
    // The temporary marks are set before the card enters the hand, so it arrives with its final
    // text and fate.
    if (p[3] == "true") {
        if (isSpell(*c)) makeSpellTemporary(*c, true);
        else if (isMinionCard(*c)) makeMinionSummoned(*c, "【召唤物】");
    }
    cardPiles::toHand(true, c);
    lendPassives(battlefieldControl::hero(), row);
}

// Copies random cards from the target's side into a pile of the acting unit's side, so the two
// sides can differ. The source is p[1] and the destination p[2]; an unknown source name leaves the
// pool empty and nothing is copied.
void actionControl::copyCard(int32_t index, monsterIconUI* target, const paramList& p) {
    monsterIconUI* actor = self();
    if (!actor || !target) return;
    const bool from = target->playerTeam();
    std::vector<card> pool;
    if (p[1] == "手牌") pool = cardPiles::hand(from);
    else if (p[1] == "抽牌堆") pool = cardPiles::drawPile(from);
    else if (p[1] == "牌组") pool = cardPiles::runDeck(from);
    std::erase_if(pool, [](const card& c) { return !c; });
    // Cards related by name to the one being played are dropped from the pool, so the action does
    // not copy its own card. The test is containment, not equality, and it is skipped when the
    // record has no card or the card has no name.
    if (card own = recordCard(index); own && !own->card.name.empty())
        std::erase_if(pool, [&](const card& c) { return textHelper::contains(c->card.name, own->card.name); });

    const bool to = actor->playerTeam();
    for (int32_t n = num(p[0]); n > 0 && !pool.empty(); --n) {
        // The pool is not reduced after a pick, so one card can be copied more than once in the
        // same action.
        auto copy = std::make_shared<battleCardClass>(*pool[cardPiles::pick(pool.size())]);
        // Ownership is switched to the receiving side before the copy is put into a pile there.
        cardPiles::giveTo(*copy, to);
        if (p[3] == "true") {
            if (isSpell(*copy)) makeSpellTemporary(*copy, false);
            else if (isMinionCard(*copy)) makeMinionSummoned(*copy, "【临时】");
        }
        if (!cardPiles::put(to, p[2], copy)) break;
    }
}

void actionControl::copySelf(int32_t index, monsterIconUI*, const paramList& p) {
    monsterIconUI* actor = self();
    card own = recordCard(index);
    if (!actor || !own) return;
    auto copy = std::make_shared<battleCardClass>(*own);
    // A card that is already temporary does not copy itself, which ends the chain: the "临时" copy
    // made below creates no further one when it is played.
    if (copy->magic.afterDiscard.InBattle() == "临时") return;
    if (p[0] == "临时") {
        makeSpellTemporary(*copy, false);
    } else if (!p[0].empty()) {
        // Another non-empty word becomes the copy's fate as it stands, and the description is left
        // alone.
        copy->magic.afterDiscard.setInBattle(std::string(p[0]));
    }
    if (!p[2].empty()) {
        auto& energy = copy->cardEnergy;
        energy.setPassive(battleMath::add(energy.Passive(), num(p[2])));
        // Costs are stored as negative numbers, so the result is capped at 0, meaning free. A
        // basic of -3 with no passive and p[2] of "1" gives -2; p[2] of "5" would give 2 and
        // becomes 0.
        energy.setCurrent(std::min(battleMath::add(energy.Basic(), energy.Passive()), 0));
    }
    const bool to = actor->playerTeam();
    cardPiles::giveTo(*copy, to);
    cardPiles::put(to, p[1], copy);
}

// --- Cards between piles ----------------------------------------------------------------------

void actionControl::findDrawCard(int32_t index, monsterIconUI* target, const paramList& p) {
    monsterIconUI* actor = self();
    if (!actor || !target) return;
    const bool from = target->playerTeam();
    dealer::pile* pile = cardPiles::namedPile(from, p[1]);
    if (!pile) return;
    std::vector<card> candidates;
    // When the discard pile is searched, the card being played is left out, so it cannot fetch
    // itself back.
    card own = p[1] == "弃牌堆" ? recordCard(index) : nullptr;
    for (const card& c : *pile) {
        if (!c || (own && c == own)) continue;
        bool fits = false;
        if (p[0] == "消耗") fits = isSpell(*c) && c->magic.afterDiscard.InBattle() == "消耗";
        else if (p[0] == "随机") fits = true;
        else if (p[0] == "冲锋随从") fits = isMinionCard(*c) && c->monster && c->monster->charge.InBattle();
        if (fits) candidates.push_back(c);
    }
    if (candidates.empty()) return;
    card c = candidates[cardPiles::pick(candidates.size())];
    // Taken out of the pile first, then given to its new side, then put in hand, so that it is not
    // in two places at once.
    cardPiles::takeFrom(*pile, c.get());
    const bool to = actor->playerTeam();
    cardPiles::giveTo(*c, to);
    cardPiles::toHand(to, c);
}

void actionControl::retrieveConsumeCard(int32_t, monsterIconUI*, const paramList& p) {
    dealer::pile& consumed = dealer::heroConsumeDeck;
    // Capped at the pile's size, so each pick below has at least one card left: asking for 5 out
    // of 3 moves 3.
    const int32_t n = std::min<int32_t>(num(p[0]), static_cast<int32_t>(consumed.size()));
    for (int32_t i = 0; i < n; ++i) {
        auto at = consumed.begin() + static_cast<std::ptrdiff_t>(cardPiles::pick(consumed.size()));
        card c = *at;
        consumed.erase(at);
        // Returned cards go to the end of the draw pile, in the random order they were picked.
        dealer::heroDrawDeck.push_back(c);
    }
}

void actionControl::copyConsumeCard(int32_t, monsterIconUI*, const paramList&) {
    monsterIconUI* actor = self();
    if (!actor) return;
    const bool side = actor->playerTeam();
    // The deck is walked on a snapshot: the draw pile and the deck may share their cards.
    const std::vector<card> deck = cardPiles::runDeck(side);
    for (const card& c : deck)
        if (c && isSpell(*c) && c->magic.afterDiscard.InBattle() == "消耗")
            cardPiles::drawPile(side).push_back(std::make_shared<battleCardClass>(*c));
}

// --- Spell damage and card energy -------------------------------------------------------------

void actionControl::cardAddDamage(int32_t index, monsterIconUI*, const paramList& p) {
    monsterIconUI* actor = self();
    if (!actor) return;
    const bool side = actor->playerTeam();
    std::vector<card> cards;
    if (p[0] == "自身") {
        if (card own = recordCard(index)) cards.push_back(own);
    } else if (p[0] == "手牌") {
        cards = cardPiles::hand(side);
    } else {
        auto named = [&](const dealer::pile& pile) {
            for (const card& c : pile)
                if (c && c->card.name == p[0]) cards.push_back(c);
        };
        named(cardPiles::hand(side));
        named(cardPiles::drawPile(side));
        named(cardPiles::dropPile(side));
        // heroReturnCard belongs to the player, so it is searched for that side only.
        if (side) named(dealer::heroReturnCard);
    }
    const int32_t amount = num(p[1]);
    for (const card& c : cards) {
        if (!c) continue;
        auto& damage = c->magic.cardDamage;
        // "当前" and "被动" are separate parts of the damage value; any other word leaves the card as
        // it is.
        if (p[2] == "当前") damage.setCurrent(battleMath::add(damage.Current(), amount));
        else if (p[2] == "被动") damage.setPassive(battleMath::add(damage.Passive(), amount));
    }
}

// Changes the energy cost of cards on the target's side in three steps: collect by p[0], choose
// one or all by p[1], then apply p[2] to the part named by p[3]. Costs are negative, so a positive
// change makes a card cheaper.
void actionControl::changeCardEnergy(int32_t index, monsterIconUI* target, const paramList& p) {
    if (!target) return;
    const bool side = target->playerTeam();
    const bool randomPrice = p[2] == "n";
    // A random price counts as a change of 0 here, which keeps the filter below from dropping
    // cards that are already free.
    const int32_t change = randomPrice ? 0 : num(p[2]);

    std::vector<card> cards;
    if (p[0] == "手牌") {
        cards = cardPiles::hand(side);
    } else if (p[0] == "牌组") {
        cards = cardPiles::hand(side);
        for (const dealer::pile* pile : {&cardPiles::drawPile(side), &cardPiles::dropPile(side), &cardPiles::fieldPile(side)})
            cards.insert(cards.end(), pile->begin(), pile->end());
        if (side) cards.insert(cards.end(), dealer::heroReturnCard.begin(), dealer::heroReturnCard.end());
    } else if (p[0] == "自身") {
        if (target->isLeader()) {
            if (card own = recordCard(index)) cards.push_back(own);
        } else {
            for (const card& c : cardPiles::fieldPile(side))
                if (c && c->monster == target->character) {
                    cards.push_back(c);
                    break;
                }
        }
    }
    // When a change makes cards cheaper, free ones are dropped first so that "一张" is not wasted on
    // them. With a change of 1 and costs of -2 and 0, only the -2 card can be picked.
    std::erase_if(cards, [&](const card& c) { return !c || (change > 0 && c->cardEnergy.Current() >= 0); });

    std::vector<card> chosen;
    if (p[1] == "一张") {
        if (!cards.empty()) chosen.push_back(cards[cardPiles::pick(cards.size())]);
    } else if (p[1] == "全部") {
        chosen = cards;
    }
    for (const card& c : chosen) {
        auto& energy = c->cardEnergy;
        if (p[3] == "被动") {
            energy.setPassive(battleMath::add(energy.Passive(), change));
        } else if (p[3] == "当前") {
            if (randomPrice) energy.setCurrent(engine::Random::game().range(-2, 1));
            else energy.setCurrent(battleMath::add(energy.Current(), change));
        }
        // No current cost stays above 0: -1 raised by 3 gives 2, which is set back to 0.
        if (energy.Current() > 0) energy.setCurrent(0);
    }
    // The player's hand is checked again only after all costs are final.
    if (side) cardPiles::checkHeroHand();
}

// Counts the acting side's units that hold the feature p[0], leader included, then draws that many
// cards or gains that much energy. A leader and two minions with "嘲讽" give 3.
void actionControl::drawAccordingToFeature(int32_t, monsterIconUI*, const paramList& p) {
    monsterIconUI* actor = self();
    if (!actor) return;
    const bool side = actor->playerTeam();
    // Reads the in-battle value, so features granted during the fight by getFeature count as well.
    // An unknown word matches nobody and the count stays 0.
    auto has = [&](const characterClass& c) {
        if (p[0] == "嘲讽") return c.taunt.InBattle();
        if (p[0] == "猎头") return c.huntBoss.InBattle();
        if (p[0] == "冲锋") return c.charge.InBattle();
        if (p[0] == "魔免") return c.immune.InBattle();
        if (p[0] == "碾压") return c.crush.InBattle();
        if (p[0] == "横扫") return c.swipe.InBattle();
        return false;
    };
    std::vector<monsterIconUI*> members;
    if (monsterIconUI* leader = battlefieldControl::leaderOf(side)) members.push_back(leader);
    for (monsterIconUI* m : monsterControl::minions(side)) members.push_back(m);
    int32_t count = 0;
    for (monsterIconUI* m : members)
        if (m->character && has(*m->character)) ++count;

    if (p[1] == "抽牌") {
        // The same "无法抽牌" block as in drawCard applies, but it is tested on the acting unit, not
        // on a target.
        if (!actor->haveBuff("无法抽牌")) cardPiles::draw(side, count);
    } else if (p[1] == "充能") {
        auto* field = battlefieldControl::instance.get();
        bossIconUI* panel = field ? (side ? field->heroHead.get() : field->bossHead.get()) : nullptr;
        actionStaticFunction::changeMP(panel, count);
    }
}

}  // namespace game
