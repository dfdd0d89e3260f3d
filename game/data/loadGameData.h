#pragma once
// The save reader: maps each save file of the data folder back onto the static state of its
// class. A missing file is skipped. A file that is not valid JSON or holds a value of the wrong
// type is logged, moved aside as "<name>.corrupt", and its class keeps the values in memory; one
// bad file never blocks the others.
#include <string>
#include <string_view>
#include <vector>

#include "game/data/fieldReader.h"
#include "game/data/jsonTokens.h"
#include "game/data/levelProgress.h"
#include "game/data/player.h"

namespace game {

class loadGameData {
public:
    // Set once the first main-menu visit of the process merged the profile; never saved.
    static inline bool haveInitialize = false;

    // Reads the seven save files that exist, in order: player, gameParam, levelProgress,
    // unlockProgress, historyAchievement, passRecord list, settings.
    static void loadData();
    // Reads a cleared-run record into passRecordData.currentPR (nothing when it is missing or
    // unreadable). Only the final file name of `path` is used, inside the data folder.
    static void loadPassRecord(const std::string& path);

    // Maps save text onto `target` in place; false with `problems` when the text is not valid
    // JSON or holds a value of the wrong type (then `target` may be partly changed).
    template <class T>
    static bool readText(std::string_view text, T& target, std::vector<std::string>& problems) {
        jsonTokens tokens;
        std::string error;
        if (!tokens.parse(text, error)) {
            problems.push_back("not valid JSON: " + error);
            return false;
        }
        fieldReader reader(tokens);
        reader.readRoot(target);
        problems.insert(problems.end(), reader.problems.begin(), reader.problems.end());
        return reader.problems.empty();
    }

    // The file name a cleared-run summary's `savePath` is read back by; empty when refused.
    static std::string recordFileName(std::string_view savePath);
    // Lists the cleared runs again from the record files of the data folder, oldest first, and
    // writes the list (done when the list file is missing or does not read, so no cleared run
    // drops out of the history). The number of records found; with none the list is untouched.
    static int rebuildPRList();
    // Points every deck card's owner at the hero's record (done after the player file is read).
    static void relinkDeckOwners();
    // The values of a read player file that the game cannot use, one line each: gold below 0
    // (set to 0 with `mend`), deck cards whose name has no card row (kept: they play as saved).
    static std::vector<std::string> playerValueProblems(player::fields& p, bool mend);
    // The values of a read run-progress file of a stored run that the level screen has to mend
    // as it opens (a position that names no step or lies off the map, a negative boss count),
    // one line each.
    static std::vector<std::string> levelProgressValueProblems(const levelProgress::fields& l);
};

}  // namespace game
