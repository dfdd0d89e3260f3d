#include "game/data/passRecordData.h"

#include "engine/io/DataFolder.h"
#include "game/data/saveGameData.h"

namespace game {

passRecordData::fields passRecordData::state;

void passRecordData::passGame(const passRecord& pr) {
    const std::string name = "passRecord" + std::to_string(prBList.size()) + ".json";
    const std::string path = engine::DataFolder::file(name).string();
    saveGameData::savePassRecord(pr, path);
    prBrief brief;
    brief.savePath = path;
    brief.passTime = pr.passTime;
    if (pr.difficulty) brief.difficulty = pr.difficulty->name;
    if (pr.hero) brief.heroHead = pr.hero->head;
    if (pr.profession1) {
        brief.profession = pr.profession1->name;
        brief.pImage = pr.profession1->image;
    }
    prBList.push_back(std::move(brief));
    saveGameData::savePRList();
}

}  // namespace game
