/*
 * Checks the content tables, the save files and the art, prints what it finds and returns 0, or 1
 * when there is any problem. runContentCheck loads the tables first, then runs the linter, the
 * save check and the art check, which append to one problem list; warnings and report lines are
 * printed without changing the result. The save check reads a file onto a reset state, writes it
 * back as text and compares the two. For the seven fixed file names these are the game's own
 * global states, so what they held before is lost.
 */
#include "game/data/ContentCheck.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <unistd.h>

#include "engine/io/DataFolder.h"
#include "engine/io/Resources.h"
#include "game/data/contentLinter.h"
#include "game/data/gameParam.h"
#include "game/data/historyAchievement.h"
#include "game/data/levelProgress.h"
#include "game/data/loadGameData.h"
#include "game/data/loadJson.h"
#include "game/data/passRecordData.h"
#include "game/data/player.h"
#include "game/data/saveGameData.h"
#include "game/data/systemSetting.h"
#include "game/data/unlockProgress.h"
#include "game/views/artCheck.h"
#include "game/views/artSetup.h"

namespace fs = std::filesystem;

namespace game {

namespace {

std::string withoutBom(std::string text) {
    // Only a mark at the very start is cut; both the comparison and the reported byte position
    // then count from after it.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return text;
}

// Reads one save text onto a fresh `target` and writes it back; the rewritten text, or nothing
// with `problems` when the file does not read.
template <class T>
std::optional<std::string> roundTrip(const std::string& text, T& target, std::vector<std::string>& problems,
                                     void (*afterRead)() = nullptr) {
    if (!loadGameData::readText(text, target, problems)) return std::nullopt;
    // Runs between reading and writing, so the text produced is that of the state after the hook.
    if (afterRead) afterRead();
    return saveGameData::jsonOf(target);
}

std::optional<std::string> roundTripFile(const std::string& name, const std::string& text,
                                         std::vector<std::string>& problems) {
    // Each branch resets its state first, so nothing left over from earlier contents can reach the
    // rewritten text.
    if (name == saveGameData::playerFile) {
        player::resetDefaults();
        return roundTrip(text, player::state, problems, &loadGameData::relinkDeckOwners);
    }
    if (name == saveGameData::gameParamFile) {
        gameParam::resetDefaults();
        return roundTrip(text, gameParam::state, problems);
    }
    if (name == saveGameData::levelProgressFile) {
        levelProgress::resetDefaults();
        return roundTrip(text, levelProgress::state, problems);
    }
    if (name == saveGameData::unlockProgressFile) {
        unlockProgress::resetDefaults();
        return roundTrip(text, unlockProgress::state, problems);
    }
    if (name == saveGameData::historyAchievementFile) {
        historyAchievement::resetDefaults();
        return roundTrip(text, historyAchievement::state, problems);
    }
    if (name == saveGameData::passRecordFile) {
        passRecordData::resetDefaults();
        return roundTrip(text, passRecordData::state, problems);
    }
    if (name == saveGameData::settingFile) {
        systemSetting::resetDefaults();
        return roundTrip(text, systemSetting::state, problems);
    }
    // Names from saveFileNames that match none of the above are the numbered records, read into a
    // local object so no global state changes.
    passRecord record;
    return roundTrip(text, record, problems);
}

// Whether anything at all stands at `p`: a file, a folder, a FIFO or a symlink, dangling or not.
bool present(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// The save files of the data folder, in reading order, then the cleared-run records by name;
// whatever stands under a save file's name is listed, so a folder or FIFO there is reported.
std::vector<std::string> saveFileNames(const fs::path& dataDir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const char* n : {saveGameData::playerFile, saveGameData::gameParamFile, saveGameData::levelProgressFile,
                          saveGameData::unlockProgressFile, saveGameData::historyAchievementFile,
                          saveGameData::passRecordFile, saveGameData::settingFile})
        if (present(dataDir / n)) names.emplace_back(n);
    std::vector<std::string> records;
    static const std::regex recordName(R"(passRecord[0-9]+\.json)");
    for (fs::directory_iterator it(dataDir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string n = it->path().filename().string();
        if (std::regex_match(n, recordName)) records.push_back(n);
    }
    // A directory is walked in no fixed order, so sorting keeps the output stable; as text,
    // passRecord10.json comes before passRecord2.json.
    std::sort(records.begin(), records.end());
    names.insert(names.end(), records.begin(), records.end());
    return names;
}

size_t firstDifference(const std::string& a, const std::string& b) {
    // When one text is a prefix of the other, the answer is the shorter length: "ab" against "abc"
    // gives 2. Equal texts give their length too, so the caller compares them first.
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return i;
    return n;
}

fs::path makeScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "game-check-XXXXXX").string();
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer ending in a
    // null; failure gives back an empty path.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) return {};
    return fs::path(buf.data());
}

void checkSaves(const fs::path& dataDir, std::vector<std::string>& problems) {
    std::error_code ec;
    // No data folder, or one without save files, is not a problem; both return before a scratch
    // folder is made.
    if (dataDir.empty() || !fs::is_directory(dataDir, ec)) return;
    auto names = saveFileNames(dataDir);
    if (names.empty()) return;
    fs::path scratch = makeScratchFolder();
    if (scratch.empty()) {
        problems.push_back("save check: cannot create a scratch folder");
        return;
    }
    for (const auto& name : names) {
        engine::FileRead read = engine::readRegularFile(dataDir / name);
        if (read.fault == engine::ReadFault::notRegular) {
            problems.push_back("save \"" + name + "\": not a regular file (" + read.why + ")");
            continue;
        }
        if (!read.text) {
            problems.push_back("save \"" + name + "\": cannot be read (" + read.why + ")");
            continue;
        }
        std::string original = withoutBom(*read.text);
        std::vector<std::string> readProblems;
        auto rewritten = roundTripFile(name, original, readProblems);
        if (!rewritten) {
            for (const auto& p : readProblems) problems.push_back("save \"" + name + "\": does not read: " + p);
            continue;
        }
        std::vector<std::string> values;
        // The value checks read the global state that roundTripFile has just filled, so they must
        // run before the next file is handled; a file that did not read never gets here.
        if (name == saveGameData::playerFile) values = loadGameData::playerValueProblems(player::state, false);
        if (name == saveGameData::levelProgressFile) values = loadGameData::levelProgressValueProblems(levelProgress::state);
        for (const auto& p : values) problems.push_back("save \"" + name + "\": " + p);
        engine::writeFileAtomic(scratch / name, *rewritten);
        if (*rewritten != original)
            problems.push_back("save \"" + name + "\": rewritten text differs from the file at byte " +
                               std::to_string(firstDifference(*rewritten, original)));
    }
    // The scratch copies served the comparison; nothing of the check stays behind.
    fs::remove_all(scratch, ec);
}

// The first `n` bytes of `s` or fewer, never ending inside a UTF-8 sequence.
size_t utf8Cut(const std::string& s, size_t from, size_t n) {
    // Past this line s[from + n] is a valid index. With n at 2 in "aéb", that index is the second
    // byte of é, so n drops to 1 and the cut falls before the letter.
    if (from + n >= s.size()) return s.size() - from;
    while (n > 0 && (static_cast<unsigned char>(s[from + n]) & 0xC0) == 0x80) --n;
    return n;
}

// A problem line with every long quoted value cut, so a name of megabytes prints as a line.
std::string shortened(const std::string& line) {
    constexpr size_t keep = 80;
    constexpr size_t longest = 2000;
    std::string out;
    size_t pos = 0;
    while (pos < line.size()) {
        size_t open = line.find('"', pos);
        // An opening quote without a partner ends the loop, and the rest of the line is copied
        // unchanged below.
        size_t close = open == std::string::npos ? open : line.find('"', open + 1);
        if (close == std::string::npos) break;
        out.append(line, pos, open + 1 - pos);
        size_t length = close - open - 1;
        // A quoted value of 100 plain letters keeps its first 80 and gains ...(100 bytes); the
        // number is the full length, not what was cut.
        if (length > keep) {
            out.append(line, open + 1, utf8Cut(line, open + 1, keep));
            out += "...(" + std::to_string(length) + " bytes)";
        } else {
            out.append(line, open + 1, length);
        }
        out += '"';
        pos = close + 1;
    }
    out.append(line, std::min(pos, line.size()), std::string::npos);
    // Many short values can still add up, so the whole line is limited as well, to 2000 bytes
    // before the dots.
    if (out.size() > longest) out = out.substr(0, utf8Cut(out, 0, longest)) + "...";
    return out;
}

}  // namespace

