/*
 * Keeps the profile's usage lists in step with the loaded tables. initialize rebuilds each list in
 * table order, carrying saved progress over by name and working out the unlock state of new rows;
 * saved entries whose row is gone are dropped. The tables and the saved state must therefore be in
 * place before it runs. The other methods search the resulting lists by name.
 */
#include "game/data/unlockProgress.h"

#include "game/data/loadJson.h"

namespace game {

unlockProgress::fields unlockProgress::state;

namespace {

// The first saved entry named `name`, or none.
template <class Entry>
const Entry* savedEntry(const std::vector<Entry>& saved, const optText& name) {
    for (const auto& e : saved)
        if (e.name == name) return &e;
    return nullptr;
}

// Name and profession come from the table, while the progress flags come from the saved entry.
template <class Usage, class Row>
std::vector<Usage> mergeFound(const std::vector<Usage>& saved, const std::vector<Row>& rows) {
    std::vector<Usage> merged;
    merged.reserve(rows.size());
    for (const auto& row : rows) {
        Usage u;
        u.name = row.name;
        u.profession = row.profession;
        if (const Usage* old = savedEntry(saved, row.name)) {
            u.found = old->found;
            u.unlock = old->unlock;
            u.master = old->master;
        } else {
            // A row with no saved entry starts unlocked at unlock 0 or 1 and locked from 2 up.
            u.unlock = row.unlock <= 1;
        }
        merged.push_back(std::move(u));
    }
    return merged;
}

}  // namespace

void unlockProgress::initialize() {
    const auto& professions = loadJson::professionPassiveAll.allProfession;
    std::vector<professionUsage> mergedProfessions;
    for (size_t i = 0; i < professions.size(); ++i) {
        const auto& row = professions[i];
        professionUsage u;
        u.name = row.name;
        // A saved entry keeps its stored unlock flag; the condition is tested only for rows
        // without one.
        const professionUsage* old = savedEntry(professionUsageList, row.name);
        if (old) {
            u.unlock = old->unlock;
            u.experience = old->experience;
            u.level = old->level;
            u.succeedTimes = old->succeedTimes;
            u.difficulty = old->difficulty;
        } else {
            u.unlock = checkUnlock(row.unlockType, row.unlockParam);
        }
        for (size_t j = 0; j < professions.size(); ++j) {
            // A profession is not its own partner: with three professions, the one at position 1
            // lists those at 0 and 2.
            if (j == i) continue;
            cooperationProfession partner;
            partner.name = professions[j].name;
            if (old)
                if (const auto* p = savedEntry(old->cooperationList, partner.name)) partner.difficulty = p->difficulty;
            u.cooperationList.push_back(std::move(partner));
        }
        mergedProfessions.push_back(std::move(u));
    }

    std::vector<heroUsage> mergedHeroes;
    for (const auto& row : loadJson::heroAll.allHero) {
        heroUsage u;
        u.name = row.name;
        if (const heroUsage* old = savedEntry(heroUsageList, row.name)) {
            u.unlock = old->unlock;
            u.master = old->master;
        } else {
            u.unlock = checkUnlock(row.unlockType, row.unlockParam);
        }
        mergedHeroes.push_back(std::move(u));
    }

    auto mergedCards = mergeFound(cardUsageList, loadJson::cardAll.allCard);
    auto mergedTreasures = mergeFound(treasureUsageList, loadJson::treasureAll.allTreasure);
    // The merges read the current lists, through pointers into them, so the lists are replaced
    // only once everything is merged.
    professionUsageList = std::move(mergedProfessions);
    cardUsageList = std::move(mergedCards);
    treasureUsageList = std::move(mergedTreasures);
    heroUsageList = std::move(mergedHeroes);
}

// With param 3 this holds from killBossNum 3 on; any other type gives false.
bool unlockProgress::checkUnlock(std::string_view type, int32_t param) { return type == "击杀首领" && killBossNum >= param; }

// Marks the first entry of that name; an unknown name or kind changes nothing.
void unlockProgress::findNew(std::string_view name, std::string_view thing) {
    if (thing == "卡牌") {
        for (auto& u : cardUsageList)
            if (u.name == name) {
                u.found = true;
                return;
            }
    } else if (thing == "宝物") {
        for (auto& u : treasureUsageList)
            if (u.name == name) {
                u.found = true;
                return;
            }
    }
}

// Returns 0 when no entry has the name.
int32_t unlockProgress::getProfessionLevel(std::string_view pName) {
    for (const auto& u : professionUsageList)
        if (u.name == pName) return u.level;
    return 0;
}

}  // namespace game
