#pragma once
// The main menu: loads the tables and the save files on every visit, brings the profile up to
// date once per process, and offers new game, continue, the encyclopedia, history, quit and
// clear-save. When the sign-in flow releases play for a player who has not finished the combat
// tutorial, it prepares the tutorial battle and lets the player pick how to be taught.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class mainMenuControl : public engine::Component {
public:
    engine::Ref<engine::GameObject> encyclopaediaButton;  // hidden while no boss was ever killed
    engine::Ref<engine::GameObject> historyButton;        // hidden with the former
    engine::Ref<engine::GameObject> commonGamePanel;      // the new/continue panel
    engine::Ref<engine::GameObject> newGameImage;         // the new-game button in that panel
    engine::Ref<engine::GameObject> newGameConfirm;       // asks whether to drop the stored run
    engine::Ref<engine::GameObject> clearSaveConfirm;     // asks before the whole profile is deleted
    engine::Ref<engine::GameObject> fadeInOut;            // intro overlay; its taps call clickFadeInOut
    engine::Ref<engine::GameObject> jumpTips;             // skip hint after the first tap on it
    engine::Ref<engine::GameObject> chooseTutorialPanel;  // the two tutorial buttons
    engine::Ref<engine::Text> installNotice;              // says the install is broken; hidden otherwise
    int32_t clickCount = 0;                               // taps on the overlay so far
    bool endStartAnime = false;                           // the tutorial set-up ran on this menu
    static inline engine::Ref<mainMenuControl> instance;

    // Start-up loading: tables, save files, and the once-per-process profile merge.
    void awake() override;
    // Hides the encyclopedia and history buttons while no boss was ever killed, and the intro
    // overlay once the tutorial is finished.
    void start() override;
    void onDestroy() override;

    // Called by the sign-in flow once play is released: prepares the tutorial while unfinished.
    void startAnime();
    // The tutorial battle in the run state, at most once per visit.
    void prepareForCombatTutorial();
    // The tutorial battle in the run state: hero, deck, boss; false when the tables cannot hold it.
    static bool setUpTutorialBattle();
    // Stores the tutorial choice, saves and opens the battle.
    void chooseTutorial(bool useImage);
    // A tap on the intro overlay: the first shows the skip hint, later ones prepare the tutorial
    // while it is unfinished.
    void clickFadeInOut();
    // Opens the new/continue panel, with the stored run's summary when there is one.
    void commonGame();
    // New game: asks first when a run is stored.
    void openNewGameConfirm();
    // Drops any stored run, saves and opens the before-run choices.
    void newCommonGame();
    // Continues the stored run: the level screen, or the settlement after ten bosses.
    void continueCommonGame();
    void toEncyclopedia();
    void toHistory();
    void quitGame();
    // The clear-save button: asks first, since clearing cannot be undone.
    void openClearSaveConfirm();
    // Deletes the run, profile, achievement and cleared-run list files, then quits.
    void clearSave();

    // A stored run the menu can offer: flagged, with its hero, main profession and difficulty.
    static bool hasStoredRun();
    // The table files that keep any run from being played (see loadJson::unusableTables), as
    // found when this menu opened; while there are any, no run starts or continues.
    std::vector<std::string> brokenTables;
    // What the player reads about a broken install.
    static std::string brokenInstallText(const std::vector<std::string>& tables);
};

}  // namespace game
