/*
 * Builds and runs the in-run menu: a cover holding a button box and a question dialog. create
 * leaves it inactive; open refreshes the buttons, stops the time scale and raises the panel, and
 * close hides it and lets time run. New run and settlement store a text in confirmType and wait
 * for confirm to branch on it, while restart, main menu and quit act on the first tap. Each path
 * that loads a scene sets the time scale back to 1 first, since open left it at 0.
 */
#include "game/views/menuPanel.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/battle/actionStaticFunction.h"
#include "game/data/gameParam.h"
#include "game/data/levelProgress.h"
#include "game/data/loadGameData.h"
#include "game/data/loadJson.h"
#include "game/data/player.h"
#include "game/data/saveGameData.h"
#include "game/data/unlockProgress.h"
#include "game/meta/screenBuild.h"
#include "game/meta/storedRunKeeper.h"
#include "game/views/settingPanel.h"
#include "game/views/viewBuild.h"
#include "game/views/uiStyle.h"

namespace game {

namespace {

using engine::Color;

// The position of the first row named `name`; 0 with a log line when none is.
template <class Row>
int indexByName(const std::vector<Row>& rows, const std::string& name, const char* what) {
    // Rows sharing a name resolve to the first one. An empty table also gives 0, so the result is
    // a valid index only when there are rows.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].name == name) return static_cast<int>(i);
    engine::Log::warn(std::string("new run: the run's ") + what + " \"" + name + "\" names no row; the first is used");
    return 0;
}

}  // namespace

menuPanel* menuPanel::create(engine::GameObject* canvas, bool inBattle) {
    auto* cover = viewBuild::image(canvas, "menuPanel", engine::Canvas::kWidth, engine::Canvas::kHeight, 0, 0, "");
    uiStyle::dressCover(cover, Color::rgb(0x000000, 0.6f));
    // The cover takes the taps that miss the box, so they don't reach the screen underneath.
    cover->raycastTarget = true;
    auto* root = cover->gameObject();
    auto* m = root->addComponent<menuPanel>();
    m->inBattle = inBattle;
    auto self = m->ref<menuPanel>();
    // Turns a member function into a button callback that looks the panel up through its Ref at
    // each tap and does nothing once it is gone.
    auto on = [self](void (menuPanel::*op)()) {
        return [self, op] {
            if (auto* p = self.get()) (p->*op)();
        };
    };
    auto* box = screenBuild::dialog(root, "box", 520, 820, 0, 0);
    // Options hidden at this moment close up instead of leaving holes; the box fits what is left.
    auto* stack = box->addComponent<engine::VerticalLayoutGroup>();
    stack->childAlignment = engine::ChildAlignment::upperCenter;
    stack->spacing = 14.f;
    stack->padding = {0.f, 0.f, 30.f, 36.f};
    // The box height now comes from the stack and not from the 820 passed to dialog.
    stack->fitHeight = true;
    viewBuild::label(box, "title", 300, 70, 0, 350, 36, Color::rgb(0xF2D9A0))->setText("菜单");
    // Created under the canvas and not under the menu's cover, so it is a sibling that setting has
    // to raise above the menu.
    auto* settings = settingPanel::create(canvas);
    m->settingPanelObject = settings->gameObject()->ref();
    // The settings box is smaller than the menu's: the menu steps aside while it is up.
    settings->onClosed = [boxRef = box->ref()] {
        if (auto* b = boxRef.get()) b->setActive(true);
    };
    const Color plain = Color::rgb(0x3C5A7A);
    screenBuild::button(box, "settingButton", 300, 76, 0, 250, "设置", on(&menuPanel::setting), plain, 34);
    m->newOpeningBtn = screenBuild::button(box, "newOpeningBtn", 300, 76, 0, 160, "新开局", on(&menuPanel::newOpening),
                                           plain, 34)->gameObject()->ref();
    m->restartBtn = screenBuild::button(box, "restartButton", 300, 76, 0, 70, "重新开始", on(&menuPanel::restart), plain,
                                        34)->gameObject()->ref();
    m->giveUpBtn = screenBuild::button(box, "giveUpButton", 300, 76, 0, -20, "结算", on(&menuPanel::giveUp),
                                       Color::rgb(0x7A3C3C), 34)->gameObject()->ref();
    screenBuild::button(box, "mainMenuButton", 300, 76, 0, -110, "主菜单", on(&menuPanel::mainMenu), plain, 34);
    screenBuild::button(box, "quitButton", 300, 76, 0, -200, "退出游戏", on(&menuPanel::quitGame), Color::rgb(0x555555), 34);
    screenBuild::button(box, "closeButton", 300, 76, 0, -320, inBattle ? "返回战斗" : "返回", on(&menuPanel::close),
                        Color::rgb(0x4A5568), 34);

    auto* dialog = screenBuild::dialog(root, "confirmPanel", 860, 380, 0, 0);
    m->confirmTips = viewBuild::label(dialog, "confirmTips", 780, 120, 0, 70, 36)->ref<engine::Text>();
    screenBuild::button(dialog, "confirmButton", 240, 86, -160, -110, "确定", on(&menuPanel::confirm));
    screenBuild::button(dialog, "cancelButton", 240, 86, 160, -110, "取消", on(&menuPanel::cancel), Color::rgb(0x555555));
    m->confirmPanel = dialog->ref();
    // The question holds the menu behind it: only its own two answers can be tapped.
    screenBuild::makeModal(dialog, Color::rgb(0x000000, 0.5f));
    dialog->setActive(false);
    root->setActive(false);
    return m;
}

// With killBossNum at 2, the tutorial finished and a battle running, all three buttons show; with
// the tutorial unfinished only restart is left of them.
void menuPanel::refreshButtons() {
    const bool tutorial = !unlockProgress::finishCombatTutorial;
    // A new run or a settlement during the tutorial would leave it unfinished for the next boss.
    viewBuild::setActive(newOpeningBtn, unlockProgress::killBossNum > 0 && !tutorial);
    viewBuild::setActive(giveUpBtn, !tutorial);
    // On the level screen the boss of the current row is not set up yet: nothing to restart.
    viewBuild::setActive(restartBtn, inBattle);
    // Has to follow the three switches above, so that the stack is laid out with the buttons as
    // they are now.
    if (auto* box = gameObject()->findChild("box"))
        if (auto* stack = box->getComponent<engine::VerticalLayoutGroup>()) stack->layout();
}

void menuPanel::open() {
    // setting hides the box and relies on onClosed to bring it back; showing it here means the
    // menu never opens without its buttons.
    if (auto* box = gameObject()->findChild("box")) box->setActive(true);
    refreshButtons();
    viewBuild::setActive(confirmPanel, false);
    // Holds whatever runs on scaled time until close or a scene change sets the scale to 1 again.
    engine::Time::setTimeScale(0.f);
    gameObject()->setActive(true);
    gameObject()->setAsLastSibling();
}

void menuPanel::close() {
    // Writes 1 outright; the scale in force before open is not remembered.
    engine::Time::setTimeScale(1.f);
    viewBuild::setActive(confirmPanel, false);
    gameObject()->setActive(false);
}

void menuPanel::newOpening() {
    // confirm compares against this exact text, so the two places must change together.
    confirmType = "新开局";
    viewBuild::setText(confirmTips, "确定重新开始本局游戏吗？");
    viewBuild::setActive(confirmPanel, true);
}

void menuPanel::giveUp() {
    // This is longer than the button's label 结算; confirm matches this text, not the label.
    confirmType = "结算本局";
    viewBuild::setText(confirmTips, "确定结算本局游戏吗？");
    viewBuild::setActive(confirmPanel, true);
}

void menuPanel::cancel() {
    confirmType.clear();
    viewBuild::setActive(confirmPanel, false);
}

void menuPanel::confirm() {
    // Taken and cleared first, so a second tap on the confirm button finds no type and does
    // nothing.
    const std::string type = confirmType;
    confirmType.clear();
    if (type == "新开局") {
        unlockProgress::winningStreak = 0;
        // Copies first: the set-up below re-initialises the records these come from.
        const auto hero = player::hero;
        const std::string p1 = player::profession1 ? player::profession1->name.str() : std::string();
        const std::string d = levelProgress::difficulty ? levelProgress::difficulty->name.str() : std::string();
        // The initialisers take row positions, so the names copied above are turned back into
        // indexes here.
        const int pIndex = indexByName(loadJson::professionPassiveAll.allProfession, p1, "profession");
        const int dIndex = indexByName(loadJson::difficultyAll.allDifficulty, d, "difficulty");
        // Stands before the battle clean-up and the initialisers, so returning here leaves the
        // player and level records as they were.
        if (!hero && loadJson::heroAll.allHero.empty()) {
            engine::Log::error("new run: no hero to start with");
            return;
        }
        // The run's own hero is kept; the first hero row is used only when there is none.
        const heroInformation heroRow = hero ? *hero : loadJson::heroAll.allHero.front();
        engine::Time::setTimeScale(1.f);
        // Old battle data goes before the new records are set up, and the save follows all three
        // initialisers so that it stores the new run.
        if (inBattle) actionStaticFunction::clearBattleData(false);
        player::initialize(heroRow, pIndex);
        gameParam::initialize();
        levelProgress::initialize(dIndex);
        saveGameData::saveData();
        engine::SceneManager::load("levelScene");
    } else if (type == "结算本局") {
        engine::Time::setTimeScale(1.f);
        // Achievements are saved before the battle data is cleared, the same order as in restart.
        saveGameData::saveAchievement();
        if (inBattle) actionStaticFunction::clearBattleData(false);
        engine::SceneManager::load("gameOver");
    }
}

void menuPanel::restart() {
    if (!inBattle) return;
    engine::Time::setTimeScale(1.f);
    saveGameData::saveAchievement();
    actionStaticFunction::clearBattleData(false);
    // The tutorial battle is set up anew only while a run is held aside, the tutorial is
    // unfinished and the callback is set. If one of these fails, the saved data is loaded instead.
    if (storedRunKeeper::holding() && !unlockProgress::finishCombatTutorial && setUpTutorialBattle) {
        setUpTutorialBattle();
    } else {
        loadGameData::loadData();
    }
    engine::SceneManager::load("battlefield");
}

void menuPanel::mainMenu() {
    // Leaving for the main menu ends the tutorial for good: the flag is set before the save, and
    // the next call skips this branch.
    if (!unlockProgress::finishCombatTutorial) {
        unlockProgress::finishCombatTutorial = true;
        // Cleared before restore, so the clean-up works on the tutorial's battle and not on the
        // run that is put back.
        if (inBattle) actionStaticFunction::clearBattleData(false);
        // The run the tutorial borrowed the state from comes back and is saved with the profile.
        storedRunKeeper::restore();
        saveGameData::saveData();
    }
    engine::Time::setTimeScale(1.f);
    saveGameData::saveAchievement();
    engine::SceneManager::load("mainMenu");
}

void menuPanel::quitGame() {
    engine::Log::info("quit from the in-run menu");
    // Unlike mainMenu, this method does no saving of its own before it quits.
    engine::Application::get().quit(0);
}

void menuPanel::setting() {
    if (auto* s = settingPanelObject.get()) {
        // Only the box is hidden: the cover stays active and keeps taking taps behind the
        // settings, and time stays stopped.
        if (auto* box = gameObject()->findChild("box")) box->setActive(false);
        s->setActive(true);
        s->setAsLastSibling();
    }
}

}  // namespace game
