// Run set-up: lays out a whole run before its first step, so the level screen only walks what
// was rolled here and a continued game offers the same things.
#include "game/adventure/runSetUp.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/historyAchievement.h"
#include "game/data/levelProgress.h"
#include "game/data/loadJson.h"
#include "game/data/player.h"
#include "game/data/rowLookup.h"
#include "game/data/textHelper.h"
#include "game/data/unlockProgress.h"

namespace game {

namespace {

bool contains(std::string_view text, std::string_view word) { return textHelper::contains(text, word); }

// Picks an index into a list of `count` entries. An empty list has no index to give, so each
// caller checks for emptiness before rolling.
int roll(size_t count) { return engine::Random::game().range(0, static_cast<int>(count)); }

// The main profession's usage entry (the last of that name), or a fresh one at level 1.
professionUsage mainUsage() {
    professionUsage usage;
    const std::string name = player::profession1 ? player::profession1->name.str() : std::string();
    for (const auto& u : unlockProgress::professionUsageList)
        if (u.name == name) usage = u;
    return usage;
}

// Collects positions in the usage list rather than the entries themselves, because the drawn
// position is also used as the row number in the profession table; the two lists must keep the
// same order. With unlocked usages at 0, 2 and 3 and the main profession at 0, `positions` is {2,
// 3}; a roll of 1 gives `at` = 3 and takes profession row 3.
void drawSecondProfession() {
    const std::string mainName = player::profession1 ? player::profession1->name.str() : std::string();
    std::vector<size_t> positions;
    const auto& usages = unlockProgress::professionUsageList;
    for (size_t i = 0; i < usages.size(); ++i)
        if (usages[i].unlock && usages[i].name != mainName) positions.push_back(i);
    if (positions.empty()) {
        engine::Log::warn("run set-up: no other unlocked profession; the second profession stays the main one");
        return;
    }
    size_t at = positions[static_cast<size_t>(roll(positions.size()))];
    const auto& professions = loadJson::professionPassiveAll.allProfession;
    // The usage list can be longer than the profession table, so the position is checked against
    // the table before it is used.
    if (at < professions.size()) player::profession2 = professions[at];
    else engine::Log::warn("run set-up: profession usage " + std::to_string(at) + " has no profession row");
}

// Rebuilds each award pool from the data tables, clearing it first so nothing stays from an
// earlier run. Two levels gate the rows: "通用" rows compare their unlock with `levelU`, rows of the
// main profession with that profession's own usage level. A "通用" card with unlock 3 is therefore
// left out at `levelU` 2 and enters at 3, whatever the profession's level is.
void buildPools(const difficultyInformation& diff) {
    const professionUsage usage = mainUsage();
    const int levelU = unlockProgress::levelU;

    levelProgress::cardAwardListU.clear();
    for (const auto& c : loadJson::cardAll.allCard)
        if (c.profession == "通用" && levelU >= c.unlock) levelProgress::cardAwardListU.push_back(c);

    levelProgress::treasureAwardList.clear();
    levelProgress::treasureREList.clear();
    for (const auto& t : loadJson::treasureAll.allTreasure) {
        // Treasures marked "随机事件" go to a list of their own, so they do not turn up among the
        // ordinary treasure awards.
        if (t.profession == "随机事件" && levelU >= t.unlock) levelProgress::treasureREList.push_back(t);
        if ((t.profession == usage.name && usage.level >= t.unlock) || (t.profession == "通用" && levelU >= t.unlock))
            levelProgress::treasureAwardList.push_back(t);
    }

    levelProgress::cardAwardListP1.clear();
    for (const auto& c : loadJson::cardAll.allCard)
        if (c.profession == usage.name && usage.level >= c.unlock) levelProgress::cardAwardListP1.push_back(c);

    levelProgress::enchantmentAwardListMonster.clear();
    levelProgress::enchantmentAwardListMagic.clear();
    for (const auto& e : loadJson::enchantmentAll.allEnchantment) {
        // Enchantments have no level gate here; quality alone decides, and any quality other than
        // these two stays out of both lists.
        if (e.quality != "普通" && e.quality != "稀有") continue;
        if (e.type == "随从") levelProgress::enchantmentAwardListMonster.push_back(e);
        else if (e.type == "法术") levelProgress::enchantmentAwardListMagic.push_back(e);
    }

    levelProgress::ppAwardList.clear();
    // Only passives of level 1 are offered, and only once the main profession has reached their
    // unlock level.
    for (const auto& pp : loadJson::professionPassiveAll.allProfessionPassive)
        if (pp.profession == usage.name && pp.level == 1 && usage.level >= pp.unlockLevel)
            levelProgress::ppAwardList.push_back(pp);

    levelProgress::randomEventList.clear();
    // Events with "附魔" in their name need the enchanting system, so they are dropped on
    // difficulties whose `newSystem` does not list it.
    const bool enchanting = contains(diff.newSystem, "卡牌附魔");
    for (const auto& ev : loadJson::levelAll.allRandomEvent)
        if (!ev.name.empty() && (!contains(ev.name, "附魔") || enchanting)) levelProgress::randomEventList.push_back(ev);
}

// Whether an award cell is left out of the run on this difficulty.
bool cellBarred(const std::string& cell, const difficultyInformation& diff) {
    // The tests look for a word inside the cell, so a longer cell text that merely includes "附魔"
    // is barred as well. Most rules ask whether `newSystem` lists the matching system; the "高难度"
    // rule goes by the difficulty's name instead.
    if (contains(cell, "附魔") && !contains(diff.newSystem, "卡牌附魔")) return true;
    if (contains(cell, "融合") && !contains(diff.newSystem, "卡牌融合")) return true;
    if (contains(cell, "高难度") && diff.name == "简单") return true;
    if (contains(cell, "职业流派") && !contains(diff.newSystem, "职业流派")) return true;
    return false;
}

// Makes one step for each usable award cell, in row order and then column order. A skipped cell
// still counts towards the column number: if row 3 holds a usable cell, an empty one and another
// usable one, the steps are (3, 1) and (3, 3). Columns count from 1, while `r` is the plain index
// in the level table.
void buildSteps(const difficultyInformation& diff) {
    levelProgress::awardAfterBattleList.clear();
    const auto& levels = loadJson::levelAll.allLevel;
    for (size_t r = 0; r < levels.size(); ++r) {
        const auto cells = levels[r].awardList;
        for (size_t j = 0; j < cells.size(); ++j) {
            const optText& cell = cells[j];
            if (cell.isNull() || cell.empty() || cellBarred(cell.str(), diff)) continue;
            auto step = std::make_shared<awardAfterBattleClass>();
            step->initialize(static_cast<int>(r), static_cast<int>(j) + 1);
            levelProgress::awardAfterBattleList.push_back(step);
        }
    }
}

std::shared_ptr<characterClass> bossFrom(const monsterInformation& m) {
    auto boss = std::make_shared<characterClass>();
    boss->initialize(m, false);
    return boss;
}

// The candidates of one row: the named bosses with a monster row, only those whose range admits
// `d` unless `anyRange`.
std::vector<std::shared_ptr<characterClass>> bossCandidates(const optText& cell, int d, bool anyRange) {
    std::vector<std::shared_ptr<characterClass>> out;
    for (const auto& name : textHelper::splitList(cell)) {
        // A name without a boss row gets a default range instead of being dropped, so the
        // `anyRange` pass can still accept it if it has a monster row. Both ends of the range
        // count: 1 to 3 admits `d` = 3 but not 4.
        bossInformation b = findRow(loadJson::monsterAll.allBoss, name).value_or(bossInformation{});
        if (!anyRange && !(b.difficulty1 <= d && d <= b.difficulty2)) continue;
        if (auto m = findRow(loadJson::monsterAll.allMonster, name)) out.push_back(bossFrom(*m));
    }
    return out;
}

// The boss a row falls back on when it names none that can be fought: the previous row's, or
// for row 1 the tutorial's (the boss table's second row).
std::shared_ptr<characterClass> fallbackBoss(const std::shared_ptr<characterClass>& previous) {
    // Copies the boss so that the two rows hold separate objects instead of sharing one.
    if (previous) return std::make_shared<characterClass>(*previous);
    const auto& bosses = loadJson::monsterAll.allBoss;
    if (bosses.size() > 1)
        if (auto m = findRow(loadJson::monsterAll.allMonster, bosses[1].name)) return bossFrom(*m);
    engine::Log::error("run set-up: no boss at all to fall back on; the row gets an empty boss");
    return std::make_shared<characterClass>();
}

// The boss of level row `r`; `previous` is the boss of the row before (none for row 1).
std::shared_ptr<characterClass> rowBoss(size_t r, int d, const std::shared_ptr<characterClass>& previous) {
    // Tries twice before giving up on the row: first with the difficulty range, then without it. A
    // row past the end of the table is treated as an empty cell. Some boss object is returned in
    // every case, never null.
    const auto& levels = loadJson::levelAll.allLevel;
    const optText cell = r < levels.size() ? levels[r].monster : optText();
    auto candidates = bossCandidates(cell, d, false);
    if (candidates.empty()) {
        engine::Log::warn("run set-up: row " + std::to_string(r) + " names no boss for difficulty " +
                          std::to_string(d) + "; its range is ignored");
        candidates = bossCandidates(cell, d, true);
    }
    if (candidates.empty()) {
        engine::Log::warn("run set-up: row " + std::to_string(r) + " names no boss with a body; the previous one is taken");
        return fallbackBoss(previous);
    }
    return candidates[static_cast<size_t>(roll(candidates.size()))];
}

void drawBosses(int d) {
    levelProgress::bossList.clear();
    const auto& levels = loadJson::levelAll.allLevel;
    // Starts at table row 1, so the boss of row r sits at `bossList[r - 1]`. Since `rowBoss` never
    // returns null and no row is skipped, that offset holds for the whole list.
    for (size_t r = 1; r < levels.size(); ++r)
        levelProgress::bossList.push_back(rowBoss(r, d, levelProgress::bossList.empty() ? nullptr : levelProgress::bossList.back()));
}

void shuffleSuggestions(int d) {
    levelProgress::suggestIndex = 0;
    levelProgress::suggestList.clear();
    for (const auto& s : loadJson::tutorialAll.allSuggestInfo) {
        // Only general suggestions whose range includes `d` are kept, with both ends counted.
        if (s.profession != "通用" || !(s.difficulty1 <= d && d <= s.difficulty2)) continue;
        auto& list = levelProgress::suggestList;
        // The first suggestion needs its own branch because there is no position to roll in an
        // empty list; later ones are inserted in front of the entry at a rolled position.
        if (list.empty()) list.push_back(s);
        else list.insert(list.begin() + roll(list.size()), s);
    }
}

}  // namespace

std::shared_ptr<characterClass> runSetUp::drawRowBoss(int row) {
    int d = 0;
    // The position is looked up by name because the run stores the difficulty row, not its index.
    // A negative result becomes 0, the first difficulty, as does a run without one.
    if (levelProgress::difficulty) d = std::max(0, findRowIndex(loadJson::difficultyAll.allDifficulty, levelProgress::difficulty->name.str()));
    std::shared_ptr<characterClass> previous;
    // Row `row` has its predecessor at `bossList[row - 2]`: for row 3 that is index 1, the boss of
    // row 2. Row 1 has none, and a list too short to hold it leaves `previous` empty.
    if (row >= 2 && static_cast<size_t>(row - 1) <= levelProgress::bossList.size()) previous = levelProgress::bossList[static_cast<size_t>(row - 2)];
    return rowBoss(static_cast<size_t>(std::max(row, 1)), d, previous);
}

void levelProgress::initialize(int d) {
    const auto& difficulties = loadJson::difficultyAll.allDifficulty;
    if (d < 0 || static_cast<size_t>(d) >= difficulties.size()) {
        engine::Log::error("run set-up: no difficulty at position " + std::to_string(d) + "; the first is used");
        // `d` itself is corrected, not just the lookup, because the boss and suggestion draws
        // below compare it with their ranges.
        d = 0;
    }
    difficultyInformation diff = difficulties.empty() ? difficultyInformation{} : difficulties[static_cast<size_t>(d)];

    haveSave = true;
    difficulty = diff;
    if (player::playerCharacter) {
        auto& turnMP = player::playerCharacter->boss.turnMP;
        // Adds to the character's basic value instead of replacing it, so each call on the same
        // character raises it again.
        turnMP.setBasic(turnMP.Basic() + diff.turnMP);
    }
    row = 0;
    column = 1;
    finishLevelCount = 0;
    notChooseCard = 0;
    experience = 0;
    killBossNum = 0;
    historyAchievement::tempAchievementList.clear();

    // The draws below share one random generator, so changing their order changes what a given
    // generator state produces. The pools depend on the main profession only, not on the second
    // one drawn here.
    if (contains(diff.newSystem, "副职业")) drawSecondProfession();
    buildPools(diff);
    buildSteps(diff);
    drawBosses(d);
    shuffleSuggestions(d);
    battleIsRunning = true;
}

}  // namespace game
