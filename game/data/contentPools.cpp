/*
 * Checks that the pools a run draws from are large enough for what the content can ask of them.
 * For each difficulty it works out which award cells the map keeps, gathers their options, adds up
 * the demand for events, treasures, cards and stones, and compares it with the rows available at
 * level 1. A second pass covers what does not hang on one difficulty: builds, the second
 * profession and the random draws of actions. Names without a row are skipped while gathering, so
 * they add no demand. Each shortfall becomes one line in the caller's vector.
 */
#include "game/data/contentPools.h"

#include <algorithm>
#include <functional>

#include "game/data/loadJson.h"
#include "game/data/rowLookup.h"
#include "game/data/textHelper.h"

namespace game {

namespace {

// Finds the word anywhere in the text, so it also matches inside a longer name.
bool has(std::string_view text, std::string_view word) { return textHelper::contains(text, word); }

// The count parameter of a step: 3 when empty or not a whole number.
int countOf(const optText& text) { return textHelper::isInt(text) ? textHelper::toInt(text) : 3; }

// Whether run set-up keeps an award cell at this difficulty.
bool keeps(const std::string& cell, const difficultyInformation& d) {
    // The tests look at the whole cell, not at its single options. A cell with one 附魔 option and
    // one plain option is dropped entirely at a difficulty whose newSystem lacks 卡牌附魔.
    if (cell.empty()) return false;
    if (has(cell, "附魔") && !has(d.newSystem, "卡牌附魔")) return false;
    if (has(cell, "融合") && !has(d.newSystem, "卡牌融合")) return false;
    if (has(cell, "高难度") && d.name == "简单") return false;
    if (has(cell, "职业流派") && !has(d.newSystem, "职业流派")) return false;
    return true;
}

// The award rows of every option the map holds at difficulty `d`, row by row.
std::vector<std::vector<const awardInformation*>> optionsByRow(const difficultyInformation& d) {
    std::vector<std::vector<const awardInformation*>> rows;
    for (const auto& level : loadJson::levelAll.allLevel) {
        // Adds an entry even for a level that keeps no cell, so index r means the same row here
        // and in allLevel.
        rows.emplace_back();
        for (const auto& cell : level.awardList) {
            if (!keeps(cell, d)) continue;
            for (const auto& name : textHelper::splitList(cell)) {
                int i = findRowIndex(loadJson::levelAll.allAward, name);
                // The pointers lead into the loaded table, which must not be reloaded while they
                // are in use. An award named in several cells is added each time, because each one
                // draws from the pools.
                if (i >= 0) rows.back().push_back(&loadJson::levelAll.allAward[size_t(i)]);
            }
        }
    }
    return rows;
}

size_t countIf(const std::vector<cardInformation>& cards, const std::function<bool(const cardInformation&)>& f) {
    return size_t(std::count_if(cards.begin(), cards.end(), f));
}

class poolChecker {
public:
    explicit poolChecker(std::vector<std::string>& out) : out_(out) {}

    void problem(const std::string& where, const std::string& what) { out_.push_back(where + ": " + what); }

    // An exact fit is enough: 3 in the pool for a want of 3 passes, 2 is reported. A want of 0
    // cannot fail.
    void need(size_t have, size_t want, const std::string& where, const std::string& what) {
        if (have < want)
            problem(where, what + " needs " + std::to_string(want) + ", the pool holds " + std::to_string(have));
    }

    // Card choices and card shops of one profession at level 1.
    void professionCards(const professionInformation& p, const std::vector<const awardInformation*>& options) {
        // Holds the profession's cards with unlock at most 1, the pool of an account that has
        // unlocked nothing further.
        std::vector<cardInformation> pool;
        for (const auto& c : loadJson::cardAll.allCard)
            if (c.profession == p.name.str() && c.unlock <= 1) pool.push_back(c);
        std::string where = "profession \"" + p.name.str() + "\" at level 1";
        auto kindQuality = [&](const char* type, const char* quality) {
            return countIf(pool, [&](const cardInformation& c) { return c.type == type && c.quality == quality; });
        };
        for (const auto* a : options) {
            if (a->awardType == "卡牌多选一") {
                // Splits the three offered cards by kind: 随从 gives 0 spells and 3 minions, 法术
                // gives 3 and 0, and any other text gives 2 and 1.
                int spells = a->param1 == "随从" ? 0 : (a->param1 == "法术" ? 3 : 2);
                int minions = 3 - spells;
                for (auto [type, n] : {std::pair<const char*, int>{"法术", spells}, {"随从", minions}}) {
                    // A kind that is not offered needs no cards, so it gets no check.
                    if (n == 0) continue;
                    std::string what = "the card choice \"" + a->name.str() + "\" (" + type + ")";
                    // Common and rare cards fill an offer together, so one common and one rare
                    // spell are enough for two spell places.
                    need(kindQuality(type, "普通") + kindQuality(type, "稀有"), size_t(n), where, what + ", common or rare,");
                    // For these two settings the legendary cards must fill the offer by
                    // themselves. A mixed choice then wants two legendary spells on top of the two
                    // common or rare ones, and the same for its one minion.
                    if (a->param2 == "普通" || a->param2 == "传说")
                        need(kindQuality(type, "传说"), size_t(n), where, what + ", legendary,");
                }
            } else if (a->awardType == "卡牌商店") {
                // One card is enough for each of these four pairs of kind and quality, whatever
                // the award's parameters are.
                for (auto [type, quality] : {std::pair<const char*, const char*>{"法术", "传说"}, {"法术", "稀有"},
                                             {"随从", "传说"}, {"随从", "稀有"}})
                    need(kindQuality(type, quality), 1, where,
                         std::string("the card shop's ") + quality + " " + type + " slot");
            }
        }
    }

