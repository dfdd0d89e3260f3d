#pragma once
// The rules of settling a run, apart from the screen that shows them: the title and win streak,
// the lifetime kills, the account level and its unlocks, the main profession's levels poured
// exactly from the run's experience, each unlock stage with its entries, mastery, heroes and the
// cleared-run record. `settle` changes the profile in memory once; the game-over screen only
// plays the result back, at any frame rate.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/data/battleCardClass.h"
#include "game/data/cardExcel.h"
#include "game/data/heroExcel.h"
#include "game/data/passRecordData.h"
#include "game/data/professionPassiveExcel.h"
#include "game/data/treasureExcel.h"

namespace game {

// One unlock stage with what it shows ("解锁职业流派", "解锁卡牌", "解锁宝物", "精通卡牌", "解锁勇者").
struct settlementStage {
    std::string name;
    std::string title;
    bool notice = false;  // the mastery notice is shown
    int32_t level = 0;    // the profession level the stage belongs to (0 for mastery and heroes)
    std::vector<professionPassiveInformation> builds;
    std::vector<std::shared_ptr<battleCardClass>> cards;  // new cards (no owner) or mastered deck cards
    std::vector<treasureInformation> treasures;
    std::vector<heroInformation> heroes;
};

// Experience poured into one level: from `from` to `to` of `need` at profession level `level`.
struct pourSegment {
    int32_t level = 1;
    int32_t from = 0;
    int32_t to = 0;
    int32_t need = 1;
};

// One step of the profession part: a pour, or an unlock stage waiting for confirm.
struct settlementStep {
    bool isPour = true;
    pourSegment pour;
    settlementStage stage;
};

// Everything a settlement decided.
struct settlementResult {
    bool cleared = false;
    int32_t kills = 0;  // the run's kills, clamped to 0..10
    std::string title;
    int32_t pLevel = 0;             // the main profession's level before
    std::vector<int32_t> bossExp;   // the "+N" of each boss mark, one per kill
    bool professionPart = false;    // the main profession has a usage entry
    std::string professionName, professionImage;
    int32_t startLevel = 1, startExp = 0, endLevel = 1, endExp = 0;
    std::vector<settlementStep> chain;  // pours and stages in the order they are shown
    int32_t levelUBefore = 1, levelUAfter = 1, experienceUAfter = 0;
    int32_t masteredCount = 0;
    std::shared_ptr<passRecord> pr;  // the cleared-run record; none for a run not cleared

    // The unlock stages of the chain, in order (tests and the screen).
    std::vector<const settlementStage*> stages() const;
};

class settlementModel {
public:
    static constexpr int32_t topLevel = 10;

    // The experience from `level` to the next: the table entry of the first profession row; an
    // entry below 1 counts as 1 (the content check reports it).
    static int32_t expNeed(int32_t level);
    // Settles the current run into the profile in memory: title, streak, kills, account level,
    // the main profession's chain, mastery, heroes and, for a cleared run, `afterPass` (which
    // writes the cleared-run record and list). `passTime` stamps the record.
    static settlementResult settle(const std::string& passTime);
    // Difficulty opening, clear count, partner record and the cleared-run record of a cleared run.
    static std::shared_ptr<passRecord> afterPass(const std::string& p1, const std::string& p2, const std::string& passTime);
    // Clears the stored run and writes the run, profile and achievement files.
    static bool saveAll();
    // The local time now as "yyyy-MM-dd HH:mm:ss".
    static std::string nowText();
};

}  // namespace game
