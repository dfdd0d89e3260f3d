/*
 * Runs the shop step: shows four goods of the current step, takes gold for them and hands them
 * over. `setItem` reads the prices and then fills the slots, and both display and purchase find
 * their goods through `firstGoods` plus the slot number, so what is shown is what is bought. The
 * goods and the batch position live in the step `aClass`, while the sold flags belong to the
 * screen. Treasures, cards and attributes are charged in `buyItem`; a stone is only noted there
 * and charged later by `sellItem`.
 */
#include "game/adventure/shopLevel.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/adventure/attrInShopPrefab.h"
#include "game/adventure/enchantmentControl.h"
#include "game/adventure/stepCalls.h"
#include "game/adventure/stepViews.h"
#include "game/battle/actionStaticFunction.h"
#include "game/data/dataSeams.h"
#include "game/data/gameParam.h"
#include "game/data/loadJson.h"
#include "game/data/player.h"
#include "game/data/textHelper.h"
#include "game/views/musicControl.h"

namespace game {

namespace {

constexpr float goodsScale = 1.2f;
const auto plainMode = cardSelectType::none;

void setActive(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

void setText(engine::GameObject* obj, const std::string& text) {
    if (!obj) return;
    if (auto* t = obj->getComponent<engine::Text>()) t->setText(text);
}

}  // namespace

void shopLevel::awake() {
    instance = ref<shopLevel>();
    // The hook looks up `instance` at call time instead of capturing this object, so it does
    // nothing once the shop is gone.
    dataSeams::freshShopPrice = [] {
        if (instance) instance->freshTreasurePrice();
    };
}

void shopLevel::onDestroy() {
    // Only the published shop withdraws itself; if another one has taken over `instance`, its hook
    // must stay in place.
    if (instance.raw() == this) {
        instance.reset();
        dataSeams::freshShopPrice = nullptr;
    }
}

shopLevel::shopKind shopLevel::kind() const {
    const auto& t = aInfo.awardType;
    if (t == "宝物商店") return shopKind::treasure;
    if (t == "卡牌商店") return shopKind::card;
    if (t == "附魔商店") return shopKind::stone;
    if (t == "属性商店") return shopKind::attr;
    return shopKind::none;
}

int shopLevel::firstGoods() const { return aClass && aClass->goodsIndex == 4 ? 4 : 0; }

// Points into the lists owned by `aClass`, so the result must not be kept once the step changes.
// Any `param1` other than the two card kinds gives null, which `hasGoods` reads as empty slots.
const std::vector<enchantmentInformation>* shopLevel::stoneList() const {
    if (!aClass) return nullptr;
    if (aInfo.param1 == "法术") return &aClass->magicEInShopList;
    if (aInfo.param1 == "随从") return &aClass->monsterEInShopList;
    return nullptr;
}

// Must be true before a slot's goods are read, since the list may be shorter than eight. After a
// refresh slot 2 means entry 6, so the list needs at least seven entries. A card entry must also
// be non-null.
bool shopLevel::hasGoods(int index) const {
    if (!aClass || index < 0 || index > 3) return false;
    size_t at = static_cast<size_t>(firstGoods() + index);
    switch (kind()) {
        case shopKind::treasure: return at < aClass->treasureInShopList.size();
        case shopKind::card: return at < aClass->cardInShopList.size() && aClass->cardInShopList[at];
        case shopKind::stone: return stoneList() && at < stoneList()->size();
        case shopKind::attr: return at < aClass->attrInShopList.size();
        case shopKind::none: return false;
    }
    return false;
}

// Walks a table that pairs each price field with its parameter name, so a new price needs one more
// entry there. A missing parameter, or one whose text gives no number, ends as `noPrice`.
void shopLevel::getPrice() {
    struct entry {
        int shopLevel::*field;
        const char* name;
    };
    static const entry entries[] = {
        {&shopLevel::freshShopPrice, "商品刷新价格"}, {&shopLevel::enchantmentPrice1, "普通附魔价格"},
        {&shopLevel::enchantmentPrice2, "稀有附魔价格"}, {&shopLevel::attrPrice1, "普通属性价格"},
        {&shopLevel::attrPrice2, "稀有属性价格"},    {&shopLevel::cardPrice1, "稀有卡牌价格"},
        {&shopLevel::cardPrice2, "传说卡牌价格"},    {&shopLevel::treasurePrice, "宝物价格"},
    };
    for (const auto& e : entries) {
        std::optional<int> value;
        // A later row of the same name overwrites an earlier one.
        for (const auto& row : loadJson::paramAll.allParam)
            if (row.name == e.name) value = textHelper::toInt(row.value.str());
        if (!value) {
            engine::Log::warnOnce(std::string("shop.price.") + e.name,
                                  std::string("shop: no parameter \"") + e.name + "\"; its goods cannot be bought");
            this->*e.field = noPrice;
            continue;
        }
        int price = *value;
        // The refresh price is the one exception to the discount; the field pointer identifies it.
        if (e.field != &shopLevel::freshShopPrice) price = textHelper::percent(price, gameParam::discount);
        // Clamping at 0 also keeps a negative parameter from being mistaken for `noPrice`, which
        // is -1.
        this->*e.field = std::max(0, price);
    }
}

// `noPrice` and 0 mean different things: the first blocks the purchase, while 0, the result for a
// quality not listed here, is a valid price that any non-negative gold covers.
int shopLevel::priceOfSlot(int index) const {
    if (!hasGoods(index)) return noPrice;
    size_t at = static_cast<size_t>(firstGoods() + index);
    switch (kind()) {
        case shopKind::treasure: return treasurePrice;
        case shopKind::card: {
            const auto& q = aClass->cardInShopList[at]->card.quality;
            if (q == "稀有") return cardPrice1;
            if (q == "传说") return cardPrice2;
            return 0;
        }
        case shopKind::stone: {
            const auto& q = (*stoneList())[at].quality;
            if (q == "普通") return enchantmentPrice1;
            if (q == "稀有") return enchantmentPrice2;
            return 0;
        }
        case shopKind::attr: {
            const auto& q = aClass->attrInShopList[at].quality;
            if (q == "普通") return attrPrice1;
            if (q == "稀有") return attrPrice2;
            return 0;
        }
        case shopKind::none: break;
    }
    return noPrice;
}

engine::GameObject* shopLevel::soldMark(int slot) const {
    if (slot < 0 || slot > 3) return nullptr;
    return afterBuyList[static_cast<size_t>(slot)].get();
}

// Sets the flag and the mark together so they cannot drift apart. `slot` must be 0 to 3, because
// the flag is written without a check; a missing mark is tolerated.
void shopLevel::showSold(int slot, bool on) {
    sold[static_cast<size_t>(slot)] = on;
    if (auto* mark = soldMark(slot)) mark->setActive(on);
}

void shopLevel::writeLabel(int slot, int price) {
    auto* mark = soldMark(slot);
    if (!mark || !mark->parent()) return;
    setText(mark->parent()->findChild("Text"), price == noPrice ? std::string() : std::to_string(price));
}

void shopLevel::setItem(const std::shared_ptr<awardAfterBattleClass>& a1, const awardInformation& a2) {
    // Prices come first, because the refresh row and the slot labels below are written from them.
    getPrice();
    // A null step is replaced by a fresh one, so the shop always has an object to read goods from.
    aClass = a1 ? a1 : std::make_shared<awardAfterBattleClass>();
    aInfo = a2;
    isOpen = true;
    freshUsed = false;
    itemSoldPrice = 0;
    itemSoldIndex = 0;
    // The refresh row, with its used mark hidden and its price.
    engine::GameObject* freshRow = freshAfterBuy ? freshAfterBuy->parent() : nullptr;
    // The mark is hidden but its parent row is shown or hidden separately; the treasure, attribute
    // and unknown kinds hide the row again below, as they have no refresh.
    setActive(freshAfterBuy, false);
    if (freshRow) {
        freshRow->setActive(freshShopPrice != noPrice);
        setText(freshRow->findChild("price"), freshShopPrice == noPrice ? std::string() : std::to_string(freshShopPrice));
    }
    // Index into `headList`; it stays -1 for an unknown kind, which leaves the shopkeeper's
    // picture as it was.
    int head = -1;
    switch (kind()) {
        case shopKind::treasure:
            if (freshRow) freshRow->setActive(false);
            if (title) title->setText("宝物商店");
            head = 0;
            break;
        case shopKind::card:
            if (title) title->setText("卡牌商店");
            head = 1;
            break;
        case shopKind::stone:
            if (title) title->setText(aInfo.param1 == "法术" ? "法术附魔商店" : aInfo.param1 == "随从" ? "随从附魔商店" : "附魔商店");
            head = 2;
            break;
        case shopKind::attr:
            if (freshRow) freshRow->setActive(false);
            if (title) title->setText("属性商店");
            head = 3;
            break;
        case shopKind::none:
            if (freshRow) freshRow->setActive(false);
            engine::Log::warn("shop: unknown shop kind \"" + aInfo.awardType.str() + "\"; nothing on sale");
            break;
    }
    if (head >= 0 && shopHead) shopHead->setSprite(headList[static_cast<size_t>(head)]);
    fillBatch();
}

void shopLevel::fillBatch() {
    // The old views are removed before new ones are made, otherwise a refresh would put the second
    // batch on top of the first.
    stepViews::clear(itemList.get());
    switch (kind()) {
        case shopKind::treasure: setTreasureShop(); break;
        case shopKind::card: setCardShop(); break;
        case shopKind::stone: setEnchantmentShop(); break;
        case shopKind::attr: setAttrShop(); break;
        case shopKind::none:
            // No goods are added for an unknown kind, so the views, marks and labels of the
            // previous shop must be cleared by hand.
            for (int i = 0; i < 4; ++i) {
                slotViews[static_cast<size_t>(i)].reset();
                showSold(i, false);
                writeLabel(i, noPrice);
            }
            break;
    }
}

// Brings one slot fully up to date, clearing its old view and sold state first. That is why a slot
// sold before a refresh can be bought again with its new goods. An empty slot keeps no view and
// gets a blank label.
void shopLevel::addGoodsView(int slot) {
    auto& view = slotViews[static_cast<size_t>(slot)];
    view.reset();
    showSold(slot, false);
    if (!hasGoods(slot)) {
        writeLabel(slot, noPrice);
        return;
    }
    size_t at = static_cast<size_t>(firstGoods() + slot);
    engine::GameObject* parent = itemList.get();
    engine::GameObject* obj = nullptr;
    switch (kind()) {
        case shopKind::treasure:
            obj = stepViews::treasureView(treasureShow, parent, aClass->treasureInShopList[at], plainMode, goodsScale);
            break;
        case shopKind::card:
            obj = stepViews::cardView(card, parent, aClass->cardInShopList[at], plainMode, goodsScale);
            break;
        case shopKind::stone:
            obj = stepViews::stoneView(enchantment, parent, (*stoneList())[at], plainMode, goodsScale);
            break;
        case shopKind::attr:
            if (attr && parent) {
                obj = attr(parent);
                if (auto* tile = obj ? obj->getComponent<attrInShopPrefab>() : nullptr) {
                    tile->aInfo = aClass->attrInShopList[at];
                    tile->show();
                }
                if (obj) obj->transform().setLocalScale(goodsScale);
            }
            break;
        case shopKind::none: break;
    }
    if (obj) {
        // The slots stand 360 apart around the centre: -540, -180, 180 and 540.
        obj->transform().setLocalPosition(slotX(slot), 0.f);
        view = obj->ref();
    }
    writeLabel(slot, priceOfSlot(slot));
}

void shopLevel::setTreasureShop() {
    for (int i = 0; i < 4; ++i) addGoodsView(i);
}
void shopLevel::setCardShop() {
    for (int i = 0; i < 4; ++i) addGoodsView(i);
}
void shopLevel::setEnchantmentShop() {
    for (int i = 0; i < 4; ++i) addGoodsView(i);
}
void shopLevel::setAttrShop() {
    for (int i = 0; i < 4; ++i) addGoodsView(i);
}

void shopLevel::freshShop() {
    if (!isOpen || freshUsed || freshShopPrice == noPrice) return;
    if (kind() != shopKind::card && kind() != shopKind::stone) return;
    if (player::gold < freshShopPrice) {
        stepCalls::showTip(freshAfterBuy.get(), "金钱不足", 1.5f);
        return;
    }
    player::gold -= freshShopPrice;
    freshUsed = true;
    setActive(freshAfterBuy, true);
    // Must be set before `fillBatch`, since `firstGoods` reads it to choose entries 4 to 7. It is
    // stored in the step, not in the screen.
    aClass->goodsIndex = 4;
    fillBatch();
    stepCalls::redrawHeader();
}

// The checks run from cheapest to last: shop open, valid and unsold slot, a real price, enough
// gold. Nothing has changed when any of them returns, and only the lack of gold is shown to the
// player.
void shopLevel::buyItem(int index) {
    if (!isOpen || index < 0 || index > 3 || sold[static_cast<size_t>(index)]) return;
    int price = priceOfSlot(index);
    if (price == noPrice) return;
    if (player::gold < price) {
        stepCalls::showTip(soldMark(index), "金钱不足", 1.5f);
        return;
    }
    size_t at = static_cast<size_t>(firstGoods() + index);
    switch (kind()) {
        case shopKind::treasure:
            player::gold -= price;
            // Marked as sold before the treasure takes effect, so its effects run with the slot
            // already closed.
            showSold(index, true);
            stepCalls::giveTreasure(aClass->treasureInShopList[at]);
            stepCalls::redrawHeader();
            musicControl::voice("其他-获得奖励2");
            break;
        case shopKind::card: {
            player::gold -= price;
            showSold(index, true);
            auto bought = aClass->cardInShopList[at];
            // The card gets its owner before it joins the deck, so no card bought here stands in
            // the deck without one.
            bought->owner = player::playerCharacter;
            player::deck.push_back(bought);
            stepCalls::redrawHeader();
            musicControl::voice("其他-获得奖励");
            break;
        }
        case shopKind::stone: {
            // No gold is taken and the slot is not marked yet. The price is stored so that
            // `sellItem` charges the amount checked above, even if the prices are read again in
            // between.
            itemSoldPrice = price;
            itemSoldIndex = index;
            auto* ec = enchantmentControl::instance.get();
            if (!ec) {
                engine::Log::warn("shop: no enchanting screen; the stone stays on sale");
                return;
            }
            // Hands the enchanting screen the view of this very slot along with the stone's data.
            ec->selectedEnchantment = stepViews::stoneViewOn(slotViews[static_cast<size_t>(index)].get());
            ec->openCardList((*stoneList())[at], 2);
            break;
        }
        case shopKind::attr: {
            player::gold -= price;
            showSold(index, true);
            const auto& row = aClass->attrInShopList[at];
            if (player::playerCharacter)
                actionStaticFunction::changeAttr(*player::playerCharacter, row.name.str(), "基础", row.value);
            stepCalls::redrawHeader();
            musicControl::voice("其他-获得奖励3");
            break;
        }
        case shopKind::none: break;
    }
}

void shopLevel::sellItem() {
    // The sold flag stops a second charge for the same stone; without it a repeated call would
    // take the gold again.
    if (itemSoldIndex < 0 || itemSoldIndex > 3 || sold[static_cast<size_t>(itemSoldIndex)]) return;
    player::gold -= itemSoldPrice;
    showSold(itemSoldIndex, true);
    stepCalls::redrawHeader();
}

void shopLevel::endShopping() {
    if (!isOpen) return;
    // Closing first makes a second call return at the check above, so the step is ended once.
    isOpen = false;
    stepCalls::endStep();
}

void shopLevel::freshTreasurePrice() {
    getPrice();
    for (int i = 0; i < 4; ++i) writeLabel(i, treasurePrice);
}

}  // namespace game
