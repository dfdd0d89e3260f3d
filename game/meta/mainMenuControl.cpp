/*
 * Runs the main menu as a set of guarded entry points over static game state. awake loads the
 * tables, then the save files, and records unusable tables in brokenTables; start, the tutorial
 * set-up and the new and continue paths read that list, so awake has to come first. hasStoredRun
 * decides whether a run is offered, asked about or ignored. The tutorial writes to the same player
 * and levelProgress state that a stored run uses, which is why such a run is put aside beforehand.
 * The paths into play end by loading another scene.
 */
#include "game/meta/mainMenuControl.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "game/account/TAEventControl.h"
#include "game/data/gameParam.h"
#include "game/data/historyAchievement.h"
#include "game/data/levelProgress.h"
#include "game/data/loadGameData.h"
#include "game/data/loadJson.h"
#include "game/data/player.h"
#include "game/data/saveGameData.h"
#include "game/data/textHelper.h"
#include "game/data/unlockProgress.h"
#include "game/meta/continueGame.h"
#include "game/meta/storedRunKeeper.h"
#include "game/views/menuPanel.h"
#include "game/views/viewBuild.h"

namespace game {

using viewBuild::setActive;

void mainMenuControl::awake() {
    instance = ref<mainMenuControl>();
    engine::Time::setTimeScale(1.f);
    // setUpTutorialBattle is static and touches no menu object, so this hook stays callable after
    // the component is gone. Its bool result is dropped here.
    menuPanel::setUpTutorialBattle = [] { setUpTutorialBattle(); };
    // The run is read from the files again, so a copy kept for the tutorial is stale.
    storedRunKeeper::drop();
    loadJson::loadjson();
    loadGameData::loadData();
    brokenTables = loadJson::unusableTables();
    if (!brokenTables.empty()) {
        std::string names;
        for (const auto& t : brokenTables) names += (names.empty() ? "" : ", ") + t;
        engine::Log::error("the install is broken (" + names +
                           " missing, unreadable or without the rows a run needs): no run starts or continues, "
                           "and the profile is left as stored");
        // Merging the profile with tables that did not load would drop what it holds.
        return;
    }
    // The flag lives outside this component and so outlasts it: later visits skip the merge. The
    // early return above leaves the flag untouched, so a visit with broken tables does not use up
    // the one merge.
    if (!loadGameData::haveInitialize) {
        unlockProgress::initialize();
        historyAchievement::initialize();
        saveGameData::saveData();
        saveGameData::saveAchievement();
        loadGameData::haveInitialize = true;
    }
}

void mainMenuControl::start() {
    // This is the profile's counter. The run keeps its own in levelProgress, which
    // continueCommonGame reads.
    bool anyKill = unlockProgress::killBossNum > 0;
    setActive(encyclopaediaButton, anyKill);
    setActive(historyButton, anyKill);
    // The intro overlay leads into the tutorial, so it stands only while that is unfinished.
    setActive(fadeInOut, !unlockProgress::finishCombatTutorial && brokenTables.empty());
    setActive(jumpTips, false);
    if (auto* notice = installNotice.get()) {
        notice->gameObject()->setActive(!brokenTables.empty());
        if (!brokenTables.empty()) notice->setText(brokenInstallText(brokenTables));
    }
}

// Names at most three tables: four named a, b, c and d give "a、b、c等", while exactly three are
// listed without the 等.
std::string mainMenuControl::brokenInstallText(const std::vector<std::string>& tables) {
    std::string names;
    const size_t shown = std::min<size_t>(tables.size(), 3);
    for (size_t i = 0; i < shown; ++i) names += (i ? "、" : "") + tables[i];
    if (tables.size() > shown) names += "等";
    return "游戏数据缺失或损坏（" + names + "），无法开始或继续冒险。请重新安装游戏。";
}

// Another menu may already have put itself into instance in its awake; the comparison keeps this
// one from clearing that newer reference.
void mainMenuControl::onDestroy() {
    if (instance.get() == this) instance.reset();
}

bool mainMenuControl::hasStoredRun() {
    if (!levelProgress::haveSave) return false;
    if (player::hero && player::profession1 && levelProgress::difficulty) return true;
    // Each absent part adds its word, so a run lacking hero and difficulty logs "stored run
    // without hero difficulty: it counts as none". haveSave itself stays set.
    engine::Log::warnOnce("mainMenu.brokenRun", std::string("stored run without") + (player::hero ? "" : " hero") +
                                                    (player::profession1 ? "" : " main profession") +
                                                    (levelProgress::difficulty ? "" : " difficulty") +
                                                    ": it counts as none");
    return false;
}

void mainMenuControl::startAnime() {
    if (!unlockProgress::finishCombatTutorial) prepareForCombatTutorial();
}

void mainMenuControl::prepareForCombatTutorial() {
    if (endStartAnime || !brokenTables.empty()) return;
    // Set before the battle is built, so a failed attempt is not repeated on this menu. Sign-in
    // and overlay taps both lead here, and only the first to arrive does the work.
    endStartAnime = true;
    // A stored run beside an unfinished tutorial (a profile moved aside) must survive it.
    if (levelProgress::haveSave && !storedRunKeeper::holding()) storedRunKeeper::keep();

    setActive(jumpTips, false);
    // With no hero there is no battle to enter, so the choice panel stays hidden.
    if (!setUpTutorialBattle()) return;
    setActive(chooseTutorialPanel, true);
}

bool mainMenuControl::setUpTutorialBattle() {
    const auto& heroes = loadJson::heroAll.allHero;
    if (heroes.empty()) {
        engine::Log::error("the hero table is empty: no tutorial battle");
        return false;
    }
    // Has to precede the rest: the lines below change player::playerCharacter and hand it to each
    // new card.
    player::initialize(heroInformation(heroes.front()), 0);
    player::playerCharacter->boss.mp.setBasic(1);
    player::playerCharacter->boss.turnMP.setBasic(5);

    player::deck.clear();
    // The deck follows the order of the list. A name listed twice yields two separate card
    // objects, the first table row with that name wins, and a name without a row adds nothing. A
    // missing parameter gives an empty list text.
    for (const auto& name : textHelper::splitList(loadJson::paramText("玩家战斗教学牌组").value_or(""))) {
        for (const auto& row : loadJson::cardAll.allCard) {
            if (row.name != name) continue;
            auto card = std::make_shared<battleCardClass>();
            card->initialize(cardInformation(row), player::playerCharacter);
            player::deck.push_back(card);
            break;
        }
    }

    const auto& difficulties = loadJson::difficultyAll.allDifficulty;
    if (!difficulties.empty()) levelProgress::difficulty = difficulties.front();
    levelProgress::row = 0;

    const auto& bosses = loadJson::monsterAll.allBoss;
    // The tutorial boss is the second row, index 1, so the table needs at least two.
    if (bosses.size() > 1) {
        bossInformation tutorialBoss(bosses[1]);
        levelProgress::setCurrentBoss(tutorialBoss);
        levelProgress::setBossDeck(tutorialBoss);
        levelProgress::setInitialMonsterList(tutorialBoss);
    } else {
        engine::Log::error("the boss table has no second row: the tutorial has no boss");
    }
    gameParam::timeScale = 1;
    gameParam::timeScaleBefore = 1;
    return true;
}

void mainMenuControl::chooseTutorial(bool useImage) {
    unlockProgress::useImageTutorial = useImage;
    // Saved before the scene changes, so the choice is already stored when the battle opens.
    saveGameData::saveData();
    engine::SceneManager::load("battlefield");
}

void mainMenuControl::clickFadeInOut() {
    ++clickCount;
    // Once the tutorial choice stands there is nothing left to skip: no hint that promises it.
    if (endStartAnime) return;
    // The first tap only shows the hint; the second and later ones start the preparation. Taps
    // made after the preparation began are counted but do nothing.
    if (clickCount == 1) setActive(jumpTips, true);
    else if (!unlockProgress::finishCombatTutorial) prepareForCombatTutorial();
}

void mainMenuControl::commonGame() {
    // The notice above the buttons says why; the stored run stays as it is.
    if (!brokenTables.empty()) return;
    setActive(commonGamePanel, true);
    bool stored = hasStoredRun();
    // With a stored run the new-game button moves right to make room for the summary on the left;
    // without one it sits in the centre.
    if (auto* btn = newGameImage.get()) btn->transform().setLocalPosition({stored ? 380.f : 0.f, 30.f, 0.f});
    auto summary = continueGame::instance;
    if (stored) {
        if (summary) summary->showSave();
    } else if (summary) {
        setActive(summary->loadGame, false);
    }
}

void mainMenuControl::openNewGameConfirm() {
    if (!brokenTables.empty()) return;
    if (hasStoredRun()) setActive(newGameConfirm, true);
    else newCommonGame();
}

// Reached from the confirm dialog and directly from openNewGameConfirm, so it checks for broken
// tables and a stored run itself.
void mainMenuControl::newCommonGame() {
    if (!brokenTables.empty()) return;
    // Giving up a run ends the winning streak and is reported as a finished game. This has to
    // happen while the old run's profession and kill count are still in place.
    if (hasStoredRun()) {
        unlockProgress::winningStreak = 0;
        std::string main = player::profession1 ? player::profession1->name.str() : std::string();
        TAEventControl::finishAGame(true, unlockProgress::getProfessionLevel(main), levelProgress::killBossNum);
    }
    // Cleared even when hasStoredRun said no, so a flagged but incomplete run is dropped too. It
    // precedes saveData so that the save sees the run as gone.
    levelProgress::haveSave = false;
    saveGameData::saveData();
    setActive(newGameConfirm, false);
    setActive(commonGamePanel, false);
    engine::SceneManager::load("beforeBattle");
}

void mainMenuControl::continueCommonGame() {
    if (!brokenTables.empty() || !hasStoredRun()) return;
    setActive(commonGamePanel, false);
    // Nine kills still lead to the level screen; the tenth makes the run go to the settlement
    // instead.
    engine::SceneManager::load(levelProgress::killBossNum < 10 ? "levelScene" : "gameOver");
}

void mainMenuControl::toEncyclopedia() { engine::SceneManager::load("encyclopedia"); }

void mainMenuControl::toHistory() { engine::SceneManager::load("history"); }

void mainMenuControl::quitGame() {
    engine::Log::info("quit from the main menu");
    engine::Application::get().quit(0);
}

void mainMenuControl::openClearSaveConfirm() { setActive(clearSaveConfirm, true); }

// Deletes without asking; the question is put by the dialog that openClearSaveConfirm shows, whose
// confirm button leads here.
void mainMenuControl::clearSave() {
    saveGameData::deleteSave();
    engine::Application::get().quit(0);
}

}  // namespace game
