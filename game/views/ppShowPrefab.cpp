/*
 * Turns a profession passive into a title, picture and marked-up text, and in award mode adds it
 * to the player's list, applies its action and moves the level on. show must run first, because
 * carryOut works from the ppInfo stored there. In other modes there is no pick slot and carryOut
 * just returns true.
 */
#include "game/views/ppShowPrefab.h"

#include "game/account/TAEventControl.h"
#include "game/adventure/chooseAward.h"
#include "game/adventure/heroHead.h"
#include "game/adventure/levelSceneControl.h"
#include "game/data/player.h"
#include "game/views/uiStyle.h"

namespace game {

namespace {

// The search resumes after the inserted text, so a `to` containing `from` isn't replaced again.
// `from` must not be empty, or the loop would never end.
std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

}  // namespace

void ppShowPrefab::show(const professionPassiveInformation& pp, cardSelectType t) {
    ppInfo = pp;
    std::string title = ppInfo.build.str();
    // Level 2 appends "2级"; level 4 shows the build name alone.
    if (ppInfo.level <= 3) title += std::to_string(ppInfo.level) + "级";
    std::string text = replaceAll(replaceAll(markKeywords(ppInfo.des), "【", uiStyle::keywordMarkup), "】", "</color>");
    draw(ppInfo.image, title, text, t);
}

engine::Ref<ppShowPrefab>* ppShowPrefab::pickSlot() {
    if (type == cardSelectType::award)
        if (auto screen = chooseAward::instance) return &screen->selectedPP;
    return nullptr;
}

bool ppShowPrefab::carryOut() {
    if (type == cardSelectType::award) {
        // A build already at its top level is not taken; its tips stay open.
        if (ppInfo.level == 4) return false;
        // Tested before anything changes, so a refusal leaves the player's list untouched.
        if (!levelSceneControl::stepOpen()) return false;
        player::professionPassiveList.push_back(ppInfo);
        player::playerOutBattleAcion(ppInfo.actionType, ppInfo.param1, ppInfo.param2);
        if (auto head = heroHead::instance) head->show();
        if (auto level = levelSceneControl::instance) level->nextLevel();
        TAEventControl::chooseProfessionBuild(ppInfo.build, ppInfo.level);
        musicControl::voice("其他-获得奖励2");
    }
    return true;
}

}  // namespace game
