// The step generator: everything a step will offer is rolled here once, at run set-up.
#include "game/data/awardAfterBattleClass.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/levelProgress.h"
#include "game/data/loadJson.h"
#include "game/data/rowLookup.h"
#include "game/data/textHelper.h"

namespace game {

namespace {

// Callers use the result as an index, so count must be above zero.
int roll(size_t count) { return engine::Random::game().range(0, static_cast<int>(count)); }

// Draws an index of `list`; nothing (logged) when the list is empty.
template <class T>
std::optional<size_t> drawIndex(const std::vector<T>& list, std::string_view what) {
    // Tested before rolling, because an empty list has no valid index. Callers treat the empty
    // result as one offer fewer.
    if (list.empty()) {
        engine::Log::warn("step generator: no " + std::string(what) + " left to draw; the step offers less");
        return std::nullopt;
    }
    return static_cast<size_t>(roll(list.size()));
}

// Draws an entry and removes it from `list` (draw without repeat, or consuming a run pool).
template <class T>
std::optional<T> takeOne(std::vector<T>& list, std::string_view what) {
    auto i = drawIndex(list, what);
    if (!i) return std::nullopt;
    // Copied out before the erase, which would invalidate a reference to the row.
    T row = list[*i];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(*i));
    return row;
}

std::shared_ptr<battleCardClass> newCard(const cardInformation& row) {
    // Every offer gets its own card object, so two offers rolled from the same row share no state.
    auto card = std::make_shared<battleCardClass>();
    card->initialize(row, nullptr);
    return card;
}

std::vector<enchantmentInformation> ofQuality(const std::vector<enchantmentInformation>& pool, std::string_view q) {
    // Returns copies, so callers can draw without repeat from the result and leave the run pool
    // whole.
    std::vector<enchantmentInformation> out;
    for (const auto& e : pool)
        if (e.quality == q) out.push_back(e);
    return out;
}

// The three quality thresholds of a card slot roll: "卡牌品质概率" a，b，c (defaults 50，40，10).
void qualityOdds(int& a, int& b) {
    // The defaults stand for each piece that is absent or not an integer. The third number is not
    // read, since the last quality takes whatever a and b leave.
    a = 50;
    b = 40;
    auto text = loadJson::paramText("卡牌品质概率");
    if (!text) return;
    auto pieces = textHelper::splitList(*text);
    if (pieces.size() > 0 && textHelper::isInt(pieces[0])) a = textHelper::toInt(pieces[0]);
    if (pieces.size() > 1 && textHelper::isInt(pieces[1])) b = textHelper::toInt(pieces[1]);
}

}  // namespace

std::string awardAfterBattleClass::cardQuality(int x, int a, int b) {
    // The bounds are cumulative: with a = 50 and b = 40, a roll of 50 is "普通", 51 to 90 is "稀有"
    // and 91 upwards is "传说".
    if (x <= a) return "普通";
    return x <= a + b ? "稀有" : "传说";
}

int awardAfterBattleClass::countParam(std::string_view text) {
    // Three is the fallback for a parameter that is not an integer. A zero or negative number is
    // returned as it is, and the drawing loops then offer nothing.
    return textHelper::isInt(text) ? textHelper::toInt(text) : 3;
}

std::string awardAfterBattleClass::filledList(const awardInformation& a) {
    // Names the member that setAward fills for this award type, so the two chains must change
    // together. An unknown type, or an enchantment shop of neither kind, gives an empty name.
    const std::string& t = a.awardType.str();
    if (t == "宝物多选一") return "treasureList";
    if (t == "卡牌多选一") return "cardList";
    if (t == "附魔多选一" || t == "附魔奖励") return "enchantmentList";
    if (t == "职业流派多选一") return "professionPassiveList";
    if (t == "附魔商店") {
        if (a.param1 == "法术") return "magicEInShopList";
        if (a.param1 == "随从") return "monsterEInShopList";
        return "";
    }
    if (t == "属性商店") return "attrInShopList";
    if (t == "卡牌商店") return "cardInShopList";
    if (t == "宝物商店") return "treasureInShopList";
    if (t == "随机事件") return "randomEvent";
    return "";
}

