/*
 * Gates the start of a run on the player's choices and then plays the departure as one timed
 * sequence. update polls heroChoice and professionChoice each frame to show or hide the start
 * button; startGame checks the same choices again, builds and saves the run, and hands over to
 * playIntro, whose last callback loads the level scene. The started_ flag is shared by these
 * paths: once set, polling, a second start and going back are all shut off.
 */
#include "game/adventure/beforeBattleControl.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "game/adventure/difficultyChoice.h"
#include "game/adventure/heroChoice.h"
#include "game/adventure/professionChoice.h"
#include "game/data/gameParam.h"
#include "game/data/levelProgress.h"
#include "game/data/player.h"
#include "game/data/saveGameData.h"
#include "game/data/unlockProgress.h"
#include "game/views/heroShowPrefab.h"
#include "game/views/viewBuild.h"

namespace game {

using viewBuild::setActive;

void beforeBattleControl::awake() { instance = ref<beforeBattleControl>(); }

void beforeBattleControl::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void beforeBattleControl::start() {
    viewBuild::setText(winningStreak, "连胜次数：" + std::to_string(unlockProgress::winningStreak));
    if (auto* f = fadeInOut.get()) engine::Tweens::fade(f, 0.f, 0.5f);
    setActive(confirmButton, false);
}

void beforeBattleControl::update() {
    // Without this stop, the next frame would show the start button again after playIntro has
    // hidden it.
    if (started_) return;
    auto choice = heroChoice::instance;
    auto profession = professionChoice::instance;
    // A negative choiceIndex means that no profession is picked yet.
    bool ready = choice && choice->selectedHero && profession && profession->choiceIndex >= 0;
    setActive(confirmButton, ready);
}

void beforeBattleControl::chooseProfessionDifficulty() { setActive(nextPanel, true); }

void beforeBattleControl::startGame() {
    if (started_) return;
    auto choice = heroChoice::instance;
    auto profession = professionChoice::instance;
    auto difficulty = difficultyChoice::instance;
    // The difficulty screen only has to exist: its currentDifficulty is taken as it stands, so the
    // player need not touch it.
    if (!choice || !choice->selectedHero || !profession || profession->choiceIndex < 0 || !difficulty) {
        engine::Log::warn("before run: start without a chosen hero and profession is ignored");
        return;
    }
    started_ = true;
    player::initialize(choice->selectedHero->hInfo, profession->choiceIndex);
    gameParam::initialize();
    levelProgress::initialize(difficulty->currentDifficulty);
    // Saving waits until player, gameParam and levelProgress are all set up, and comes before the
    // intro, so the save does not depend on the intro reaching its end.
    saveGameData::saveData();
    playIntro();
}

void beforeBattleControl::playIntro() {
    setActive(confirmButton, false);
    setActive(nextPanel, false);
    setActive(backButton, false);
    // The streak belongs to the choices; the intro shows only the road.
    if (auto* streak = winningStreak.get()) streak->gameObject()->setActive(false);
    auto seq = engine::Tweens::sequence();
    seq.setTarget(gameObject());
    seq.append(engine::Tweens::localMoveY(heroChoicePanel.get(), 1032.f, panelAway));
    auto* figure = hero ? hero->gameObject()->parent() : nullptr;
    // Runs only after the hero panel has moved away. The captures are Refs, not raw pointers,
    // because the objects may be gone when the callback fires; player::hero is read at that
    // moment, after startGame has initialized the player.
    seq.appendCallback([figure = figure ? figure->ref() : engine::Ref<engine::GameObject>(), img = hero] {
        if (auto* f = figure.get()) f->setActive(true);
        if (auto* i = img.get(); i && player::hero) i->setSprite(player::hero->head);
    });
    seq.appendInterval(pause);
    seq.append(engine::Tweens::localMoveX(figure, 1250.f, walk));
    seq.append(engine::Tweens::fade(fadeInOut.get(), 1.f, fade));
    auto self = ref<beforeBattleControl>();
    seq.appendCallback([self] {
        if (self) self->loadLevelScene();
    });
    loopVillagers();
}

void beforeBattleControl::loopVillagers() {
    auto* crowd = villagers.get();
    if (!crowd) return;
    for (const auto& v : crowd->children()) {
        auto* talk = v->findChild("talk");
        if (!talk) continue;
        // Drawn once per villager and kept for all its loops. A cycle lasts 0.3 + hidden + 0.3 + 2
        // seconds, so 3.1 to 3.8, and differing lengths let the bubbles drift out of step.
        float hidden = engine::Random::cosmetic().range(0.5f, 1.2f);
        auto seq = engine::Tweens::sequence();
        seq.setTarget(talk);
        seq.append(engine::Tweens::scale(talk, 0.f, 0.3f));
        seq.appendInterval(hidden);
        seq.append(engine::Tweens::scale(talk, 1.f, 0.3f));
        seq.appendInterval(2.f);
        seq.setLoops(-1);
    }
}

void beforeBattleControl::back() {
    if (started_) return;
    loadMainMenu();
}

void beforeBattleControl::loadLevelScene() { engine::SceneManager::load("levelScene"); }

void beforeBattleControl::loadMainMenu() { engine::SceneManager::load("mainMenu"); }

}  // namespace game
