#pragma once
// The save writer: turns the static state of the run and profile classes into the compact
// ASCII JSON form and rewrites whole files in the data folder. Every write is atomic (a
// temporary file renamed over the old one), so a crash never leaves a truncated or missing file.
#include <functional>
#include <string>
#include <string_view>

#include "game/data/fieldWriter.h"

namespace game {

class passRecord;

class saveGameData {
public:
    // File names inside the data folder.
    static constexpr const char* playerFile = "playerInfo.json";
    static constexpr const char* gameParamFile = "gameParamInfo.json";
    static constexpr const char* levelProgressFile = "levelProgressInfo.json";
    static constexpr const char* unlockProgressFile = "unlockProgressInfo.json";
    static constexpr const char* historyAchievementFile = "historyAchievementInfo.json";
    static constexpr const char* passRecordFile = "passRecordInfo.json";
    static constexpr const char* settingFile = "settingInfo.json";
    // Back to the program-start state (tests).
    static void resetFailures() { unsaved = false; }

    // While set, saveData leaves the run files (player, gameParam, levelProgress) alone: the run in
    // memory is a stand-in (the combat tutorial) and a stored run waits to be put back.
    static inline bool holdRunFiles = false;

    // Writes the run and profile files: player, gameParam, levelProgress, unlockProgress.
    // When one of them cannot be written (a full disk, a folder in a file's place), the
    // run files after it are not written (the stored run stays the last whole one), the first
    // failure in a row is logged as the run going unsaved, and every failure calls
    // `onRunUnsaved`, so the player learns of it. Nothing on disk is deleted.
    static bool saveData();
    // Whether the last saveData failed.
    static bool runUnsaved() { return unsaved; }
    // The player's notice that progress is not being kept; installed by the views.
    static inline std::function<void()> onRunUnsaved;
    // Writes the achievement file.
    static bool saveAchievement();
    // Writes the settings file.
    static bool saveSetting();
    // Writes one cleared-run record to `path`.
    static bool savePassRecord(const passRecord& pr, const std::string& path);
    // Clears the record on view, then writes the cleared-run list file.
    static bool savePRList();
    // Replaces the file at `path` with `json`, atomically.
    static bool save(const std::string& path, std::string_view json);
    // Deletes the run, profile and achievement files and empties the cleared-run list; the
    // settings file and the cleared-run record files stay.
    static void deleteSave();

    // The save text of a static-only class (its `state`) or of one record.
    template <class T>
    static std::string jsonOf(const T& record) {
        return fieldWriter::toJson(record);
    }

private:
    static inline bool unsaved = false;
};

}  // namespace game
