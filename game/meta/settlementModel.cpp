/*
 * Settles a finished run in one pass over the global run, player and profile data, collecting what
 * happened in a settlementResult. `settle` drives the helpers in a fixed order: kills and streak,
 * account level, the profession's pour, mastery, heroes, then the clear record. Unlocks are
 * written to the profile as they are found, and those to be shown also go into the result's chain
 * as stages, so the chain's order is the order of display. Nothing reaches the profile file until
 * saveAll, which is to be called after settling.
 */
#include "game/meta/settlementModel.h"

#include <algorithm>
#include <ctime>

#include "engine/core/Log.h"
#include "game/data/historyAchievement.h"
#include "game/data/levelProgress.h"
#include "game/data/loadJson.h"
#include "game/data/player.h"
#include "game/data/saveGameData.h"
#include "game/data/unlockProgress.h"

namespace game {

namespace {

// The first entry of that name that is still locked, or none.
template <class Usage>
Usage* firstLocked(std::vector<Usage>& list, const optText& name) {
    // The pointer leads into the list itself, so the caller's change lands in the profile; it
    // holds only while the list is not resized.
    for (auto& u : list)
        if (u.name == name.str() && !u.unlock) return &u;
    return nullptr;
}

std::shared_ptr<battleCardClass> cardOf(const cardInformation& row) {
    auto card = std::make_shared<battleCardClass>();
    card->initialize(row, nullptr);
    return card;
}

// Account-level unlocks: "通用" cards, "通用" and "随机事件" treasures, nothing shown.
void accountUnlocks(int32_t level) {
    // Comparing with <= rather than == also picks up entries of lower levels that are still
    // locked. Unlike the profession's unlocks, these leave `found` alone.
    for (const auto& row : loadJson::cardAll.allCard)
        if (row.profession == "通用" && row.unlock <= level)
            if (auto* u = firstLocked(unlockProgress::cardUsageList, row.name)) u->unlock = true;
    for (const auto& row : loadJson::treasureAll.allTreasure)
        if ((row.profession == "通用" || row.profession == "随机事件") && row.unlock <= level)
            if (auto* u = firstLocked(unlockProgress::treasureUsageList, row.name)) u->unlock = true;
}

void accountLevel(settlementResult& r, int32_t runExp) {
    r.levelUBefore = unlockProgress::levelU;
    if (unlockProgress::levelU < settlementModel::topLevel) {
        // The account gets half the run's experience, rounded down. With 40 held, a run of 500 and
        // needs of 100 and 150, the total of 290 pays for two levels and leaves 40. Reaching the
        // top level sets the remainder to 0.
        int32_t total = unlockProgress::experienceU + runExp / 2;
        while (unlockProgress::levelU < settlementModel::topLevel &&
               total >= settlementModel::expNeed(unlockProgress::levelU)) {
            total -= settlementModel::expNeed(unlockProgress::levelU);
            ++unlockProgress::levelU;
            accountUnlocks(unlockProgress::levelU);
        }
        unlockProgress::experienceU = unlockProgress::levelU >= settlementModel::topLevel ? 0 : total;
    }
    r.levelUAfter = unlockProgress::levelU;
    r.experienceUAfter = unlockProgress::experienceU;
}

void pushStage(settlementResult& r, settlementStage s) {
    // An empty stage would make the player confirm a screen with nothing on it.
    if (s.builds.empty() && s.cards.empty() && s.treasures.empty() && s.heroes.empty()) return;
    settlementStep step;
    step.isPour = false;
    step.stage = std::move(s);
    r.chain.push_back(std::move(step));
}

// The three stages of a level the profession has reached (`reached` 0: it began at the top).
void levelStages(settlementResult& r, const std::string& p1, int32_t level, bool reached) {
    settlementStage builds{"解锁职业流派", "新解锁职业流派", false, level};
    // Builds have no unlock flag to test here, so they are matched to exactly this level. Without
    // `reached`, a profession already at the top would announce its last builds after every run.
    if (reached)
        for (const auto& row : loadJson::professionPassiveAll.allProfessionPassive)
            if (row.profession == p1 && row.unlockLevel == level) builds.builds.push_back(row);
    pushStage(r, std::move(builds));

    settlementStage cards{"解锁卡牌", "新解锁卡牌", false, level};
    // Cards and treasures are listed only while still locked, so each entry is announced once,
    // even when the profession began the run at the top.
    for (const auto& row : loadJson::cardAll.allCard)
        if (row.profession == p1 && row.unlock <= level)
            if (auto* u = firstLocked(unlockProgress::cardUsageList, row.name)) {
                u->found = true;
                u->unlock = true;
                cards.cards.push_back(cardOf(row));
            }
    pushStage(r, std::move(cards));

    settlementStage treasures{"解锁宝物", "新解锁宝物", false, level};
    for (const auto& row : loadJson::treasureAll.allTreasure)
        if (row.profession == p1 && row.unlock <= level)
            if (auto* u = firstLocked(unlockProgress::treasureUsageList, row.name)) {
                u->found = true;
                u->unlock = true;
                treasures.treasures.push_back(row);
            }
    pushStage(r, std::move(treasures));
}

// Pours exactly the run's experience: each level takes its need, the rest carries on; at the
// top level the rest is dropped.
void pourProfession(settlementResult& r, professionUsage& pu, int32_t runExp) {
    const std::string p1 = pu.name.str();
    r.startLevel = pu.level;
    r.startExp = pu.experience;
    if (pu.level >= settlementModel::topLevel) {
        levelStages(r, p1, pu.level, false);
    } else {
        int32_t remain = runExp;
        while (remain > 0 && pu.level < settlementModel::topLevel) {
            // Starting at 30 of 100 with a run of 200, the first segment goes from 30 to 100 and
            // leaves 130. If the next level needs 150, the second goes from 0 to 130 and the loop
            // stops there.
            const int32_t need = settlementModel::expNeed(pu.level);
            // The loop condition keeps `remain` above 0, which clamp needs for its upper bound.
            // Stored experience above the need takes nothing and still gains the level.
            const int32_t take = std::clamp(need - pu.experience, 0, remain);
            r.chain.push_back({true, {pu.level, pu.experience, pu.experience + take, need}, {}});
            pu.experience += take;
            remain -= take;
            if (pu.experience < need) break;
            ++pu.level;
            pu.experience = 0;
            levelStages(r, p1, pu.level, true);
        }
    }
    r.endLevel = pu.level;
    r.endExp = pu.experience;
}

void mastery(settlementResult& r) {
    if (!r.cleared || !levelProgress::difficulty || levelProgress::difficulty->index <= 1) return;
    settlementStage s{"精通卡牌", "精通卡牌", true, 0};
    // A fused card masters the entries of both its names but is listed once. A second copy finds
    // its entry already mastered and is not listed, so two equal cards count as one.
    for (const auto& card : player::deck) {
        if (!card) continue;
        bool listed = false;
        for (auto& u : unlockProgress::cardUsageList) {
            if (u.master) continue;
            if (u.name == card->card.name.str() || (card->fuseCard && u.name == card->fuseCard->name.str())) {
                u.master = true;
                listed = true;
            }
        }
        if (listed) s.cards.push_back(card);
    }
    // The count has to be read before the stage is moved into the chain.
    r.masteredCount = static_cast<int32_t>(s.cards.size());
    historyAchievement::masterCardEvent(r.masteredCount);
    pushStage(r, std::move(s));
}

void heroes(settlementResult& r) {
    settlementStage s{"解锁勇者", "解锁勇者", false, 0};
    // Runs after the levels, kills and streak are updated but before afterPass raises the clear
    // count, so moving this step can change what checkUnlock sees.
    for (const auto& row : loadJson::heroAll.allHero)
        if (auto* u = firstLocked(unlockProgress::heroUsageList, row.name))
            if (unlockProgress::checkUnlock(row.unlockType, row.unlockParam)) {
                u->unlock = true;
                s.heroes.push_back(row);
            }
    pushStage(r, std::move(s));
}

void bossMarks(settlementResult& r) {
    const auto& levels = loadJson::levelAll.allLevel;
    // Boss n reads row n, leaving row 0 unused, so ten kills need eleven rows. A missing row still
    // pushes a 0 to keep one entry per kill.
    for (int32_t n = 1; n <= r.kills; ++n) {
        if (n >= static_cast<int32_t>(levels.size())) {
            engine::Log::warn("settlement: no level row for boss " + std::to_string(n) + "; its mark shows no experience");
            r.bossExp.push_back(0);
            continue;
        }
        r.bossExp.push_back(levels[n].exp);
    }
}

}  // namespace

std::vector<const settlementStage*> settlementResult::stages() const {
    // The pointers lead into this result's own chain, so they must not outlive it or a change to
    // the chain.
    std::vector<const settlementStage*> out;
    for (const auto& s : chain)
        if (!s.isPour) out.push_back(&s.stage);
    return out;
}

int32_t settlementModel::expNeed(int32_t level) {
    const auto& professions = loadJson::professionPassiveAll.allProfession;
    // Levels count from 1, so level 3 reads entry 2. A level outside the table, or an empty table,
    // needs 1.
    if (professions.empty() || level < 1 || level > static_cast<int32_t>(professions[0].expLv.size())) return 1;
    return std::max(1, professions[0].expLv[static_cast<size_t>(level - 1)]);
}

// Each call adds the run's kills and experience to the profile again, so it must be called once
// per run.
settlementResult settlementModel::settle(const std::string& passTime) {
    settlementResult r;
    const std::string p1 = player::profession1 ? player::profession1->name.str() : std::string();
    const std::string p2 = player::profession2 ? player::profession2->name.str() : std::string();
    r.pLevel = unlockProgress::getProfessionLevel(p1);

    // topLevel also serves as the number of bosses here: a count of 12 is logged, becomes 10 and
    // makes the run cleared.
    r.kills = std::clamp(levelProgress::killBossNum, 0, topLevel);
    if (r.kills != levelProgress::killBossNum)
        engine::Log::warn("settlement: the run's kill count " + std::to_string(levelProgress::killBossNum) +
                          " is out of range; counted as " + std::to_string(r.kills));
    r.cleared = r.kills == topLevel;
    const std::string difficultyName = levelProgress::difficulty ? levelProgress::difficulty->name.str() : std::string();
    if (r.cleared) {
        r.title = difficultyName + " 通关";
        ++unlockProgress::winningStreak;
        historyAchievement::clearanceEvent();
    } else {
        r.title = difficultyName + " 未通关";
        unlockProgress::winningStreak = 0;
    }
    unlockProgress::killBossNum += r.kills;
    bossMarks(r);

    const int32_t runExp = levelProgress::experience;
    accountLevel(r, runExp);

    professionUsage* pu = nullptr;
    for (auto& u : unlockProgress::professionUsageList)
        if (u.name == p1) pu = &u;
    if (pu) {
        r.professionPart = true;
        r.professionName = p1;
        if (player::profession1) r.professionImage = player::profession1->image.str();
        pourProfession(r, *pu, runExp);
    } else {
        engine::Log::warn("settlement: the profile has no usage entry for profession \"" + p1 +
                          "\"; its experience is not counted");
    }
    mastery(r);
    heroes(r);
    if (r.cleared) r.pr = afterPass(p1, p2, passTime);
    return r;
}

std::shared_ptr<passRecord> settlementModel::afterPass(const std::string& p1, const std::string& p2,
                                                       const std::string& passTime) {
    const auto& difficulties = loadJson::difficultyAll.allDifficulty;
    // The difficulty's place in the table; 0 stands when the run has none or its name is not
    // found.
    int32_t d = 0;
    if (levelProgress::difficulty)
        for (size_t i = 0; i < difficulties.size(); ++i)
            if (difficulties[i].name == levelProgress::difficulty->name.str()) {
                d = static_cast<int32_t>(i);
                break;
            }
    auto& usages = unlockProgress::professionUsageList;
    for (auto& u : usages)
        if (u.name == p1) {
            // Only clearing the highest open difficulty opens the next. With five difficulties and
            // 2 open, clearing 2 opens 3, clearing 1 changes nothing, and 4 is the last.
            if (u.difficulty == d && d < static_cast<int32_t>(difficulties.size()) - 1) ++u.difficulty;
            break;
        }
    for (auto& u : usages) {
        if (!(u.name == p1)) continue;
        ++u.succeedTimes;
        // A run with the same profession twice still counts as a clear but has no partner record
        // to raise.
        if (p2 == p1) continue;
        for (auto& partner : u.cooperationList)
            if (partner.name == p2 && partner.difficulty < d) partner.difficulty = d;
    }

    auto pr = std::make_shared<passRecord>();
    pr->hero = player::hero;
    pr->profession1 = player::profession1;
    pr->profession2 = player::profession2;
    pr->playerCharacter = player::playerCharacter;
    pr->professionPassiveList = player::professionPassiveList;
    pr->treasureList = player::treasureList;
    pr->deck = player::deck;
    pr->difficulty = levelProgress::difficulty;
    pr->passTime = passTime;
    passRecordData::passGame(*pr);
    return pr;
}

bool settlementModel::saveAll() {
    // Must come before saveData, so that the run is already marked as over when it is written.
    levelProgress::haveSave = false;
    // Both results are taken before they are combined, so a failed first save does not skip the
    // achievements.
    const bool run = saveGameData::saveData();
    const bool achievements = saveGameData::saveAchievement();
    return run && achievements;
}

std::string settlementModel::nowText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &local);
    return buf;
}

}  // namespace game