    void stones(const std::vector<const awardInformation*>& options, const std::string& where) {
        const auto& rows = loadJson::enchantmentAll.allEnchantment;
        // Both type and quality have to match exactly, so a stone of another type does not help to
        // fill an offer.
        auto count = [&](const optText& type, const char* quality) {
            return size_t(std::count_if(rows.begin(), rows.end(), [&](const enchantmentInformation& e) {
                return e.type == type.str() && e.quality == quality;
            }));
        };
        for (const auto* a : options) {
            std::string what = "\"" + a->name.str() + "\"";
            if (a->awardType == "附魔多选一") {
                // Any other quality is reported as a text no pool answers to, and the count is
                // left out because it could only repeat the same finding.
                if (!(a->param2 == "普通") && !(a->param2 == "稀有"))
                    problem(where, what + " asks for stones of quality \"" + a->param2.str() + "\", which no pool holds");
                else need(count(a->param1, a->param2.c_str()), size_t(countOf(a->param3)), where, what);
            } else if (a->awardType == "附魔商店") {
                need(count(a->param1, "普通"), 3, where, what + " (common stones)");
                need(count(a->param1, "稀有"), 1, where, what + " (rare stones)");
            } else if (a->awardType == "附魔奖励") {
                // A null quality marks a text that is neither of the two words.
                const char* q = a->param1 == "稀有" ? "稀有" : (a->param1 == "普通" ? "普通" : nullptr);
                if (!q) problem(where, what + " asks for stones of quality \"" + a->param1.str() + "\", which no pool holds");
                else {
                    // Spell and minion stones are tested apart, so plenty of one kind does not
                    // hide a lack of the other.
                    need(count(optText("法术"), q), 1, where, what + " (spell stones)");
                    need(count(optText("随从"), q), 1, where, what + " (minion stones)");
                }
            } else if (a->awardType == "属性商店") {
                const auto& goods = loadJson::attrShopAll.allAttrShop;
                for (const char* q : {"普通", "稀有"})
                    need(size_t(std::count_if(goods.begin(), goods.end(),
                                              [&](const attrShopInformation& g) { return g.quality == q; })),
                         2, where, what + " (" + q + " goods)");
            }
        }
    }

private:
    std::vector<std::string>& out_;
};

void lintDifficulty(poolChecker& c, size_t di) {
    const auto& d = loadJson::difficultyAll.allDifficulty[di];
    std::string where = "difficulty \"" + d.name.str() + "\"";
    auto rows = optionsByRow(d);
    const auto& levels = loadJson::levelAll.allLevel;
    // A first level without cells is passed on as an empty text, which keeps refuses, so it is
    // reported just like a dropped cell. The outer test covers a table without rows.
    if (!levels.empty() && !keeps(levels[0].awardList.size() > 0 ? levels[0].awardList[0].str() : "", d))
        c.problem(where, "row 0 column 1 holds no step: the level screen opens there");
    for (size_t r = 1; r < rows.size(); ++r) {
        // Asks the cells and not the gathered options, so a kept cell whose award names have no
        // row still counts as a step.
        bool any = std::any_of(levels[r].awardList.begin(), levels[r].awardList.end(),
                               [&](const optText& cell) { return keeps(cell, d); });
        if (!any) c.problem(where, "map row " + std::to_string(r) + " keeps no step");
        int candidates = 0;
        for (const auto& name : textHelper::splitList(levels[r].monster)) {
            int b = findRowIndex(loadJson::monsterAll.allBoss, name);
            // A boss can be drawn only if it has both a leader row and a body among the monsters.
            if (b < 0 || findRowIndex(loadJson::monsterAll.allMonster, name) < 0) continue;
            const auto& row = loadJson::monsterAll.allBoss[size_t(b)];
            // The range is compared with the index of the difficulty and includes both ends: 1 to
            // 3 covers the second, third and fourth difficulty rows.
            if (row.difficulty1 <= int(di) && int(di) <= row.difficulty2) ++candidates;
        }
        if (candidates == 0) c.problem(where, "map row " + std::to_string(r) + " has no boss to draw");
    }
    // Flattens the map, row 0 included, and keeps repeats, because the demand below is a sum over
    // all options.
    std::vector<const awardInformation*> all;
    for (const auto& row : rows) all.insert(all.end(), row.begin(), row.end());

    // Consumed pools: events, treasures, event treasures.
    size_t eventSteps = size_t(std::count_if(all.begin(), all.end(), [](auto* a) { return a->awardType == "随机事件"; }));
    std::vector<int> reTreasureDraws;
    size_t events = 0;
    for (const auto& e : loadJson::levelAll.allRandomEvent) {
        // An event is filtered by the same 附魔 rule as the award cells, and an event without a name
        // is not counted.
        if (e.name.empty() || (has(e.name, "附魔") && !has(d.newSystem, "卡牌附魔"))) continue;
        ++events;
        if (e.type == "特殊宝物") reTreasureDraws.push_back(countOf(e.param2));
    }
    c.need(events, eventSteps, where, "the random-event steps");
    // Sorting from large to small gives the worst case, in which the event steps hit the events
    // that draw the most treasures. With draws of 2, 3 and 3 and two event steps, the pool has to
    // hold 3 + 3 = 6.
    std::sort(reTreasureDraws.rbegin(), reTreasureDraws.rend());
    size_t reWant = 0;
    for (size_t i = 0; i < reTreasureDraws.size() && i < eventSteps; ++i) reWant += size_t(reTreasureDraws[i]);
    size_t rePool = 0;
    for (const auto& t : loadJson::treasureAll.allTreasure)
        if (t.profession == "随机事件" && t.unlock <= 1) ++rePool;
    c.need(rePool, reWant, where + " at account level 1", "the \"特殊宝物\" events");

    // Adds up all treasure options on the map as if none of them could reuse a treasure. Two
    // choices of 3 and one shop make 3 + 3 + 8 = 14.
    size_t treasureWant = 0;
    for (const auto* a : all) {
        if (a->awardType == "宝物多选一") treasureWant += size_t(countOf(a->param1));
        if (a->awardType == "宝物商店") treasureWant += 8;
    }
    for (const auto& p : loadJson::professionPassiveAll.allProfession) {
        size_t pool = 0;
        // A profession draws from its own treasures and the 通用 ones together, so the total is
        // compared once for each profession.
        for (const auto& t : loadJson::treasureAll.allTreasure)
            if ((t.profession == p.name.str() || t.profession == "通用") && t.unlock <= 1) ++pool;
        c.need(pool, treasureWant, where + ", profession \"" + p.name.str() + "\" at level 1",
               "the treasure choices and shops");
        c.professionCards(p, all);
    }
    c.stones(all, where);

    // One 通用 line whose range includes this index is enough; lines for a single profession do not
    // count.
    bool advice = std::any_of(loadJson::tutorialAll.allSuggestInfo.begin(), loadJson::tutorialAll.allSuggestInfo.end(),
                              [&](const suggestInformation& s) {
                                  return s.profession == "通用" && s.difficulty1 <= int(di) && int(di) <= s.difficulty2;
                              });
    if (!advice) c.problem(where, "no \"通用\" advice line covers it");
}

void lintOnce(poolChecker& c) {
    size_t commonCards = 0;
    for (const auto& card : loadJson::cardAll.allCard)
        if (card.profession == "通用" && card.unlock <= 1) ++commonCards;
    // These flags note which event types occur at all, so a pool is demanded only when some event
    // draws from it.
    bool generalEvent = false, stoneEvent = false, attrEvent = false;
    for (const auto& e : loadJson::levelAll.allRandomEvent) {
        generalEvent |= e.type == "通用牌";
        stoneEvent |= e.type == "特殊附魔";
        attrEvent |= e.type == "加属性";
    }
    if (generalEvent) c.need(commonCards, 3, "account level 1", "the \"通用牌\" event");
    const auto& stones = loadJson::enchantmentAll.allEnchantment;
    // Counting starts after row 0, the slot opener. The inner test keeps the start from moving
    // past the end of an empty table.
    if (stoneEvent)
        c.need(size_t(std::count_if(stones.begin() + (stones.empty() ? 0 : 1), stones.end(),
                                    [](const enchantmentInformation& e) { return e.quality == "传说"; })),
               1, "enchantment.allEnchantment", "the \"特殊附魔\" event's legendary stones");
    if (attrEvent) c.need(loadJson::attrShopAll.allAttrShop.size(), 1, "attrShop.allAttrShop", "the \"加属性\" event");

    // Builds: one open at level 1, and every build has levels 1 to 3.
    const auto& builds = loadJson::professionPassiveAll.allProfessionPassive;
    for (const auto& p : loadJson::professionPassiveAll.allProfession) {
        std::string where = "profession \"" + p.name.str() + "\"";
        bool open = false;
        for (const auto& b : builds) {
            // Each level 1 row stands for one build, and its levels 2 and 3 are searched by
            // profession and build name together.
            if (!(b.profession == p.name.str()) || b.level != 1) continue;
            // Only the unlockLevel of the level 1 row decides whether the build can be chosen at
            // the start; one such build is enough for the profession.
            open |= b.unlockLevel <= 1;
            for (int lv = 2; lv <= 3; ++lv)
                if (std::none_of(builds.begin(), builds.end(), [&](const professionPassiveInformation& o) {
                        return o.profession == p.name.str() && o.build == b.build.str() && o.level == lv;
                    }))
                    c.problem(where, "build \"" + b.build.str() + "\" has no level " + std::to_string(lv));
        }
        if (!open) c.problem(where, "no build is open at level 1: the build choice would be empty");
    }
    for (const auto& b : builds)
        if (b.level < 1 || b.level > 3)
            c.problem("build \"" + b.name.str() + "\"", "level " + std::to_string(b.level) +
                                                       " can never be taken (a build is full at level 3)");

    // The second profession needs another unlocked profession by the time its difficulty opens.
    const auto& diffs = loadJson::difficultyAll.allDifficulty;
    const auto& profs = loadJson::professionPassiveAll.allProfession;
    for (size_t i = 0; i < diffs.size(); ++i) {
        if (!has(diffs[i].newSystem, "副职业")) continue;
        // The third difficulty, index 2, gives 20 kills. With professions that unlock at 0, 20 and
        // 50 kills, two are open there and the check passes.
        int kills = int(i) * 10;  // each earlier difficulty cleared once
        int open = int(std::count_if(profs.begin(), profs.end(), [&](const professionInformation& p) {
            return p.unlockType == "击杀首领" && p.unlockParam <= kills;
        }));
        if (open < 2)
            c.problem("difficulty \"" + diffs[i].name.str() + "\"",
                      "opens the second profession before a second profession can be unlocked");
        // The first difficulty with 副职业 is the strictest, since the number of kills grows with the
        // index, so later ones need no check.
        break;
    }

    // Random cards and summons draw from pools that must hold a match.
    for (const auto& a : loadJson::actionAll.allAction) {
        if (!(a.actionType == "获得随机牌") && !(a.actionType == "随机召唤物")) continue;
        bool card = a.actionType == "获得随机牌";
        // The two action types keep their pool name in different parameters, and fits below reads
        // the remaining ones accordingly.
        const optText& poolName = card ? a.param3 : a.param2;
        auto fits = [&](const cardInformation& c) {
            // For a random card 不限 lifts a condition, while for a summon an empty parameter does.
            // A summon with param1 稀有 and param3 -2 needs a rare minion card whose energy is
            // exactly -2.
            if (card) return (a.param1 == "不限" || c.quality == a.param1.str()) && (a.param2 == "不限" || c.type == a.param2.str());
            return c.type == "随从" && (a.param1.empty() || c.quality == a.param1.str()) &&
                   (a.param3.empty() || c.energy == textHelper::toInt(a.param3));
        };
        std::string where = "action \"" + a.name.str() + "\"";
        std::vector<std::string> owners;
        // 本职业 depends on who plays the action, so each profession becomes an owner and must have a
        // match of its own. For 全职业 the first profession is the one tested, and without any
        // profession the pool name falls through to the message.
        if (poolName == "本职业") for (const auto& p : profs) owners.push_back(p.name);
        else if (poolName == "通用") owners.push_back("通用");
        else if (poolName == "全职业" && !profs.empty()) owners.push_back(profs[0].name);
        else c.problem(where, "draws from the pool \"" + poolName.str() + "\", which can be empty");
        // One card that fits and has unlock at most 1 is enough for an owner; the message names
        // the owner that has none.
        for (const auto& o : owners)
            if (countIf(loadJson::cardAll.allCard, [&](const cardInformation& c) {
                    return c.profession == o && c.unlock <= 1 && fits(c);
                }) == 0)
                c.problem(where, "finds no card of \"" + o + "\" at level 1");
    }
}

}  // namespace

// The index is passed on and not the row, because bosses and advice lines give their ranges as
// difficulty indices.
void contentPools::lint(std::vector<std::string>& problems) {
    poolChecker c(problems);
    for (size_t d = 0; d < loadJson::difficultyAll.allDifficulty.size(); ++d) lintDifficulty(c, d);
    lintOnce(c);
}

}  // namespace game