void awardAfterBattleClass::initialize(int r, int c) {
    row = r;
    column = c;
    const auto& levels = loadJson::levelAll.allLevel;
    // Rows count from 0 and columns from 1: r = 2, c = 1 reads the first award list of the third
    // level. Outside these ranges awardList keeps its current text.
    if (r >= 0 && static_cast<size_t>(r) < levels.size() && c >= 1 && c <= 5)
        awardList = levels[static_cast<size_t>(r)].awardList[static_cast<size_t>(c - 1)];
    deleteCardPrice = 0;
    goodsIndex = 0;
    // Awards are rolled in list order, which matters because several of them consume the same run
    // pools. A name without a row in the award table is skipped.
    for (const auto& name : textHelper::splitList(awardList)) {
        if (auto a = findRow(loadJson::levelAll.allAward, name)) setAward(*a);
    }
}

void awardAfterBattleClass::setAward(const awardInformation& aInfo) {
    const std::string& t = aInfo.awardType.str();
    if (t == "宝物多选一") setTreasureAward(aInfo);
    else if (t == "卡牌多选一") setCardAward(aInfo);
    else if (t == "附魔多选一") setEnchantmentAward(aInfo);
    else if (t == "职业流派多选一") setPPAward(aInfo);
    else if (t == "附魔商店") {
        // Only the side being stocked is cleared, so one step can hold both a spell and a minion
        // shop.
        if (aInfo.param1 == "法术") magicEInShopList.clear();
        else if (aInfo.param1 == "随从") monsterEInShopList.clear();
        // Each call adds a batch of up to three common stones and one rare, eight in all. The
        // clearing stays out of the setter because the second call would otherwise wipe the first
        // batch.
        setEnchantmentInShop(aInfo);
        setEnchantmentInShop(aInfo);
    } else if (t == "属性商店") {
        attrInShopList.clear();
        setAttrInShop();
        setAttrInShop();
    } else if (t == "卡牌商店") {
        cardInShopList.clear();
        setCardInShop();
        setCardInShop();
    } else if (t == "宝物商店") {
        treasureInShopList.clear();
        setTreasureInShop();
        setTreasureInShop();
    } else if (t == "随机事件") setRandomEvent();
    else if (t == "附魔奖励") eAward(aInfo);
}

void awardAfterBattleClass::setTreasureAward(const awardInformation& aInfo) {
    treasureList.clear();
    // Treasures are taken out of the run's own pool, so one drawn here cannot be drawn from it
    // again by a later step or shop. If the pool runs dry the list is simply shorter.
    int count = countParam(aInfo.param1);
    for (int i = 0; i < count; ++i)
        if (auto t = takeOne(levelProgress::treasureAwardList, "treasure")) treasureList.push_back(*t);
}

