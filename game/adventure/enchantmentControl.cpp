#include "game/adventure/enchantmentControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/account/TAEventControl.h"
#include "game/adventure/getAward.h"
#include "game/adventure/randomEvent.h"
#include "game/adventure/shopLevel.h"
#include "game/adventure/stepViews.h"
#include "game/data/player.h"
#include "game/views/musicControl.h"

namespace game {

namespace {

const auto enchantmentMode = cardSelectType::enchantment;

void setActive(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->setActive(on);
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
    stepViews::clear(content.get());
    bagViews.clear();
    for (const auto& stone : player::enchantmentList)
        if (auto* view = stepViews::stoneView(ePrefab, content.get(), stone, enchantmentMode)) bagViews.push_back(view->ref());
}

void enchantmentControl::closeEnchantmentPanel() { setActive(enchantmentPanel, false); }

void enchantmentControl::openCardEnchantmentPanel(int etype) {
    const enchantmentInformation* picked = stepViews::stoneOf(selectedEnchantment);
    if (!picked) engine::Log::warn("enchanting: the card list was opened without a stone");
    openCardList(picked ? std::optional<enchantmentInformation>(*picked) : std::nullopt, etype);
}

void enchantmentControl::openCardList(const std::optional<enchantmentInformation>& s, int etype) {
    type = etype;
    stone = s;
    stepViews::clear(ceContent.get());
    canEnchantmentCardList.clear();
    selectedCard.reset();
    if (notice) notice->setText("请选择1张卡牌进行附魔：" + (stone ? stone->des.str() : std::string()));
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

bool enchantmentControl::applyToCard(const std::shared_ptr<battleCardClass>& card) {
    if (!listOpen || !card || !stone) return false;
    if (std::find(canEnchantmentCardList.begin(), canEnchantmentCardList.end(), card) == canEnchantmentCardList.end() ||
        !canTake(*card, *stone))
        return false;
    listOpen = false;
    const enchantmentInformation applied = *stone;
    applyStone(*card, applied);
    switch (type) {
        case 0: {
            // The bag entry goes by its position: two stones of one name are two entries.
            engine::GameObject* picked = stepViews::objectOf(selectedEnchantment);
            auto it = std::find_if(bagViews.begin(), bagViews.end(),
                                   [&](const engine::Ref<engine::GameObject>& v) { return picked && v.get() == picked; });
            if (it == bagViews.end()) {
                engine::Log::warn("enchanting: the applied stone is not in the bag view");
                break;
            }
            size_t at = static_cast<size_t>(it - bagViews.begin());
            if (at < player::enchantmentList.size())
                player::enchantmentList.erase(player::enchantmentList.begin() + static_cast<std::ptrdiff_t>(at));
            engine::GameObject::destroy(picked);
            bagViews.erase(it);
            break;
        }
        case 1:
            if (auto* g = getAward::instance.get()) g->finish(true);
            break;
        case 2:
            if (auto* shop = shopLevel::instance.get()) shop->sellItem();
            TAEventControl::buyEnchantment(applied.name.str(), card->card.name.str(),
                                           card->fuseCard ? card->fuseCard->name.str() : std::string());
            break;
        case 3:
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

void enchantmentControl::closeCardPanel() {
    listOpen = false;
    setActive(cardEnchantmentPanel, false);
}

void enchantmentControl::putInBag() {
    if (!listOpen || type != 1) return;
    listOpen = false;
    setActive(cardEnchantmentPanel, false);
    if (auto* g = getAward::instance.get()) g->finish(false);
}

void enchantmentControl::stoneToBag(const enchantmentInformation& stone) {
    player::enchantmentList.push_back(stone);
    setActive(redDot, true);
}

}  // namespace game
