/*
 * Gives the card actions one way to reach either side's cards, choosing the hero's or the boss's
 * store by `playerSide`. No state is kept here: piles are the dealer's own, handed out by
 * reference, so a change to one changes the battle, while a hand comes back as a separate list.
 * `toHand` adds a card and re-lays the hand; `takeFromHand` leaves the re-laying to a later
 * `relayHand`. `playMinionCard` goes further and starts a real play.
 */
#include "game/battle/cardPiles.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/battle/cardDrag.h"
#include "game/battle/cardInHand.h"
#include "game/battle/damageTextUI.h"
#include "game/battle/enemyBossControl.h"
#include "game/battle/handField.h"
#include "game/battle/monsterControl.h"
#include "game/battle/monsterField.h"
#include "game/battle/monsterIconUI.h"
#include "game/data/battleCardClass.h"
#include "game/data/levelProgress.h"
#include "game/data/loadJson.h"
#include "game/data/player.h"
#include "game/data/unlockProgress.h"

namespace game {

dealer::pile& cardPiles::drawPile(bool playerSide) { return dealer::drawDeck(playerSide); }
dealer::pile& cardPiles::dropPile(bool playerSide) { return dealer::dropDeck(playerSide); }
dealer::pile& cardPiles::fieldPile(bool playerSide) { return dealer::monsterDeck(playerSide); }

dealer::pile* cardPiles::namedPile(bool playerSide, std::string_view word) {
    if (word == "抽牌堆") return &drawPile(playerSide);
    if (word == "弃牌堆") return &dropPile(playerSide);
    return nullptr;
}

std::vector<cardPiles::card>& cardPiles::runDeck(bool playerSide) {
    return playerSide ? player::deck : levelProgress::bossDeck;
}

std::shared_ptr<characterClass> cardPiles::leaderRecord(bool playerSide) {
    return playerSide ? player::playerCharacter : levelProgress::bossCharacter;
}

std::vector<cardPiles::card> cardPiles::hand(bool playerSide) {
    handField* h = handField::of(playerSide);
    return h ? h->cards() : std::vector<card>{};
}

void cardPiles::toHand(bool playerSide, const card& c) {
    handField* h = handField::of(playerSide);
    // A null card, or a side without a hand, changes nothing.
    if (!h || !c) return;
    h->addCard(c);
    h->adjustPosition();
    if (playerSide) dealer::checkHeroHandCard();
}

bool cardPiles::takeFromHand(bool playerSide, const battleCardClass* c) {
    handField* h = handField::of(playerSide);
    cardInHand* view = h ? h->viewOf(c) : nullptr;
    if (!view) return false;
    h->removeCard(view, true);
    return true;
}

void cardPiles::relayHand(bool playerSide) {
    if (handField* h = handField::of(playerSide)) h->adjustPosition();
}

void cardPiles::draw(bool playerSide, int32_t n) {
    if (handField* h = handField::of(playerSide)) h->drawCard(n);
}

void cardPiles::checkHeroHand() { dealer::checkHeroHandCard(); }

// True means that the word was known. For "手牌" it is returned even when `toHand` finds no hand and
// adds nothing.
bool cardPiles::put(bool playerSide, std::string_view word, const card& c) {
    if (word == "手牌") {
        toHand(playerSide, c);
        return true;
    }
    dealer::pile* pile = namedPile(playerSide, word);
    if (!pile) return false;
    pile->push_back(c);
    return true;
}

bool cardPiles::takeFrom(dealer::pile& pile, const battleCardClass* c) {
    // Addresses are compared, so another copy of the same card is no match, and at most one entry
    // is erased.
    auto at = std::find_if(pile.begin(), pile.end(), [c](const card& k) { return k.get() == c; });
    if (at == pile.end()) return false;
    pile.erase(at);
    return true;
}

void cardPiles::giveTo(battleCardClass& c, bool playerSide) {
    c.owner = leaderRecord(playerSide);
    // A spell has no minion body, so only its owner changes.
    if (c.monster) c.monster->playerTeam = playerSide;
}

namespace {

// The professions whose cards stand in no run pool of the whole table.
bool outsidePools(std::string_view profession) {
    for (std::string_view w : {"初始", "敌人", "敌人初始", "废弃", "干扰", "临时", "勇者专属"})
        if (profession == w) return true;
    return false;
}

// The card's profession is unlocked in the profile at a level that offers the card; a
// profession without an entry counts as locked.
bool unlockedForCard(const cardInformation& row) {
    const auto& usage = unlockProgress::professionUsageList;
    auto entry = std::find_if(usage.begin(), usage.end(), [&](const professionUsage& u) { return u.name == row.profession; });
    // A row with `unlock` 3 is offered from profession level 3 on, not at level 2.
    return entry != usage.end() && entry->unlock && entry->level >= row.unlock;
}

}  // namespace

std::vector<cardInformation> cardPiles::cardPool(std::string_view word, std::string_view wholeTable) {
    // These two words are answered before `wholeTable` is looked at, with copies of the award
    // lists and without the unlock test below.
    if (word == "本职业") return levelProgress::cardAwardListP1;
    if (word == "通用") return levelProgress::cardAwardListU;
    std::vector<cardInformation> out;
    // The caller admits a single whole-table word: asking for "全职业" while `wholeTable` is "其他职业"
    // gives an empty list.
    if (word != wholeTable) return out;
    const bool others = word == "其他职业";
    const std::string own = player::profession1 ? player::profession1->name.str() : std::string();
    for (const cardInformation& row : loadJson::cardAll.allCard) {
        if (outsidePools(row.profession)) continue;
        if (others && (row.profession == own || row.profession == "通用")) continue;
        if (unlockedForCard(row)) out.push_back(row);
    }
    return out;
}

bool cardPiles::rowFull(bool playerSide) { return monsterControl::rowFull(playerSide); }

void cardPiles::fullRowMessage(bool playerSide) {
    if (!playerSide) return;
    if (engine::GameObject* at = engine::GameObject::find("shakeCamera"))
        damageTextUI::show(at, "场上随从位置已满", textColor::white);
}

monsterIconUI* cardPiles::place(const std::shared_ptr<characterClass>& character, engine::Vec3 from) {
    monsterControl* rows = monsterControl::instance.get();
    // Null when there is no row control or no character, so the caller must test the handle.
    return rows && character ? rows->summonMonster(character, from) : nullptr;
}

void cardPiles::playMinionCard(bool playerSide, const card& c) {
    handField* h = handField::of(playerSide);
    cardInHand* view = h ? h->viewOf(c.get()) : nullptr;
    monsterField* row = monsterControl::row(playerSide);
    // Nothing has been touched yet, so a card that has already left the hand, or a missing row,
    // ends the play without effect.
    if (!view || !row) return;
    if (!playerSide) {
        if (enemyBossControl* boss = enemyBossControl::instance.get()) boss->discard(view);
        return;
    }
    // The hand lets go of whatever it holds: the raised card drops, a dragged one stops.
    for (cardDrag* held : {dealer::currentUpCard.get(), dealer::currentDragCard.get()})
        if (held) {
            held->isDraging = false;
            held->pointerExit();
        }
    dealer::currentUpCard.reset();
    dealer::currentDragCard.reset();
    // The drag reads its card when it is raised, and a card played this way may never have been,
    // so it is set here.
    if (cardDrag* drag = view->getComponent<cardDrag>()) drag->bCard = c;
    const int32_t slot = row->getMonsterIndex(c->monster ? c->monster->sortOrder : 0);
    // Room is made again only when the slot differs from the one the row already has open.
    if (slot != row->tempIndex) {
        row->tempIndex = slot;
        row->makeRoom();
    }
    // The view leaves the hand before its flight starts, which moves it under the canvas root.
    h->discard(view);
    view->discardMonsterCard(slot);
}

size_t cardPiles::pick(size_t n) {
    // With n = 3 the result is 0, 1 or 2, a valid index into three entries. The bound passes
    // through int, so n must fit one.
    return static_cast<size_t>(engine::Random::game().range(0, static_cast<int>(n)));
}

}  // namespace game
