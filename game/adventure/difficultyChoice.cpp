/*
 * Keeps a position in the difficulty table, draws that row's name, description and unlock notice,
 * and moves the position one step per arrow click. The first position comes from usage slot 0 of
 * professionChoice, clamped to the table. After that, a successful click changes currentDifficulty
 * and must redraw both the text and the arrows, as neither follows the position by itself. Moving
 * right is bound by the table's end and by the difficulty recorded for the chosen profession.
 */
#include "game/adventure/difficultyChoice.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/adventure/professionChoice.h"
#include "game/data/loadJson.h"
#include "game/data/textHelper.h"
#include "game/data/unlockProgress.h"
#include "game/views/tipsUI.h"
#include "game/views/viewBuild.h"

namespace game {

namespace {

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// replaced again. An empty `from` would match at every position and never end, hence the early
// return.
std::string replaceAll(std::string s, std::string_view from, std::string_view to) {
    if (from.empty()) return s;
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

}  // namespace

void difficultyChoice::awake() { instance = ref<difficultyChoice>(); }

void difficultyChoice::onDestroy() {
    // A newer object may already have taken over `instance`; only the current holder clears it.
    if (instance.get() == this) instance.reset();
}

// With three rows, 5 becomes 2 and -1 becomes 0. An empty table also gives 0, so a caller must
// check for rows before using the result as an index.
int32_t difficultyChoice::clampDifficulty(int32_t d) {
    int32_t last = static_cast<int32_t>(loadJson::difficultyAll.allDifficulty.size()) - 1;
    if (last < 0) return 0;
    if (d > last || d < 0) {
        engine::Log::warn("difficulty position " + std::to_string(d) + " is outside the table; " +
                          std::to_string(std::clamp(d, 0, last)) + " is used");
    }
    return std::clamp(d, 0, last);
}

void difficultyChoice::start() {
    currentDifficulty = clampDifficulty(professionChoice::usageOf(0).difficulty);
    showDifficulty();
    showLeftRight();
}

void difficultyChoice::showDifficulty() {
    const auto& rows = loadJson::difficultyAll.allDifficulty;
    if (rows.empty()) return;
    const auto row = rows[static_cast<size_t>(clampDifficulty(currentDifficulty))];
    viewBuild::setText(difText, row.name);
    viewBuild::setText(des, replaceAll(row.des.str(), textHelper::semicolon, "   "));
    auto* notice = unlockNewText ? unlockNewText->gameObject()->parent() : nullptr;
    if (notice) notice->setActive(false);
    // Looks for the nearest harder row that opens something beyond the current one. If the current
    // row lists A and the next lists A and B, the notice names B. The current text is removed as
    // one whole string, and a row left with nothing is passed over.
    for (size_t i = static_cast<size_t>(currentDifficulty) + 1; i < rows.size(); ++i) {
        std::string rest = rows[i].newSystem.str();
        if (!row.newSystem.empty()) rest = replaceAll(rest, row.newSystem.str(), "");
        rest = replaceAll(rest, textHelper::comma, "");
        if (rest.empty()) continue;
        viewBuild::setText(unlockNewText, rows[i].name + "开放\n【" + rest + "】");
        if (notice) notice->setActive(true);
        break;
    }
}

void difficultyChoice::showLeftRight() {
    int32_t last = static_cast<int32_t>(loadJson::difficultyAll.allDifficulty.size()) - 1;
    viewBuild::setActive(left, currentDifficulty != 0);
    viewBuild::setActive(right, currentDifficulty < last);
}

void difficultyChoice::clickLeft() {
    if (currentDifficulty <= 0) return;
    --currentDifficulty;
    showDifficulty();
    showLeftRight();
}

void difficultyChoice::clickRight() {
    // Stays 0 when no profession is chosen, which refuses even the step from 0 to 1.
    int32_t chosen = 0;
    if (auto choice = professionChoice::instance; choice && choice->choiceIndex >= 0)
        chosen = professionChoice::usageOf(static_cast<size_t>(choice->choiceIndex)).difficulty;
    // The target position may equal the recorded difficulty but not pass it: with 2 recorded,
    // going from 1 to 2 is allowed and from 2 to 3 shows the tip.
    if (chosen < currentDifficulty + 1) {
        if (auto* tips = tipsUI::get()) tips->showTips("请先通关当前难度", right.get(), 1.5f);
        return;
    }
    int32_t last = static_cast<int32_t>(loadJson::difficultyAll.allDifficulty.size()) - 1;
    if (currentDifficulty >= last) return;
    ++currentDifficulty;
    showDifficulty();
    showLeftRight();
}

}  // namespace game