int runContentCheck(const std::string& assetsDir, const std::string& dataDir) {
    std::error_code ec;
    // Without the assets folder there is nothing to load, so this message alone goes to stderr and
    // the check ends at once.
    if (!fs::is_directory(assetsDir, ec)) {
        std::fprintf(stderr, "check: assets folder not found: %s\n", assetsDir.c_str());
        return 1;
    }
    engine::Resources::setRoot(assetsDir);
    std::vector<std::string> problems;
    loadJson::loadjson(&problems, true);
    contentLinter::lintForm(problems);
    std::vector<std::string> report;
    contentLinter::lint(problems, &report);
    checkSaves(fs::path(dataDir), problems);
    // Kept apart from the problems, because a missing catalogue or another warning must not make
    // the check fail.
    std::vector<std::string> artWarnings;
    // A folder of tables alone (a test's fixture) has no art to check.
    if (fs::is_regular_file(fs::path(assetsDir) / "art" / "catalogue.json", ec)) {
        artSetup::init(assetsDir);
        artCheck::check(artCheck::requiredPaths(), problems, artWarnings, report);
        artCheck::checkEffects(problems, &report);
    } else
        artWarnings.push_back("art: no art/catalogue.json in the assets folder; pictures and sounds not checked");

    for (const auto& line : artWarnings) std::printf("check: warning: %s\n", line.c_str());
    for (const auto& line : report) std::printf("check: %s\n", shortened(line).c_str());
    for (const auto& p : problems) std::printf("check: %s\n", shortened(p).c_str());
    if (!problems.empty()) {
        std::printf("check: %zu problem(s)\n", problems.size());
        return 1;
    }
    std::printf("check: content and save files are clean\n");
    return 0;
}

}  // namespace game
