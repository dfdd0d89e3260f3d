/*
 * Reads JSON save text into the static state of the profile and run classes, and falls back to the
 * values in memory when a file fails. Each file goes through the same path: read, keep a copy of
 * the target, map the text onto it with readText, then restore the copy and set the file aside if
 * that reports problems. The player and list files get a repair step afterwards: deck owners and
 * odd values are mended, and a lost cleared-run list is rebuilt from its record files. The value
 * checks return plain text lines, so the caller decides whether to log them.
 */
#include "game/data/loadGameData.h"

#include <algorithm>
#include <filesystem>
#include <regex>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "game/data/gameParam.h"
#include "game/data/historyAchievement.h"
#include "game/data/levelProgress.h"
#include "game/data/loadJson.h"
#include "game/data/passRecordData.h"
#include "game/data/player.h"
#include "game/data/rowLookup.h"
#include "game/data/saveGameData.h"
#include "game/data/systemSetting.h"
#include "game/data/unlockProgress.h"

namespace fs = std::filesystem;

namespace game {

namespace {

// Keeps a broken file for the player (and for us) without letting it block the next start.
void moveAside(const fs::path& file) {
    std::string why;
    // An empty result means the move failed. That is only logged, so the load goes on to the next
    // file either way.
    fs::path aside = engine::moveAside(file, &why);
    if (aside.empty()) engine::Log::error("cannot move " + file.string() + " aside: " + why);
    else engine::Log::warn("moved " + file.filename().string() + " aside as " + aside.filename().string());
}

// Reads `file` onto `target`; on any problem `target` is restored and the file moved aside.
// False when the file was missing, unreadable or broken.
template <class T>
bool loadFile(const fs::path& file, T& target) {
    if (file.empty()) return false;
    engine::FileRead read = engine::readRegularFile(file);
    if (read.fault == engine::ReadFault::missing) return false;
    // The file stays in place here: a failed read tells nothing about its content, so it is not
    // treated as broken.
    if (read.fault == engine::ReadFault::unreadable) {
        engine::Log::error("cannot read " + file.string() + " (" + read.why + "); keeping the values in memory");
        return false;
    }
    if (!read.text) {
        engine::Log::error("save file " + file.filename().string() + " is broken (" + read.why +
                           "); keeping the values in memory");
        moveAside(file);
        return false;
    }
    // readText writes in place and may stop with some members already changed, so the old values
    // must be copied before it runs.
    T before = target;
    std::vector<std::string> problems;
    if (loadGameData::readText(*read.text, target, problems)) return true;
    target = std::move(before);
    // front() is valid because readText returns false only with at least one problem listed. Three
    // problems print the first one "and 2 more".
    engine::Log::error("save file " + file.filename().string() + " is broken (" + problems.front() +
                       (problems.size() > 1 ? " and " + std::to_string(problems.size() - 1) + " more" : "") +
                       "); keeping the values in memory");
    moveAside(file);
    return false;
}

}  // namespace

void loadGameData::loadData() {
    using F = engine::DataFolder;
    if (loadFile(F::file(saveGameData::playerFile), player::state)) {
        relinkDeckOwners();
        for (const auto& line : playerValueProblems(player::state, true))
            engine::Log::warnOnce("playerInfo " + line, std::string(saveGameData::playerFile) + ": " + line);
    }
    loadFile(F::file(saveGameData::gameParamFile), gameParam::state);
    loadFile(F::file(saveGameData::levelProgressFile), levelProgress::state);
    loadFile(F::file(saveGameData::unlockProgressFile), unlockProgress::state);
    loadFile(F::file(saveGameData::historyAchievementFile), historyAchievement::state);
    // A missing list and a broken one both lead to the rebuild. A broken file has been handed to
    // moveAside by then, before the rebuild saves a new list under the same name.
    if (loadFile(F::file(saveGameData::passRecordFile), passRecordData::state)) passRecordData::normalisePaths();
    else rebuildPRList();
    if (loadFile(F::file(saveGameData::settingFile), systemSetting::state)) systemSetting::clampVolumes();
}

int loadGameData::rebuildPRList() {
    // At most nine digits are accepted, so the largest number, 999999999, still fits the int that
    // std::stoi returns. The whole name has to match, which leaves out names with an added ending
    // such as "passRecord12.json.corrupt".
    static const std::regex recordName(R"(passRecord([0-9]{1,9})\.json)");
    struct found {
        int number;
        prBrief brief;
    };
    std::vector<found> records;
    std::error_code ec;
    // The error_code forms report a failure in `ec` instead of throwing. The loop then ends, and
    // the records gathered so far are still listed.
    for (fs::directory_iterator it(engine::DataFolder::path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::smatch m;
        if (!std::regex_match(name, m, recordName)) continue;
        engine::FileRead read = engine::readRegularFile(it->path());
        passRecord record;
        std::vector<std::string> problems;
        if (read.text && readText(*read.text, record, problems)) {
            records.push_back({std::stoi(m[1].str()), passRecordData::briefOf(record, it->path().string())});
            continue;
        }
        // With no text readText never ran and `problems` is empty; the read error fills it so that
        // front() below has an entry.
        if (!read.text) problems.push_back(read.why);
        // Left where it is: it may still be mended by hand, and its number stays taken.
        engine::Log::warn("cleared-run record " + name + " does not read (" + problems.front() + "); not listed");
    }
    if (ec) engine::Log::error("cannot look through the data folder for cleared-run records: " + ec.message());
    if (records.empty()) return 0;
    // The list is kept in the order the runs were cleared.
    std::sort(records.begin(), records.end(), [](const found& a, const found& b) {
        // Times compare as text. Equal times fall back to the number, so record 2 comes before
        // record 10, which a comparison of file names would reverse.
        if (a.brief.passTime.str() != b.brief.passTime.str()) return a.brief.passTime.str() < b.brief.passTime.str();
        return a.number < b.number;
    });
    passRecordData::prBList.clear();
    for (auto& r : records) passRecordData::prBList.push_back(std::move(r.brief));
    engine::Log::warn(std::string("the cleared-run list ") + saveGameData::passRecordFile +
                      " was missing or did not read; rebuilt it from " + std::to_string(records.size()) +
                      (records.size() == 1 ? " record file" : " record files"));
    saveGameData::savePRList();
    return static_cast<int>(records.size());
}

void loadGameData::relinkDeckOwners() {
    // Null entries are skipped because loadData calls this before playerValueProblems removes
    // them.
    for (auto& card : player::deck)
        if (card) card->owner = player::playerCharacter;
}

// Without `mend` the fields stay untouched and the lines only describe them.
std::vector<std::string> loadGameData::playerValueProblems(player::fields& p, bool mend) {
    std::vector<std::string> lines;
    if (p.gold < 0) {
        lines.push_back("gold " + std::to_string(p.gold) + " is below 0" + (mend ? "; using 0" : ""));
        if (mend) p.gold = 0;
    }
    for (size_t i = 0; i < p.deck.size(); ++i) {
        const auto& card = p.deck[i];
        if (!card) {
            lines.push_back("deck entry " + std::to_string(i) + " is null" + (mend ? "; left out" : ""));
            continue;
        }
        // Without a card table at all the install is broken, and says so itself.
        const std::string& name = card->card.name.str();
        if (!loadJson::cardAll.allCard.empty() && !findRow(loadJson::cardAll.allCard, name))
            lines.push_back("deck card " + std::to_string(i) + " \"" + name +
                            "\" has no row in the card table; it plays as saved");
    }
    // Erased after the loop so that reported positions are those in the file: in a deck of A,
    // null, C, a line about C says 2, though C ends up at 1.
    if (mend) std::erase(p.deck, nullptr);
    return lines;
}

std::vector<std::string> loadGameData::levelProgressValueProblems(const levelProgress::fields& l) {
    std::vector<std::string> lines;
    if (!l.haveSave) return lines;
    const std::string at = std::to_string(l.row) + "-" + std::to_string(l.column);
    if (l.killBossNum < 0) lines.push_back("killBossNum " + std::to_string(l.killBossNum) + " is below 0");
    // The sign is tested first because a negative row cast to size_t would become huge. A row
    // equal to the list size is valid, since row r fights entry r - 1: ten bosses allow rows 0 to
    // 10.
    if (l.row < 0 || static_cast<size_t>(l.row) > l.bossList.size()) {
        lines.push_back("position " + at + " is off the map (rows 0 to " + std::to_string(l.bossList.size()) +
                        "); the run goes on after its last beaten boss");
    } else if (l.column != 0 &&
               std::none_of(l.awardAfterBattleList.begin(), l.awardAfterBattleList.end(), [&](const auto& s) {
                   // Steps can be null in the list, so the pointer is tested first. Column 0 is
                   // the boss step and is not looked up here.
                   return s && s->row == l.row && s->column == l.column;
               })) {
        lines.push_back("position " + at + " names no step; the run moves on to the next");
    }
    return lines;
}

std::string loadGameData::recordFileName(std::string_view savePath) {
    // Summaries keep the full path of the device that wrote them; only the last name counts.
    size_t cut = savePath.find_last_of("/\\");
    std::string name(cut == std::string_view::npos ? savePath : savePath.substr(cut + 1));
    // A path ending in a separator leaves an empty name and is refused, as is a name with ".."
    // anywhere in it. A zero byte would cut the name short when passed on as a C string.
    if (name.empty() || name == "." || name.find("..") != std::string::npos || name.find('\0') != std::string::npos)
        return {};
    return name;
}

void loadGameData::loadPassRecord(const std::string& path) {
    // Cleared first, so a refused or failed load leaves no record instead of the one loaded
    // before. The new record is published only once it has been read in full.
    passRecordData::currentPR.reset();
    std::string name = recordFileName(path);
    if (name.empty()) {
        engine::Log::warn("cleared-run record path refused: \"" + path + "\"");
        return;
    }
    auto record = std::make_shared<passRecord>();
    if (loadFile(engine::DataFolder::file(name), *record)) passRecordData::currentPR = record;
}

}  // namespace game
