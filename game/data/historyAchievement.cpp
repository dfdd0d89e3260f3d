/*
 * Counts game events towards achievements and finishes the entries that reach their target. The
 * event methods pass a type word, a condition and a change to countEvent, which walks the shared
 * achievement list and hands each changed entry to checkFinish. Some events add to the count,
 * while others overwrite it with the latest reported value. initialize has to build the list from
 * the achievement table before events can count; with an empty list they do nothing.
 */
#include "game/data/historyAchievement.h"

#include <algorithm>

#include "game/data/battleCardClass.h"
#include "game/data/characterClass.h"
#include "game/data/levelProgress.h"
#include "game/data/loadJson.h"
#include "game/data/player.h"
#include "game/data/textHelper.h"

namespace game {

historyAchievement::fields historyAchievement::state;

namespace {

const std::string& param(const achievementData& ad, size_t i) {
    // The blank is static because a reference to it is returned. A parameter missing from the row
    // therefore reads as empty text, which the clearance and boss conditions take as "no
    // restriction".
    static const std::string blank;
    const auto& list = ad.achievementInfo.paramList;
    return i < list.size() ? list[i].str() : blank;
}

// Runs `change` on every unfinished entry of `type` whose conditions `met` accepts, then
// finishes it if it reached its target.
template <class Met, class Change>
void countEvent(std::string_view type, Met met, Change change) {
    // checkFinish appends to the finished-in-this-run list and not to this one, so the loop stays
    // valid while entries finish.
    for (const auto& entry : historyAchievement::achievementList) {
        // Skipping finished entries keeps a later event from putting the same entry on the
        // finished list twice.
        if (!entry || entry->finish || !(entry->achievementInfo.type == type)) continue;
        if (!met(*entry)) continue;
        change(*entry);
        historyAchievement::checkFinish(*entry);
    }
}

auto always = [](const achievementData&) { return true; };
auto addOne = [](achievementData& ad) { ad.currentCount += 1; };

bool clearanceCondition(const std::string& kind, const std::string& value) {
    if (kind == "职业") return player::profession1 && player::profession1->name == value;
    if (kind == "流派成型") {
        // Three passives whose build equals the value are enough; two are not.
        auto n = std::count_if(player::professionPassiveList.begin(), player::professionPassiveList.end(),
                               [&](const professionPassiveInformation& p) { return p.build == value; });
        return n >= 3;
    }
    // The card and treasure limits are inclusive: with a value of 10, a deck of 10 cards passes
    // and one of 11 fails.
    if (kind == "限定卡牌数") return static_cast<int64_t>(player::deck.size()) <= textHelper::toInt(value);
    if (kind == "限定宝物数") return static_cast<int64_t>(player::treasureList.size()) <= textHelper::toInt(value);
    if (kind == "限定卡牌品质")
        return std::all_of(player::deck.begin(), player::deck.end(),
                           [&](const std::shared_ptr<battleCardClass>& c) { return c && c->card.quality == value; });
    if (kind == "不跳选卡") return levelProgress::notChooseCard <= 0;
    // An unknown condition word restricts nothing, so the entry counts.
    return true;
}

// "最终首领": the boss is one of the whole names in the "，"-list of the level table's row 10.
bool isFinalBoss(std::string_view boss) {
    const auto& levels = loadJson::levelAll.allLevel;
    // Index 10 is the eleventh row; a shorter table has no final boss to compare with.
    if (levels.size() < 11) return false;
    auto names = textHelper::splitList(levels[10].monster);
    return std::find(names.begin(), names.end(), boss) != names.end();
}

}  // namespace

// The new list follows the table, so texts, parameters and targets come from the current row and
// only the progress is carried over, matched by name. A saved entry whose row is gone is dropped,
// and a new row starts at 0 and unfinished.
void historyAchievement::initialize() {
    std::vector<std::shared_ptr<achievementData>> merged;
    for (const auto& row : loadJson::achievementAll.allAchievement) {
        auto ad = std::make_shared<achievementData>();
        ad->achievementInfo = achievementInformation(row);
        for (const auto& old : achievementList) {
            if (old && old->achievementInfo.name == row.name) {
                ad->currentCount = old->currentCount;
                // The finished mark is copied without comparing the count to the row's target, so
                // a finished achievement stays finished when its target is raised.
                ad->finish = old->finish;
                break;
            }
        }
        merged.push_back(std::move(ad));
    }
    achievementList = std::move(merged);
}

void historyAchievement::checkFinish(achievementData& ad) {
    if (ad.currentCount < ad.achievementInfo.count) return;
    // The count is cut to the target: with a target of 10, a count of 8 raised by 5 is stored as
    // 10, not 13.
    ad.currentCount = ad.achievementInfo.count;
    ad.finish = true;
    // The entry is searched by address so that the list's own shared pointer is added, which makes
    // both lists refer to one object instead of a copy.
    for (const auto& entry : achievementList) {
        if (entry.get() == &ad) {
            tempAchievementList.push_back(entry);
            return;
        }
    }
    // An entry outside the list (never the case in play) still goes on the finished list.
    tempAchievementList.push_back(std::make_shared<achievementData>(ad));
}

void historyAchievement::clearCount(std::string_view clearType) {
    for (const auto& entry : achievementList)
        if (entry && !entry->finish && entry->achievementInfo.clearType == clearType) entry->currentCount = 0;
}

void historyAchievement::causeDamageEvent(const characterClass& attacker, const characterClass&, int32_t damageValue,
                                          std::string_view, std::string_view) {
    if (attacker.playerTeam)
        countEvent("玩家造成伤害", always, [&](achievementData& ad) { ad.currentCount += damageValue; });
    // The reset follows the counting and runs for attackers of either side. An entry with this
    // reset word must therefore reach its target in a single hit: with a target of 50, two hits of
    // 30 each end at 0, while one hit of 50 finishes it before the reset.
    clearCount("造成伤害后");
}

void historyAchievement::clearanceEvent() {
    // Without a difficulty the name is empty, so entries that ask for a particular difficulty are
    // refused and those that ask for none still count.
    const std::string difficultyName = levelProgress::difficulty ? levelProgress::difficulty->name.str() : std::string();
    countEvent(
        "通关",
        [&](const achievementData& ad) {
            const auto& p1 = param(ad, 0);
            if (!p1.empty() && p1 != difficultyName) return false;
            return param(ad, 1).empty() || clearanceCondition(param(ad, 1), param(ad, 2));
        },
        addOne);
}

void historyAchievement::battleSuccessEvent(std::string_view boss, int32_t turn, int32_t magicNum, int32_t monsterNum) {
    countEvent(
        "击败首领",
        [&](const achievementData& ad) {
            const auto& p1 = param(ad, 0);
            // The first parameter is either empty for any boss, a boss's own name, or the word for
            // the final boss, which is looked up in the level table.
            if (!p1.empty() && p1 != boss && !(p1 == "最终首领" && isFinalBoss(boss))) return false;
            const auto& p2 = param(ad, 1);
            const auto& p3 = param(ad, 2);
            if (p2 == "不用指定牌") {
                if (p3 == "随从") return monsterNum <= 0;
                if (p3 == "法术") return magicNum <= 0;
                return true;
            }
            if (p2 == "限定回合数") return turn <= textHelper::toInt(p3);
            if (p2 == "满血") {
                const auto& hero = player::playerCharacter;
                // Without a hero character the full-health condition fails.
                return hero && hero->hp.Current() >= hero->hp.Basic();
            }
            return true;
        },
        addOne);
}

void historyAchievement::heroDiscardEvent(const battleCardClass& bCard) {
    countEvent(
        "出牌",
        [&](const achievementData& ad) {
            const auto& p1 = param(ad, 0);
            if (p1 == "法术") return bCard.card.type == "法术";
            if (p1 == "随从") return bCard.card.type == "随从";
            // Whether a spell is consumed is read from its in-battle value, not from the table
            // row.
            if (p1 == "消耗牌") return bCard.card.type == "法术" && bCard.magic.afterDiscard.InBattle() == "消耗";
            return true;
        },
        addOne);
}

void historyAchievement::deleteCardEvent() { countEvent("删牌", always, addOne); }

void historyAchievement::masterCardEvent(int32_t num) {
    countEvent("精通卡牌", always, [&](achievementData& ad) { ad.currentCount += num; });
}

void historyAchievement::addBuffEvent(const characterClass& monster, std::string_view buffName, int32_t num) {
    countEvent(
        "加buff",
        [&](const achievementData& ad) {
            // Any other first parameter, including a missing one, accepts every character; the
            // buff name must match in each case.
            const auto& p1 = param(ad, 0);
            if (p1 == "敌方首领" && !(monster.isBoss && !monster.playerTeam)) return false;
            if (p1 == "勇者" && !monster.isHero()) return false;
            return param(ad, 1) == buffName;
        },
        [&](achievementData& ad) { ad.currentCount = num; });
}

void historyAchievement::randomEventEvent(std::string_view type) {
    countEvent("随机事件", [&](const achievementData& ad) { return param(ad, 0) == type; }, addOne);
}

void historyAchievement::addShieldEvent(int32_t num) {
    countEvent("勇者护甲", always, [&](achievementData& ad) { ad.currentCount = num; });
}

void historyAchievement::changeEnergyEvent(int32_t num) {
    // Spent energy is ignored, so it never lowers the progress.
    if (num <= 0) return;
    countEvent("加能量", always, [&](achievementData& ad) { ad.currentCount += num; });
}

void historyAchievement::restoreHPEvent(const characterClass& monster, int32_t value) {
    if (!monster.playerTeam) return;
    countEvent("玩家回复生命", always, [&](achievementData& ad) { ad.currentCount += value; });
}

void historyAchievement::changeAttrEvent(std::string_view name, int32_t num) {
    countEvent("勇者属性", [&](const achievementData& ad) { return param(ad, 0) == name; },
               [&](achievementData& ad) { ad.currentCount = num; });
}

}  // namespace game
