/*
 * Fills the history screen from the static profile data, one tab at a time. start selects the
 * cleared-run tab, and from then on the tab toggles call label1Switch, which hides everything,
 * shows what the tab needs and rebuilds its list through the tile templates. Cleared runs and
 * achievements share the grid content2, so each of those tabs empties it and sets its own cell
 * size. The templates must be assigned before start, since a missing one simply yields no tiles.
 */
#include "game/meta/historyControl.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/GridLayoutGroup.h"
#include "game/data/historyAchievement.h"
#include "game/data/loadJson.h"
#include "game/data/passRecordData.h"
#include "game/data/unlockProgress.h"
#include "game/meta/achievementPrefab.h"
#include "game/meta/historyTiles.h"
#include "game/views/viewBuild.h"

namespace game {

namespace {

// Each child is detached before it is destroyed, because the loop ends on childCount. If
// destruction were put off to a later moment, an attached child would keep the loop running, and
// the layout would still count it beside the new tiles.
void clearChildren(engine::GameObject* parent) {
    if (!parent) return;
    while (parent->childCount() > 0) {
        auto* c = parent->child(0);
        c->setParent(nullptr, false);
        engine::GameObject::destroy(c);
    }
}

void setCell(engine::GameObject* grid, float w, float h) {
    if (!grid) return;
    if (auto* layout = grid->getComponent<engine::GridLayoutGroup>()) layout->cellSize = {w, h};
}

}  // namespace

void historyControl::awake() { instance = ref<historyControl>(); }

void historyControl::onDestroy() {
    // Clears the reference only while it still points here, so a newer control that has already
    // registered itself is not lost.
    if (instance.get() == this) instance = {};
}

void historyControl::start() {
    if (historyToggle) {
        // Setting a toggle that is already on brings no change and so no callback, which is why
        // the tab is opened directly in that case. Otherwise switching it on opens the tab through
        // the toggle's listener.
        if (historyToggle->isOn()) label1Switch("通关记录");
        else historyToggle->setIsOn(true);
    }
}

// With 3 records, a streak of 2 and 41 kills this gives "通关3次  连胜2次  累计击杀41首领".
std::string historyControl::passRecordLine() {
    return "通关" + std::to_string(passRecordData::prBList.size()) + "次" + "  连胜" +
           std::to_string(unlockProgress::winningStreak) + "次" + "  累计击杀" + std::to_string(unlockProgress::killBossNum) +
           "首领";
}

void historyControl::label1Switch(const std::string& type) {
    viewBuild::setActive(content1, false);
    viewBuild::setActive(content2, false);
    if (passRecordTitle) passRecordTitle->gameObject()->setActive(false);
    // The slider's parent also holds the count text, so switching that one object shows or hides
    // both.
    auto* summary = achievementProgress ? achievementProgress->gameObject()->parent() : nullptr;
    if (summary) summary->setActive(false);

    if (type == "职业") {
        viewBuild::setActive(content1, true);
        // Both contents live in one scroll view, so it must be pointed at the one now visible, or
        // it would scroll the hidden list.
        if (scrollView) scrollView->setContent(content1.get());
        clearChildren(content1.get());
        const auto& rows = loadJson::professionPassiveAll.allProfession;
        const auto& usages = unlockProgress::professionUsageList;
        // Rows and usages are paired by index and must be in the same order; the shorter list sets
        // the limit. In this class the bare name professionInfoPrefab means the template field, so
        // the component type needs the game:: prefix.
        const size_t n = std::min(rows.size(), usages.size());
        for (size_t i = 0; i < n; ++i)
            if (professionInfoPrefab)
                if (auto* o = professionInfoPrefab(content1.get()))
                    if (auto* tile = o->getComponent<game::professionInfoPrefab>()) tile->show(rows[i], usages[i]);
    } else if (type == "通关记录") {
        viewBuild::setActive(content2, true);
        if (passRecordTitle) passRecordTitle->gameObject()->setActive(true);
        if (scrollView) scrollView->setContent(content2.get());
        clearChildren(content2.get());
        const auto& list = passRecordData::prBList;
        // Walked from the back, since the newest run is at the end of the list.
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (passRecordPrefab)
                if (auto* o = passRecordPrefab(content2.get()))
                    if (auto* entry = o->getComponent<game::passRecordPrefab>()) entry->show(*it);
        // Restores the height for runs, which the achievement tab sets to 230.
        setCell(content2.get(), 630, 170);
        viewBuild::setText(passRecordTitle, passRecordLine());
    } else if (type == "成就") {
        viewBuild::setActive(content2, true);
        if (summary) summary->setActive(true);
        if (scrollView) scrollView->setContent(content2.get());
        clearChildren(content2.get());
        int finished = 0;
        const auto& list = historyAchievement::achievementList;
        for (const auto& ad : list) {
            if (!ad) continue;
            if (ad->finish) ++finished;
            if (achievementPrefab)
                if (auto* o = achievementPrefab(content2.get()))
                    if (auto* tile = o->getComponent<game::achievementPrefab>()) tile->show(*ad);
        }
        setCell(content2.get(), 630, 230);
        const int total = static_cast<int>(list.size());
        viewBuild::setText(achievementText, std::to_string(finished) + "/" + std::to_string(total));
        // 12 finished of 48 gives "12/48" and a bar at 0.25. An empty list sets 0 instead of
        // dividing by zero.
        if (achievementProgress)
            achievementProgress->setValueWithoutNotify(total > 0 ? static_cast<float>(finished) / static_cast<float>(total)
                                                                 : 0.f);
    }
    // Every tab opens at the top of its list, not where this or another tab was scrolled to.
    if (scrollView) scrollView->setVerticalNormalizedPosition(1.f);
}

void historyControl::returnToMain() { engine::SceneManager::load("mainMenu"); }

}  // namespace game
