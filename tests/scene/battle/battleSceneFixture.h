#pragma once
// The real battlefield scene, built for tests on small hand-made records: a hero and a boss,
// cards made on the spot, and helpers that deal cards into hands, place minions and step the
// frames. The stage machine is parked on the hero's turn unless a test lets it set the battle
// up itself (startFromTheTop).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "game/battle/actionStaticFunction.h"
#include "game/battle/battleBeginStage.h"
#include "game/battle/battlePause.h"
#include "game/battle/battlefieldControl.h"
#include "game/battle/battlefieldScene.h"
#include "game/battle/bossIconUI.h"
#include "game/battle/cardDrag.h"
#include "game/battle/cardInHand.h"
#include "game/battle/damageTextPrefab.h"
#include "game/battle/dealer.h"
#include "game/battle/enemyBossControl.h"
#include "game/battle/handField.h"
#include "game/battle/heroCardPlay.h"
#include "game/battle/monsterControl.h"
#include "game/battle/monsterField.h"
#include "game/battle/monsterIconUI.h"
#include "game/battle/timerManage.h"
#include "game/data/unlockProgress.h"
#include "scene/battle/battleFieldFixture.h"

namespace battletest {

class battleSceneTest : public testsupport::HeadlessTest {
protected:
    game::battlefieldControl* field = nullptr;
    game::monsterControl* rows = nullptr;
    game::dealer* cards = nullptr;
    game::enemyBossControl* bossControl = nullptr;
    game::handField* heroHand = nullptr;
    game::handField* bossHand = nullptr;
    game::monsterField* playerRow = nullptr;
    game::monsterField* enemyRow = nullptr;
    game::monsterIconUI* hero = nullptr;
    game::monsterIconUI* boss = nullptr;

    void SetUp() override {
        testsupport::HeadlessTest::SetUp();
        engine::Log::clearRecent();
        resetBattleState();
        game::unlockProgress::resetDefaults();
        game::unlockProgress::finishCombatTutorial = true;
        game::actionStaticFunction::installSeams();
        game::player::playerCharacter = body("勇者", 30, 2, true, true);
        game::player::playerCharacter->boss.mp.setBasic(3);
        game::levelProgress::bossCharacter = body("魔王", 50, 5, false, true);
        prepare();
    }
    void TearDown() override {
        testsupport::HeadlessTest::TearDown();
        resetBattleState();
        game::unlockProgress::resetDefaults();
    }
    // Rows of the tables a test needs before the scene is built.
    virtual void prepare() {}

    // Builds the scene and runs one frame with the stage machine parked on the hero's turn.
    void buildScene(bool startFromTheTop = false) {
        game::registerBattlefieldScene();
        engine::SceneManager::loadNow("battlefield");
        field = game::battlefieldControl::instance.get();
        rows = game::monsterControl::instance.get();
        cards = game::dealer::instance.get();
        bossControl = game::enemyBossControl::instance.get();
        heroHand = game::handField::of(true);
        bossHand = game::handField::of(false);
        playerRow = game::monsterControl::row(true);
        enemyRow = game::monsterControl::row(false);
        hero = game::battlefieldControl::hero();
        boss = game::battlefieldControl::boss();
        if (!startFromTheTop) {
            field->stage = "勇者回合";
            field->heroMayAct = true;
            field->currentCharacter = hero->handle();
            if (auto* overlay = field->turnEndForbidden.get()) overlay->setActive(false);
            game::battleBeginStage::setHeroTarget();
        }
        frames(1);
    }

    // A minion card of `sortOrder`, costing `cost`, on a side.
    static std::shared_ptr<game::battleCardClass> minionCard(const std::string& name, int sortOrder = 0, int cost = 0,
                                                             bool playerSide = true, int hp = 5, int atk = 1) {
        auto c = std::make_shared<game::battleCardClass>();
        c->card.name = name;
        c->card.type = "随从";
        c->cardEnergy.setBasic(-cost);
        c->monster = body(name, hp, atk, playerSide);
        c->monster->sortOrder = sortOrder;
        c->owner = playerSide ? game::player::playerCharacter : game::levelProgress::bossCharacter;
        return c;
    }
    // A spell card with an action list and an after-play rule.
    static std::shared_ptr<game::battleCardClass> spellCard(const std::string& name, const std::string& actions = "",
                                                            const std::string& afterPlay = "普通", int returnToHand = 0,
                                                            int cost = 0, bool playerSide = true) {
        auto c = std::make_shared<game::battleCardClass>();
        c->card.name = name;
        c->card.type = "法术";
        c->cardEnergy.setBasic(-cost);
        c->magic.actionList = actions;
        c->magic.afterDiscard.setOutBattle(afterPlay);
        c->magic.returnToHand = returnToHand;
        c->owner = playerSide ? game::player::playerCharacter : game::levelProgress::bossCharacter;
        return c;
    }
    // Deals a card straight into a hand.
    game::cardInHand* deal(std::shared_ptr<game::battleCardClass> card, bool playerSide = true) {
        game::handField* hand = playerSide ? heroHand : bossHand;
        game::cardInHand* v = hand->addCard(std::move(card));
        hand->adjustPosition();
        if (playerSide) game::dealer::checkHeroHandCard();
        return v;
    }
    // A minion placed on its side's row at the end, from its own card (in the side's field pile).
    game::monsterIconUI* place(const std::string& name, bool playerSide, int sortOrder = 0, int hp = 5, int atk = 1) {
        auto card = minionCard(name, sortOrder, 0, playerSide, hp, atk);
        game::dealer::monsterDeck(playerSide).push_back(card);
        game::monsterField* row = playerSide ? playerRow : enemyRow;
        return rows->createMonster(card->monster, row->transform().worldPosition(), row->placedCount());
    }
    // Names of the characters on a row, back to front.
    static std::vector<std::string> names(const std::vector<game::monsterIconUI*>& list) {
        std::vector<std::string> out;
        for (auto* m : list) out.push_back(m->character->name.str());
        return out;
    }
    static std::vector<std::string> names(const game::dealer::pile& list) {
        std::vector<std::string> out;
        for (auto& c : list) out.push_back(c->card.name.str());
        return out;
    }
    std::vector<std::string> handNames(bool playerSide = true) const {
        return names((playerSide ? heroHand : bossHand)->cards());
    }
    // The floating texts shown so far, oldest first.
    static std::vector<std::string> floatingTexts() {
        std::vector<std::string> out;
        if (engine::GameObject* layer = engine::GameObject::find("attackMonsterPanel"))
            for (const auto& child : layer->children())
                if (auto* t = child->getComponent<game::damageTextPrefab>(); t && t->text.get())
                    out.push_back(t->text->text());
        return out;
    }
    // Runs frames until the hero's and the boss's step queues are empty (at most `cap`).
    void settle(int cap = 600) {
        for (int i = 0; i < cap; ++i) {
            bool busy = false;
            for (auto* m : {game::battlefieldControl::hero(), game::battlefieldControl::boss()})
                if (m && m->timers() && !m->timers()->idle()) busy = true;
            if (!busy && !game::battlefieldControl::heroCardInFlight()) return;
            frames(1);
        }
    }
};

}  // namespace battletest