void awardAfterBattleClass::setCardAward(const awardInformation& aInfo) {
    cardList.clear();
    // A working copy: drawn cards leave it so that the three slots differ, while the run pool
    // keeps them for other steps.
    std::vector<cardInformation> pool = levelProgress::cardAwardListP1;

    // Without a kind in param1 the offer is two spells and one minion; either kind named there
    // fills all three slots.
    std::vector<std::string> kinds{"法术", "法术", "随从"};
    if (aInfo.param1 == "随从" || aInfo.param1 == "法术") kinds.assign(3, aInfo.param1.str());

    std::vector<std::string> qualities(3, "普通");
    if (aInfo.param2 == "传说") qualities.assign(3, "传说");
    else if (aInfo.param2 == "普通") {
        // Here "普通" asks for a rolled quality in each slot, not for common cards. A param2 other
        // than the two tested leaves all three slots common.
        int a = 0, b = 0;
        qualityOdds(a, b);
        for (auto& q : qualities) {
            q = cardQuality(roll(100), a, b);
        }
    }

    for (size_t slot = 0; slot < 3; ++slot) {
        // Rebuilt for every slot, because erasing the previous pick shifts the positions behind
        // it.
        std::vector<size_t> common, rare, legend;  // positions in the working pool
        for (size_t i = 0; i < pool.size(); ++i) {
            if (pool[i].type != kinds[slot]) continue;
            if (pool[i].quality == "普通") common.push_back(i);
            else if (pool[i].quality == "稀有") rare.push_back(i);
            else if (pool[i].quality == "传说") legend.push_back(i);
        }
        // Common and rare stand in for each other when one has no card of the slot's kind.
        // Legendary has no substitute, so an empty legend list leaves the slot out.
        const std::vector<size_t>* from = &legend;
        if (qualities[slot] == "普通") from = common.empty() ? &rare : &common;
        else if (qualities[slot] == "稀有") from = rare.empty() ? &common : &rare;
        auto pick = drawIndex(*from, qualities[slot] + " " + kinds[slot] + " card");
        if (!pick) continue;
        // The pick indexes the position list, which in turn gives the card's place in the pool:
        // pick 1 in {0, 4, 7} means pool entry 4.
        size_t at = (*from)[*pick];
        cardList.push_back(newCard(pool[at]));
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

void awardAfterBattleClass::setEnchantmentAward(const awardInformation& aInfo) {
    // Shares enchantmentList with eAward, so if a step's list names both award types, the later
    // one replaces the earlier one's stones.
    enchantmentList.clear();
    std::vector<enchantmentInformation> candidates;
    if (aInfo.param1 == "法术") candidates = ofQuality(levelProgress::enchantmentAwardListMagic, aInfo.param2);
    else if (aInfo.param1 == "随从") candidates = ofQuality(levelProgress::enchantmentAwardListMonster, aInfo.param2);
    // The count is in param3 here, since param1 and param2 choose the side and the quality. An
    // unknown side leaves no candidates, and each draw then logs a warning.
    int count = countParam(aInfo.param3);
    for (int i = 0; i < count; ++i)
        if (auto e = takeOne(candidates, "enchantment stone")) enchantmentList.push_back(*e);
}

void awardAfterBattleClass::setPPAward(const awardInformation& aInfo) {
    professionPassiveList.clear();
    // Drawn from a copy, so a passive offered here stays available to other steps. With a count of
    // 3 and two candidates, two are offered and nothing is logged.
    std::vector<professionPassiveInformation> candidates = levelProgress::ppAwardList;
    int count = countParam(aInfo.param1);
    // The one draw allowed to come up short: the offer simply stops.
    for (int i = 0; i < count && !candidates.empty(); ++i)
        if (auto pp = takeOne(candidates, "profession passive")) professionPassiveList.push_back(*pp);
}

void awardAfterBattleClass::setEnchantmentInShop(const awardInformation& aInfo) {
    std::vector<enchantmentInformation>* into = nullptr;
    const std::vector<enchantmentInformation>* pool = nullptr;
    if (aInfo.param1 == "法术") {
        into = &magicEInShopList;
        pool = &levelProgress::enchantmentAwardListMagic;
    } else if (aInfo.param1 == "随从") {
        into = &monsterEInShopList;
        pool = &levelProgress::enchantmentAwardListMonster;
    } else {
        return;
    }
    // Filled afresh from the pool on each call: stones differ within a batch, but the second batch
    // can repeat one from the first. Whatever is not "稀有" counts as common.
    std::vector<enchantmentInformation> common, rare;
    for (const auto& e : *pool) (e.quality == "稀有" ? rare : common).push_back(e);
    for (int i = 0; i < 3; ++i)
        if (auto e = takeOne(common, "common shop stone")) into->push_back(*e);
    if (auto e = takeOne(rare, "rare shop stone")) into->push_back(*e);
}

void awardAfterBattleClass::setAttrInShop() {
    // Candidates come from the whole attribute table on each call, so a good may appear once in
    // each of the two batches. A full batch is two common goods followed by two rare ones.
    std::vector<attrShopInformation> common, rare;
    for (const auto& a : loadJson::attrShopAll.allAttrShop) {
        if (a.quality == "普通") common.push_back(a);
        else if (a.quality == "稀有") rare.push_back(a);
    }
    for (int i = 0; i < 2; ++i)
        if (auto a = takeOne(common, "common attribute good")) attrInShopList.push_back(*a);
    for (int i = 0; i < 2; ++i)
        if (auto a = takeOne(rare, "rare attribute good")) attrInShopList.push_back(*a);
}

void awardAfterBattleClass::setCardInShop() {
    // One list for each shelf place, in offer order: legendary spell, rare spell, legendary
    // minion, rare minion. Common cards match none and are not sold.
    std::vector<cardInformation> lists[4];
    for (const auto& c : levelProgress::cardAwardListP1) {
        if (c.quality == "传说" && c.type == "法术") lists[0].push_back(c);
        else if (c.quality == "稀有" && c.type == "法术") lists[1].push_back(c);
        else if (c.quality == "传说" && c.type == "随从") lists[2].push_back(c);
        else if (c.quality == "稀有" && c.type == "随从") lists[3].push_back(c);
    }
    // One card from each list, without removal, so the second batch may repeat a card. An empty
    // list leaves its place out, and the cards after it move up.
    for (auto& list : lists)
        if (auto i = drawIndex(list, "shop card of its kind")) cardInShopList.push_back(newCard(list[*i]));
}

void awardAfterBattleClass::setTreasureInShop() {
    // Unlike the other shops this one consumes the run pool, so its two batches cannot draw the
    // same entry, and later steps have up to eight fewer to draw from.
    for (int i = 0; i < 4; ++i)
        if (auto t = takeOne(levelProgress::treasureAwardList, "shop treasure")) treasureInShopList.push_back(*t);
}

void awardAfterBattleClass::setRandomEvent() {
    // The event leaves the run's list, so this entry is not drawn for another step. With none
    // left, randomEvent stays as it was.
    auto ev = takeOne(levelProgress::randomEventList, "random event");
    if (!ev) return;
    randomEvent = *ev;
    const std::string& type = ev->type.str();
    if (type == "通用牌") {
        cardInRE.clear();
        // A copy, so the three cards come from different entries while the run's common-profession
        // pool stays whole.
        std::vector<cardInformation> pool = levelProgress::cardAwardListU;
        for (int i = 0; i < 3; ++i)
            if (auto c = takeOne(pool, "common-profession card")) cardInRE.push_back(newCard(*c));
    } else if (type == "特殊宝物") {
        treasureInRE.clear();
        int count = countParam(ev->param2);
        // These come from a run pool of their own and are used up by the draw, leaving the
        // ordinary treasure pool untouched.
        for (int i = 0; i < count; ++i)
            if (auto t = takeOne(levelProgress::treasureREList, "event treasure")) treasureInRE.push_back(*t);
    } else if (type == "特殊附魔") {
        enchantmentInRE.clear();
        int count = countParam(ev->param2);
        const auto& table = loadJson::enchantmentAll.allEnchantment;
        std::vector<enchantmentInformation> legends;
        // Starts at 1 because row 0 is the slot opener, which must not turn up among the legends.
        for (size_t i = 1; i < table.size(); ++i)
            if (table[i].quality == "传说") legends.push_back(table[i]);
        for (int i = 0; i < count; ++i) {
            // Each place is rolled on its own: 0 to 60 gives the slot opener and anything higher a
            // legend. Nothing is removed, so openers and legends can both repeat.
            int x = roll(100);
            if (x <= 60) {
                if (!table.empty()) enchantmentInRE.push_back(table.front());
                else engine::Log::warn("step generator: the enchantment table is empty: no slot opener");
            } else if (auto at = drawIndex(legends, "legend stone")) {
                enchantmentInRE.push_back(legends[*at]);
            }
        }
    } else if (type == "加属性") {
        attrInRE.clear();
        const auto& goods = loadJson::attrShopAll.allAttrShop;
        if (auto i = drawIndex(goods, "attribute good")) attrInRE.push_back(goods[*i]);
    }
}

void awardAfterBattleClass::eAward(const awardInformation& aInfo) {
    enchantmentList.clear();
    // Both sides are drawn before param2 is looked at, so an empty side logs a warning even when
    // the award asks only for the other one.
    auto spells = ofQuality(levelProgress::enchantmentAwardListMagic, aInfo.param1);
    auto minions = ofQuality(levelProgress::enchantmentAwardListMonster, aInfo.param1);
    // An empty side draws nothing and gives nothing.
    std::optional<enchantmentInformation> spell, minion;
    if (auto i = drawIndex(spells, "spell reward stone")) spell = spells[*i];
    if (auto i = drawIndex(minions, "minion reward stone")) minion = minions[*i];
    if (aInfo.param2 == "法术") {
        if (spell) enchantmentList.push_back(*spell);
    } else if (aInfo.param2 == "随从") {
        if (minion) enchantmentList.push_back(*minion);
    } else if (aInfo.param2 == "全部") {
        if (spell) enchantmentList.push_back(*spell);
        if (minion) enchantmentList.push_back(*minion);
    } else if (aInfo.param2 == "随机") {
        bool wantSpell = roll(100) < 50;
        // These two lines hand the choice to the side that has a stone. With only a minion drawn,
        // a roll of 20 wants a spell, is turned to the minion, and the second line leaves it
        // there. With neither drawn, nothing is added.
        if (wantSpell && !spell) wantSpell = false;
        if (!wantSpell && !minion) wantSpell = true;
        if (wantSpell && spell) enchantmentList.push_back(*spell);
        else if (!wantSpell && minion) enchantmentList.push_back(*minion);
    }
}

}  // namespace game
