// The rules of the reward, copy and deletion steps that need no screen.
#include <algorithm>

#include "engine/core/Log.h"
#include "game/adventure/chooseAward.h"
#include "game/adventure/copyCard.h"
#include "game/adventure/deleteCard.h"
#include "game/data/levelProgress.h"
#include "game/data/loadJson.h"
#include "game/data/player.h"

namespace game {

// Returns the tip at the stored index and moves the index on, so successive calls walk the list in
// order and wrap. With three tips, index 2 returns the third and stores 0. An empty list gives no
// tip and leaves the index alone.
std::optional<std::string> chooseAward::nextSuggestion() {
    auto& list = levelProgress::suggestList;
    if (list.empty()) return std::nullopt;
    int& index = levelProgress::suggestIndex;
    // A stored index past the list starts the cycle again.
    if (index < 0 || static_cast<size_t>(index) >= list.size()) index = 0;
    std::string tip = list[static_cast<size_t>(index)].content.str();
    index += 1;
    if (static_cast<size_t>(index) >= list.size()) index = 0;
    return tip;
}

// Turns each offered build into the next level the player can take, in place, and tells whether
// canTakeBuild accepts at least one entry. Builds not held yet stay as offered.
bool chooseAward::rewriteBuildOffer(std::vector<professionPassiveInformation>& offer) {
    bool anyTakeable = false;
    for (auto& entry : offer) {
        int held = 0;
        // A build may be held in several entries, so the highest level counts: levels 1 and 2
        // together lead to an offer of level 3.
        for (const auto& pp : player::professionPassiveList)
            if (pp.build == entry.build.str()) held = std::max(held, static_cast<int>(pp.level));
        if (held > 0) {
            std::optional<professionPassiveInformation> next;
            if (held < 3) {
                for (const auto& row : loadJson::professionPassiveAll.allProfessionPassive) {
                    if (row.profession == entry.profession.str() && row.build == entry.build.str() &&
                        row.level == held + 1) {
                        next = row;
                        break;
                    }
                }
                if (!next)
                    engine::Log::warn("build \"" + entry.build.str() + "\" has no level " + std::to_string(held + 1) +
                                      " row: offered as full");
            }
            if (next) {
                entry = *next;
            } else {
                // Marks the entry as full with a level of at least 4, above the three that can be
                // taken. Held 3 gives 4, and held 1 with no level 2 row also gives 4.
                entry.level = std::max(held + 1, 4);
                entry.des = "该流派已满级";
            }
        }
        if (canTakeBuild(entry)) anyTakeable = true;
    }
    return anyTakeable;
}

int deleteCard::priceOf(const awardAfterBattleClass& step) { return std::max(0, step.deleteCardPrice); }

// Only takes the payment; removing the card is left to removeFromDeck. With 50 gold, a price of 30
// and a growth of 10, 20 gold remain and the next deletion costs 40. Too little gold changes
// nothing.
bool deleteCard::chargeDeletion(awardAfterBattleClass& step) {
    int price = priceOf(step);
    if (player::gold < price) return false;
    player::gold -= price;
    int grow = loadJson::paramInt("删牌价格增长").value_or(0);
    step.deleteCardPrice = std::max(0, price + grow);
    return true;
}

std::string deleteCard::noticeText(int price, int gold) {
    auto number = [](int n) { return "<color=#FFFF00><b>" + std::to_string(n) + "</b></color>"; };
    return "消耗" + number(price) + "金钱删除一张牌（剩余" + number(gold) + "金钱）";
}

// Matches the card object itself, not its contents, so of two identical cards only the given one
// goes. A null card is refused even if the deck held a null entry.
bool deleteCard::removeFromDeck(const std::shared_ptr<battleCardClass>& card) {
    auto& deck = player::deck;
    auto it = std::find(deck.begin(), deck.end(), card);
    if (!card || it == deck.end()) return false;
    deck.erase(it);
    return true;
}

// The deck gets its own object, so removeFromDeck can later tell the copy from the original.
std::shared_ptr<battleCardClass> copyCard::copyIntoDeck(const battleCardClass& card) {
    auto copy = std::make_shared<battleCardClass>(card);
    player::deck.push_back(copy);
    return copy;
}

}  // namespace game
