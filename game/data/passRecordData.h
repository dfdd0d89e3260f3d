#pragma once
// Cleared runs: `passRecord` is one run's full record (stored in its own file "passRecord" + N
// + ".json"), `prBrief` its summary line, and `passRecordData` the list of summaries with the
// record being viewed (static state, saved in "passRecordInfo.json").
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/battleCardClass.h"
#include "game/data/characterClass.h"
#include "game/data/difficultyExcel.h"
#include "game/data/fieldVisit.h"
#include "game/data/heroExcel.h"
#include "game/data/optText.h"
#include "game/data/professionPassiveExcel.h"
#include "game/data/treasureExcel.h"

namespace game {

class passRecord {
public:
    std::optional<heroInformation> hero;
    std::optional<professionInformation> profession1;
    std::optional<professionInformation> profession2;
    std::shared_ptr<characterClass> playerCharacter;
    std::vector<professionPassiveInformation> professionPassiveList;
    std::vector<treasureInformation> treasureList;
    std::vector<std::shared_ptr<battleCardClass>> deck;
    std::optional<difficultyInformation> difficulty;
    optText passTime;  // when the run was cleared

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(hero);
        GAME_FIELD(profession1);
        GAME_FIELD(profession2);
        GAME_FIELD(playerCharacter);
        GAME_FIELD(professionPassiveList);
        GAME_FIELD(treasureList);
        GAME_FIELD(deck);
        GAME_FIELD(difficulty);
        GAME_FIELD(passTime);
    }
};

// The summary line of one cleared run.
struct prBrief {
    optText savePath;    // the full path its record file was written to
    optText passTime;
    optText difficulty;  // the difficulty's name
    optText heroHead;    // the hero's head picture
    optText profession;  // the first profession's name
    optText pImage;      // the first profession's picture

    // Members in declaration order, for the table loader and the save files.
    template <class V>
    void visit(V& v) {
        GAME_FIELD(savePath);
        GAME_FIELD(passTime);
        GAME_FIELD(difficulty);
        GAME_FIELD(heroHead);
        GAME_FIELD(profession);
        GAME_FIELD(pImage);
    }
};

class passRecordData {
public:
    struct fields {
        std::vector<prBrief> prBList;           // in the order the runs were cleared
        std::shared_ptr<passRecord> currentPR;  // the record being viewed; nothing by default

        // Members in declaration order, for the table loader and the save files.
        template <class V>
        void visit(V& v) {
            GAME_FIELD(prBList);
            GAME_FIELD(currentPR);
        }
    };
    static fields state;

    static inline std::vector<prBrief>& prBList = state.prBList;
    static inline std::shared_ptr<passRecord>& currentPR = state.currentPR;

    // Stores a cleared run in its own file and appends its summary to the list file. The file
    // takes the first number that neither a file of the folder nor a summary uses, so no
    // earlier record is ever written over.
    static void passGame(const passRecord& pr);
    // The first free "passRecord" + N + ".json" name (see passGame).
    static std::string freeRecordName();
    // The summary of `pr`, stored in the file at `path`.
    static prBrief briefOf(const passRecord& pr, const std::string& path);
    // Every summary's path in the one form the game writes: the full path in the data folder.
    // Summaries from another device or written by hand are read by their final name anyway.
    static void normalisePaths();
    // Back to the program-start values (tests and the content check).
    static void resetDefaults() { state = fields{}; }
};

}  // namespace game
