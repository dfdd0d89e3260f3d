/*
 * Builds the step screens on a canvas of their own and gives tests short builders for data rows
 * and cards, plus readers for texts, switched-on objects and log lines. The game keeps its data in
 * static members, so SetUp resets them, creates the hero and builds the panels before a test adds
 * its own rows. The end of a step is redirected to a counter in the fixture. TearDown resets the
 * static state again before the fixture goes away, so one test leaves nothing for the next.
 */
#pragma once
// The step screens of the level scene built on their own canvas for tests: every panel, the
// enchanting panels and the seams, a hero with a body, and a counter of ended steps.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/adventure/chooseAward.h"
#include "game/adventure/copyCard.h"
#include "game/adventure/deleteCard.h"
#include "game/adventure/enchantmentControl.h"
#include "game/adventure/fuseCardLevel.h"
#include "game/adventure/getAward.h"
#include "game/adventure/randomEvent.h"
#include "game/adventure/shopLevel.h"
#include "game/adventure/stepPanels.h"
#include "game/adventure/stepSeams.h"
#include "game/data/dataSeams.h"
#include "game/data/gameParam.h"
#include "game/data/historyAchievement.h"
#include "game/data/levelProgress.h"
#include "game/data/loadJson.h"
#include "game/data/player.h"
#include "game/data/unlockProgress.h"
#include "game/battle/actionStaticFunction.h"
#include "support/HeadlessApp.h"

namespace steptest {

// This runs at both ends of a test. The passStep callback set in SetUp captures the fixture, so
// the seams must be reset before that object is destroyed.
inline void resetStepState() {
    game::player::resetDefaults();
    game::gameParam::resetDefaults();
    game::levelProgress::resetDefaults();
    game::unlockProgress::resetDefaults();
    game::historyAchievement::resetDefaults();
    game::loadJson::clear();
    game::stepSeams::reset();
    game::dataSeams::freshShopPrice = nullptr;
}

inline game::enchantmentInformation stoneRow(const std::string& name, const std::string& type,
                                             const std::string& quality = "普通", bool canRepeat = true) {
    game::enchantmentInformation e;
    e.name = name;
    e.type = type;
    e.quality = quality;
    e.canRepeat = canRepeat;
    // The description is derived from the name, so "石3" gets "石3的说明" and stones with different
    // names can be told apart by either text.
    e.des = name + "的说明";
    return e;
}

inline std::shared_ptr<game::battleCardClass> cardOf(const std::string& name, const std::string& type,
                                                     const std::string& quality = "稀有") {
    auto c = std::make_shared<game::battleCardClass>();
    c->card.name = name;
    c->card.type = type;
    c->card.quality = quality;
    c->card.des = "";
    c->cardEnergy.setBasic(-1);
    c->monster->name = name;
    // Two slots are empty ("空") and two are locked ("未解锁"). A stone applied to a fresh card lands
    // in slot 0.
    c->enchantmentList = {game::optText("空"), game::optText("空"), game::optText("未解锁"), game::optText("未解锁")};
    // The owner is the hero at the moment of the call, so cards have to be made after SetUp has
    // created one.
    c->owner = game::player::playerCharacter;
    return c;
}

inline game::treasureInformation treasureRow(const std::string& name, const std::string& actionType = "",
                                             const std::string& param1 = "") {
    game::treasureInformation t;
    t.name = name;
    t.passiveList = "";
    t.actionType = actionType;
    t.param1 = param1;
    return t;
}

class StepScreenTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        resetStepState();
        // logged() searches the recent lines, so lines from an earlier test must be gone or they
        // could satisfy a check here.
        engine::Log::clearRecent();
        game::actionStaticFunction::installSeams();
        game::player::playerCharacter = std::make_shared<game::characterClass>();
        game::player::playerCharacter->isBoss = true;
        game::player::playerCharacter->playerTeam = true;
        game::player::playerCharacter->hp.setBasic(40);
        {
            // The scope covers the whole construction and closes before the first frame runs.
            engine::World::BuildScope scope;
            canvas = engine::Canvas::createRoot("Canvas");
            game::buildStepPanels(canvas, panels);
            game::buildCopyDeletePanels(canvas, panels);
            // The bag button has to exist before the enchanting panels are built, because they
            // take it as an argument.
            bagButton = engine::GameObject::create("enchantment", canvas);
            bagButton->transform().setSize(120.f, 120.f);
            game::buildEnchantingPanels(canvas, bagButton);
        }
        // This is set after resetStepState, which resets the seams. Ending a step now only raises
        // the counter, so a test can tell one end from two.
        game::stepSeams::passStep = [this] { ++ended; };
        frames(1);
    }
    void TearDown() override {
        resetStepState();
        HeadlessTest::TearDown();
    }
    static void param(const std::string& name, const std::string& value) {
        game::paramInformation p;
        p.name = name;
        p.value = value;
        // Rows are appended and never replaced. A test can override a price from its set-up by
        // adding a second row with the same name.
        game::loadJson::paramAll.allParam.push_back(p);
    }
    static game::awardInformation option(const std::string& awardType, const std::string& param1 = "") {
        game::awardInformation a;
        a.name = awardType;
        a.awardType = awardType;
        a.param1 = param1;
        return a;
    }
    // The text of the object at `path` under the canvas.
    std::string textAt(const std::string& path) const {
        auto* obj = canvas->findChild(path);
        auto* t = obj ? obj->getComponent<engine::Text>() : nullptr;
        // A missing object, or one without a Text, gives a marker with its path. This keeps it
        // distinct from an empty label and makes the failed comparison name the path.
        return t ? t->text() : std::string("<missing " + path + ">");
    }
    // Whether the object at `path` is switched on itself (its panel may be hidden).
    bool activeAt(const std::string& path) const {
        auto* obj = canvas->findChild(path);
        // A missing object counts as switched off, so a false result alone does not show that the
        // object exists.
        return obj && obj->activeSelf();
    }
    static bool logged(const std::string& fragment) {
        // Only the latest 200 lines are searched, and the fragment may stand anywhere in a line.
        for (const auto& line : engine::Log::recent(200))
            if (line.find(fragment) != std::string::npos) return true;
        return false;
    }

    engine::GameObject* canvas = nullptr;
    engine::GameObject* bagButton = nullptr;
    game::stepPanelSet panels;
    int ended = 0;
};

}  // namespace steptest
