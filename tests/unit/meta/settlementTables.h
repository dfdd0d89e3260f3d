/*
 * Fills the global game tables, profile and run state that the settlement reads, and looks up the
 * results afterwards. Everything lives in shared globals, so the order of calls matters:
 * settlementTables() first, then run(), which copies its hero, professions and difficulty from
 * those tables, then addDeckCard(), because run() empties the deck. Changes to the profile belong
 * after settlementTables(), which resets it. usage() and entry() hand out references and pointers
 * into the profile's lists, so they should be fetched again after a rebuild.
 */
#pragma once
// Small tables for the settlement tests: two professions with a flat experience table of 100,
// builds, cards and treasures at levels 2 and 3, account-level content, two heroes, three
// difficulties and eleven map rows; plus a run of the first profession.
#include <string>

#include "game/data/loadJson.h"
#include "game/data/levelProgress.h"
#include "game/data/player.h"
#include "game/data/unlockProgress.h"
#include "unit/data/dataFixture.h"

namespace settletest {

using namespace game;

// `unlock` is the level at which the card opens: a profession level, or the account level for
// cards of "通用".
inline cardInformation cardRow(const char* name, const char* profession, int unlock, const char* type = "法术") {
    cardInformation c;
    c.name = name;
    c.profession = profession;
    c.type = type;
    c.quality = "普通";
    c.unlock = unlock;
    return c;
}

inline treasureInformation treasureRow(const char* name, const char* profession, int unlock) {
    treasureInformation t;
    t.name = name;
    t.profession = profession;
    t.unlock = unlock;
    return t;
}

// Replaces the loaded tables by the settlement's own and merges a fresh profile.
inline void settlementTables() {
    auto& pp = loadJson::professionPassiveAll;
    pp.allProfession.clear();
    for (const char* n : {"法师", "战士"}) {
        professionInformation p;
        p.name = n;
        p.unlockType = "击杀首领";
        // Nine needs cover levels 1 to 9, with index 0 for level 1. Level 10 is the top and needs
        // none.
        p.expLv = std::vector<int32_t>(9, 100);
        pp.allProfession.push_back(p);
    }
    pp.allProfessionPassive.clear();
    for (int level : {1, 2, 3}) {
        professionPassiveInformation b;
        b.name = "火焰" + std::to_string(level);
        b.profession = "法师";
        b.unlockLevel = level;
        pp.allProfessionPassive.push_back(b);
    }
    auto& cards = loadJson::cardAll.allCard;
    // The levels are spread on purpose: 2 and 3 are reached by small runs, 5 stays out of reach
    // for a single account level, and 10 tests the top.
    cards = {cardRow("火球", "法师", 1), cardRow("炎爆", "法师", 2), cardRow("奥术", "法师", 3),
             cardRow("终焉", "法师", 10), cardRow("小鬼", "通用", 2, "随从"), cardRow("远古", "通用", 5),
             cardRow("冲锋", "战士", 2)};
    loadJson::treasureAll.allTreasure = {treasureRow("法杖", "法师", 2), treasureRow("护符", "通用", 2),
                                         treasureRow("宝箱", "随机事件", 2), treasureRow("战旗", "战士", 2)};
    auto& heroes = loadJson::heroAll.allHero;
    heroes.clear();
    // The first hero needs no kills, and the second needs a total of 12, more than one run can
    // add.
    for (auto [n, kills] : {std::pair{"艾琳", 0}, std::pair{"布鲁斯", 12}}) {
        heroInformation h;
        h.name = n;
        h.unlockType = "击杀首领";
        h.unlockParam = kills;
        heroes.push_back(h);
    }
    auto& diffs = loadJson::difficultyAll.allDifficulty;
    diffs.clear();
    for (int i = 0; i < 3; ++i) {
        difficultyInformation d;
        d.index = i;
        d.name = "难度" + std::to_string(i);
        diffs.push_back(d);
    }
    auto& levels = loadJson::levelAll.allLevel;
    levels.clear();
    for (int i = 0; i <= 10; ++i) {
        levelInformation l;
        l.index = i;
        // Each row has a different value, so a test can tell from the experience which row was
        // read.
        l.exp = 10 * i;
        levels.push_back(l);
    }
    // Comes after the tables are filled, because initialize() builds the profile's entries from
    // them. Pass records and achievement history are not reset here.
    unlockProgress::resetDefaults();
    unlockProgress::initialize();
}

// A run of "法师" (second profession `p2`) at difficulty `d` with `kills` and `exp`.
inline void run(int kills, int exp, int d = 0, const char* p2 = "战士") {
    player::hero = loadJson::heroAll.allHero[0];
    player::profession1 = loadJson::professionPassiveAll.allProfession[0];
    // A name that matches no row leaves the second profession as the previous run set it.
    for (const auto& p : loadJson::professionPassiveAll.allProfession)
        if (p.name == p2) player::profession2 = p;
    // A new character for each run; addDeckCard() passes it to the cards it creates.
    player::playerCharacter = std::make_shared<characterClass>();
    player::deck.clear();
    // `d` is used as an index without a check, so it must be 0, 1 or 2 with these tables.
    levelProgress::difficulty = loadJson::difficultyAll.allDifficulty[static_cast<size_t>(d)];
    levelProgress::killBossNum = kills;
    levelProgress::experience = exp;
    levelProgress::haveSave = true;
}

inline void addDeckCard(const char* name, const char* fused = nullptr) {
    auto card = std::make_shared<battleCardClass>();
    // A name missing from the table still adds a card to the deck, but one that was not
    // initialized.
    for (const auto& row : loadJson::cardAll.allCard)
        if (row.name == name) card->initialize(row, player::playerCharacter);
    if (fused)
        for (const auto& row : loadJson::cardAll.allCard)
            if (row.name == fused) card->fuseCard = row;
    player::deck.push_back(card);
}

inline professionUsage& usage(const char* name) {
    for (auto& u : unlockProgress::professionUsageList)
        if (u.name == name) return u;
    // An unknown name falls back to the first profession, so a misspelled one reads the wrong
    // entry without failing. The list must not be empty, or front() is undefined.
    return unlockProgress::professionUsageList.front();
}

// Works for any list whose items have a name, such as cards, treasures and partners. It returns
// null when nothing matches, so check the result before using it when the entry may be absent.
template <class Usage>
const Usage* entry(const std::vector<Usage>& list, const char* name) {
    for (const auto& u : list)
        if (u.name == name) return &u;
    return nullptr;
}

}  // namespace settletest
