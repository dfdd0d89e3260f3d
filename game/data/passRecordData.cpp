/*
 * Keeps the list of cleared runs in step with their record files. `passGame` picks an unused name,
 * saves the full record under it, then appends the summary and saves the list.
 */
#include "game/data/passRecordData.h"

#include <filesystem>
#include <set>

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "game/data/loadGameData.h"
#include "game/data/saveGameData.h"

namespace fs = std::filesystem;

namespace game {

// `prBList` and `currentPR` are references into this object; resetting it by assignment keeps them
// valid.
passRecordData::fields passRecordData::state;

std::string passRecordData::freeRecordName() {
    std::set<std::string> named;
    // Names in summaries count as used even if their file is gone: with "passRecord0.json" listed
    // but deleted and "passRecord1.json" on disk, the result is "passRecord2.json".
    for (const auto& b : prBList) named.insert(loadGameData::recordFileName(b.savePath.str()));
    for (int n = 0;; ++n) {
        std::string name = "passRecord" + std::to_string(n) + ".json";
        if (named.count(name)) continue;
        // A dangling link or a folder of that name is taken too.
        std::error_code ec;
        fs::file_type type = fs::symlink_status(engine::DataFolder::file(name), ec).type();
        // Tested before `ec`, since a file that is not there may set the error code as well.
        if (type == fs::file_type::not_found) return name;
        if (ec) {  // the folder cannot be looked into; the write will say why it fails
            engine::Log::error("cannot look for a free cleared-run record name: " + ec.message());
            return name;
        }
    }
}

void passRecordData::normalisePaths() {
    for (auto& b : prBList) {
        std::string name = loadGameData::recordFileName(b.savePath.str());
        // A path that yields no file name is left as it is.
        if (!name.empty()) b.savePath = engine::DataFolder::file(name).string();
    }
}

void passRecordData::passGame(const passRecord& pr) {
    const std::string path = engine::DataFolder::file(freeRecordName()).string();
    saveGameData::savePassRecord(pr, path);
    prBList.push_back(briefOf(pr, path));
    saveGameData::savePRList();
}

prBrief passRecordData::briefOf(const passRecord& pr, const std::string& path) {
    prBrief brief;
    brief.savePath = path;
    brief.passTime = pr.passTime;
    // Parts the record lacks leave their summary fields null.
    if (pr.difficulty) brief.difficulty = pr.difficulty->name;
    if (pr.hero) brief.heroHead = pr.hero->head;
    if (pr.profession1) {
        brief.profession = pr.profession1->name;
        brief.pImage = pr.profession1->image;
    }
    return brief;
}

}  // namespace game
