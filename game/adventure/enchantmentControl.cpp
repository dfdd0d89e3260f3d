/*
 * Puts enchantment stones on deck cards and carries out what follows for the place the stone came
 * from. openCardList() stores the mode and stone and lists the cards that can take it;
 * applyToCard() changes the live card and then branches on `type`. A stone from the bag is also
 * written into the stored run by keepBagUse(). listOpen ties these together: opening the list sets
 * it, and a successful confirm or a close clears it, so one opening spends at most one stone. Bag
 * views and player::enchantmentList are matched by position.
 */
#include "game/adventure/enchantmentControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/ui/Text.h"
#include "game/account/TAEventControl.h"
#include "game/adventure/getAward.h"
#include "game/adventure/randomEvent.h"
#include "game/adventure/shopLevel.h"
#include "game/adventure/stepViews.h"
#include "game/data/loadGameData.h"
#include "game/data/player.h"
#include "game/data/saveGameData.h"
#include "game/views/musicControl.h"

namespace game {

namespace {

const auto enchantmentMode = cardSelectType::enchantment;

void setActive(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

// A card as saved, whoever holds it: the owner is linked again on every read.
std::string cardKey(const battleCardClass& card) {
    // Works on a copy so that the live card keeps its owner while the text leaves it out.
    battleCardClass copy(card);
    copy.owner.reset();
    return saveGameData::jsonOf(copy);
}

// Trying the remembered position first picks the right one among identical entries: with twins at
// 1 and 4, a preferred 4 gives 4. A position past the end falls back to the first match, here 1,
// and -1 means no match.
template <class List, class Match>
std::ptrdiff_t findNear(const List& list, size_t preferred, Match match) {
    if (preferred < list.size() && match(list[preferred])) return static_cast<std::ptrdiff_t>(preferred);
    for (size_t i = 0; i < list.size(); ++i)
        if (match(list[i])) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

}  // namespace

void enchantmentControl::awake() {
    instance = ref<enchantmentControl>();
    setActive(redDot, false);
}

void enchantmentControl::onDestroy() {
    if (instance.raw() == this) instance.reset();
}

void enchantmentControl::openEnchantmentPanel() {
    setActive(redDot, false);
    setActive(enchantmentPanel, true);
    // The views are rebuilt from the live bag on every opening, in bag order, because
    // applyToCard() turns a view's position into a bag position.
    stepViews::clear(content.get());
    bagViews.clear();
    for (const auto& stone : player::enchantmentList)
        if (auto* view = stepViews::stoneView(ePrefab, content.get(), stone, enchantmentMode)) bagViews.push_back(view->ref());
}

void enchantmentControl::closeEnchantmentPanel() { setActive(enchantmentPanel, false); }

void enchantmentControl::openCardEnchantmentPanel(int etype) {
    const enchantmentInformation* picked = stepViews::stoneOf(selectedEnchantment);
    if (!picked) engine::Log::warn("enchanting: the card list was opened without a stone");
    // Without a picked stone the list still opens, but empty, so cards listed for an earlier stone
    // do not stay on offer.
    openCardList(picked ? std::optional<enchantmentInformation>(*picked) : std::nullopt, etype);
}

void enchantmentControl::openCardList(const std::optional<enchantmentInformation>& s, int etype) {
    type = etype;
    // Held by value, so the view or slot the stone came from may go away while the list is open.
    stone = s;
    stepViews::clear(ceContent.get());
    canEnchantmentCardList.clear();
    // Drops the pick from the previous list; otherwise a confirm could act on a card that is not
    // shown now.
    selectedCard.reset();
    if (notice) notice->setText("请选择1张卡牌进行附魔：" + (stone ? stone->des.str() : std::string()));
    // The list shares the deck's own card objects, so a stone put on a listed card changes the
    // deck directly.
    if (stone) canEnchantmentCardList = eligibleCards(player::deck, *stone);
    for (const auto& c : canEnchantmentCardList) stepViews::cardView(cardPrefab, ceContent.get(), c, enchantmentMode);
    setActive(emptyNotice, canEnchantmentCardList.empty());
    // A stone reward must be able to end its step even when no card takes the stone.
    setActive(putInBagBtn, canEnchantmentCardList.empty() && type == 1);
    setActive(cardEnchantmentPanel, true);
    listOpen = true;
}

void enchantmentControl::enchantmentCard() {
    auto card = stepViews::cardOf(selectedCard);
    if (!card) {
        engine::Log::warn("enchanting: no card picked");
        return;
    }
    applyToCard(card);
}

// Membership is tested by object, not by content, and canTake() is asked again because the card
// may have changed since the list was drawn.
bool enchantmentControl::applyToCard(const std::shared_ptr<battleCardClass>& card) {
    if (!listOpen || !card || !stone) return false;
    if (std::find(canEnchantmentCardList.begin(), canEnchantmentCardList.end(), card) == canEnchantmentCardList.end() ||
        !canTake(*card, *stone))
        return false;
    // Cleared before any change is made, so a second confirm fails the first test and cannot apply
    // the stone twice.
    listOpen = false;
    // The follow-ups below call into other components, and this copy keeps the stone's values
    // whatever happens to the member meanwhile.
    const enchantmentInformation applied = *stone;
    // Must be taken before applyStone(), since the stored run still holds the card as it was. Only
    // the bag mode needs it.
    const std::string before = type == 0 ? cardKey(*card) : std::string();
    const auto deckAt = std::find(player::deck.begin(), player::deck.end(), card) - player::deck.begin();
    applyStone(*card, applied);
    switch (type) {
        case 0: {
            // The bag entry goes by its position: two stones of one name are two entries.
            engine::GameObject* picked = stepViews::objectOf(selectedEnchantment);
            // A missing pick must match nothing; without the test on `picked` it would equal any
            // view reference that is null.
            auto it = std::find_if(bagViews.begin(), bagViews.end(),
                                   [&](const engine::Ref<engine::GameObject>& v) { return picked && v.get() == picked; });
            if (it == bagViews.end()) {
                engine::Log::warn("enchanting: the applied stone is not in the bag view");
                break;
            }
            // Read before the iterator is invalidated by the erase below. The same number selects
            // the bag entry and tells keepBagUse() where to look first in the stored bag.
            size_t at = static_cast<size_t>(it - bagViews.begin());
            if (at < player::enchantmentList.size())
                player::enchantmentList.erase(player::enchantmentList.begin() + static_cast<std::ptrdiff_t>(at));
            engine::GameObject::destroy(picked);
            bagViews.erase(it);
            keepBagUse(static_cast<size_t>(deckAt), before, at, applied);
            break;
        }
        case 1:
            // The reward step ends with true here, and with false from putInBag(), where no card
            // took the stone.
            if (auto* g = getAward::instance.get()) g->finish(true);
            break;
        case 2:
            if (auto* shop = shopLevel::instance.get()) shop->sellItem();
            TAEventControl::buyEnchantment(applied.name.str(), card->card.name.str(),
                                           card->fuseCard ? card->fuseCard->name.str() : std::string());
            break;
        case 3:
            // The event's offer is used up: its controls are hidden and epStone is emptied, so the
            // stone now on the card is no longer held by the event.
            if (auto* ev = randomEvent::instance.get()) {
                setActive(ev->giveUpBtn, false);
                setActive(ev->awardBG, false);
                ev->awardShown = false;
                ev->ep.reset();
                ev->epStone.reset();
            }
            break;
        default: break;
    }
    setActive(cardEnchantmentPanel, false);
    musicControl::voice("其他-获得奖励3");
    return true;
}

// Loads the stored run into its own record, finds the card by its text from before the stone and
// the bag entry by the stone's text, repeats the change there and writes the record back. The live
// player data is neither read nor changed. Each failure returns false and leaves the work to the
// end of the step.
bool enchantmentControl::keepBagUse(size_t deckAt, const std::string& cardBefore, size_t bagAt,
                                    const enchantmentInformation& stone) {
    // Only the stone's own change joins the stored run: whatever else the open step changed
    // is kept when the step ends, so a step left half-way cannot be repeated for profit.
    if (saveGameData::holdRunFiles) return false;
    const auto file = engine::DataFolder::file(saveGameData::playerFile);
    // An empty path skips the read and is handled by the same text check as a failed one.
    auto read = file.empty() ? engine::FileRead{} : engine::readRegularFile(file);
    const std::string why = "the stone is stored when the step ends";
    if (!read.text) {
        engine::Log::warn("stone bag: the stored run cannot be read (" + read.why + "); " + why);
        return false;
    }
    player::fields stored;
    std::vector<std::string> problems;
    if (!loadGameData::readText(*read.text, stored, problems)) {
        engine::Log::warn("stone bag: the stored run does not read (" + problems.front() + "); " + why);
        return false;
    }
    // The position is only a hint, as the live deck may have shifted during this step. A card that
    // was changed in the step has a different text from the stored one and is not found.
    const auto cardAt = findNear(stored.deck, deckAt, [&](const std::shared_ptr<battleCardClass>& c) {
        return c && cardKey(*c) == cardBefore;
    });
    const std::string stoneText = saveGameData::jsonOf(stone);
    const auto stoneAt = findNear(stored.enchantmentList, bagAt, [&](const enchantmentInformation& e) {
        return saveGameData::jsonOf(e) == stoneText;
    });
    if (cardAt < 0 || stoneAt < 0) {
        engine::Log::info(std::string("stone bag: the ") + (cardAt < 0 ? "card" : "stone") +
                          " is not stored as it stands (it came or changed in this step); " + why);
        return false;
    }
    auto& target = stored.deck[static_cast<size_t>(cardAt)];
    target->owner = stored.playerCharacter;
    applyStone(*target, stone);
    stored.enchantmentList.erase(stored.enchantmentList.begin() + stoneAt);
    // The card's new stone and the shorter bag go out in one write, so no state between the two is
    // stored.
    if (!engine::writeFileAtomic(file, saveGameData::jsonOf(stored))) {
        engine::Log::warn("stone bag: the stored run cannot be written; " + why);
        return false;
    }
    return true;
}

void enchantmentControl::closeCardPanel() {
    // A confirm that arrives after closing is refused by this flag, although the stone and the
    // picked card stay set until the next list opens.
    listOpen = false;
    setActive(cardEnchantmentPanel, false);
}

void enchantmentControl::putInBag() {
    // Only the reward mode has a step to end this way. The stone is not pushed into the bag here;
    // getAward gets finish(false) instead.
    if (!listOpen || type != 1) return;
    listOpen = false;
    setActive(cardEnchantmentPanel, false);
    if (auto* g = getAward::instance.get()) g->finish(false);
}

void enchantmentControl::stoneToBag(const enchantmentInformation& stone) {
    // Appending keeps the positions of the stones already shown valid. The new one gets its view
    // when the panel is next opened, which also hides the red dot.
    player::enchantmentList.push_back(stone);
    setActive(redDot, true);
}

}  // namespace game
