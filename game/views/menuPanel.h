#pragma once
// The in-run menu: settings, a new run with the same hero, profession and difficulty, restarting
// the battle from its save, settling the run, the main menu and quitting. The new run and the
// settlement ask first. The battle screen and the level screen each carry one; the level screen's
// has no restart (there is no battle to restart).
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class menuPanel : public engine::Component {
public:
    engine::Ref<engine::GameObject> newOpeningBtn;  // may be absent
    engine::Ref<engine::GameObject> confirmPanel;
    engine::Ref<engine::Text> confirmTips;
    engine::Ref<engine::GameObject> restartBtn;
    engine::Ref<engine::GameObject> giveUpBtn;   // settles the run
    engine::Ref<engine::GameObject> settingPanelObject;
    bool inBattle = true;  // carried by the battle screen (restart shown, battle data cleared on leaving)

    // The tutorial battle set up again in the run state (installed by the main menu), for a
    // restart while a stored run waits: the run files hold that run, not the tutorial.
    static inline std::function<void()> setUpTutorialBattle;

    // Builds the hidden menu under `canvas`, with its settings panel.
    static menuPanel* create(engine::GameObject* canvas, bool inBattle);

    // Shows the menu (the game holds at time scale 0) with the options this moment allows.
    void open();
    // Hides it and lets the game run again.
    void close();

    void newOpening();
    void giveUp();
    // Carries out the option waiting for confirmation.
    void confirm();
    void cancel();
    void restart();
    void mainMenu();
    void quitGame();
    void setting();

    const std::string& waitingConfirm() const { return confirmType; }

private:
    void refreshButtons();
    std::string confirmType;
};

}  // namespace game
