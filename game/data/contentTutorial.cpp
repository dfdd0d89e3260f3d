/*
 * Builds the set of names that can appear in the tutorial battle, then walks the combat steps and
 * appends a line for each index or name that does not fit. The deck and character sets must be
 * complete before the step loop, because steps are only compared with them. The tables in loadJson
 * must already be loaded.
 */
#include "game/data/contentTutorial.h"

#include <set>

#include "game/data/loadJson.h"
#include "game/data/textHelper.h"

namespace game {

namespace {

void addList(std::set<std::string>& into, const std::string& list) {
    for (auto& n : textHelper::splitList(list))
        if (!n.empty()) into.insert(n);
}

// With a count of 3, values 0 to 2 pass; -1 passes only when noneAllowed is set.
void needIndex(std::vector<std::string>& problems, const std::string& where, const char* what, int value, int count,
               bool noneAllowed) {
    if (noneAllowed && value == -1) return;
    if (value < 0 || value >= count)
        problems.push_back(where + ": " + what + " " + std::to_string(value) + " is not on the tutorial layer (0 to " +
                           std::to_string(count - 1) + (noneAllowed ? ", or -1)" : ")"));
}

}  // namespace

void contentTutorial::lint(std::vector<std::string>& problems) {
    std::set<std::string> deck;
    // Without this parameter the deck is empty, so a "出牌" step passes only with "任意".
    addList(deck, loadJson::paramText("玩家战斗教学牌组").value_or(""));
    std::set<std::string> characters{"勇者"};
    for (const auto& name : deck)
        for (const auto& row : loadJson::cardAll.allCard)
            if (row.name == name && row.type == "随从") characters.insert(name);
    const auto& bosses = loadJson::monsterAll.allBoss;
    // The battle's boss is row 1, so a table with fewer than two rows adds no boss names.
    if (bosses.size() > 1) {
        const auto& boss = bosses[1];
        characters.insert(boss.name.str());
        addList(characters, boss.initialMonsterList.str());
        addList(characters, boss.magicCard.str());
        for (const auto& group : boss.card) addList(characters, group.str());
    }
    const auto& steps = loadJson::tutorialAll.allCombatT;
    for (size_t i = 0; i < steps.size(); ++i) {
        const auto& s = steps[i];
        const std::string where = "tutorial.allCombatT[" + std::to_string(i) + "]";
        // contentIndex is only checked for a step whose text has a duration.
        if (s.contentDuration > 0)
            needIndex(problems, where, "contentIndex", s.contentIndex, tutorialLayerSize::textPanels, false);
        needIndex(problems, where, "roundIndex", s.roundIndex, tutorialLayerSize::masks, true);
        needIndex(problems, where, "tipsIndex", s.tipsIndex, tutorialLayerSize::pointers, true);
        const std::string& param = s.param;
        if (s.action == "出牌" && param != "任意" && !deck.count(param))
            problems.push_back(where + ": card \"" + param + "\" is not in the tutorial deck (玩家战斗教学牌组)");
        if ((s.action == "点击图标" || s.action == "按住随从图标") && !characters.count(param))
            problems.push_back(where + ": \"" + param + "\" is not a character of the tutorial battle");
    }
}

}  // namespace game
