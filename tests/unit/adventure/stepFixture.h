/*
 * Stops game state that is held in statics from passing from one test to the next. StepTest resets
 * the state before and after each test, then seeds the generator and makes a hero, while the free
 * functions make single rows and cards for a test to place. The content tables start out empty, so
 * a rule that reads a parameter sees none until a test calls param(). Cards take the current hero
 * as owner, so they have to be made after SetUp.
 */
#pragma once
// Shared set-up of the step-screen tests: run state reset, small rows made in code, a hero body.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/battleCardClass.h"
#include "game/data/enchantmentExcel.h"
#include "game/data/gameParam.h"
#include "game/data/historyAchievement.h"
#include "game/data/levelProgress.h"
#include "game/data/loadJson.h"
#include "game/data/player.h"
#include "game/data/unlockProgress.h"

namespace steptest {

// A stone row.
inline game::enchantmentInformation stone(const std::string& name, const std::string& type, bool canRepeat = false,
                                          const std::string& conType = "", const std::string& conParam = "",
                                          const std::string& actionType = "", const std::string& param = "") {
    game::enchantmentInformation e;
    e.name = name;
    e.type = type;
    // The quality is the same for all these stones; a test that depends on it has to set it on the
    // result.
    e.quality = "普通";
    e.canRepeat = canRepeat;
    e.conType = conType;
    e.conParam = conParam;
    e.actionType = actionType;
    e.param = param;
    return e;
}

// A fresh card of kind `type` ("随从" or "法术") with four slots, two locked, owned by the hero.
inline std::shared_ptr<game::battleCardClass> card(const std::string& name, const std::string& type, int energy = -1) {
    auto c = std::make_shared<game::battleCardClass>();
    c->card.name = name;
    c->card.type = type;
    c->card.energy = energy;
    c->card.des = "";
    c->card.desParam = "";
    // The energy goes into the card's row and into its live value, so both agree from the start.
    c->cardEnergy.setBasic(energy);
    // 空 marks an open slot with no stone in it and 未解锁 one that is still locked, so stones fit in
    // the first two places only.
    c->enchantmentList = {game::optText("空"), game::optText("空"), game::optText("未解锁"), game::optText("未解锁")};
    c->monster->name = name;
    // Takes the hero of this moment; a test that replaces playerCharacter afterwards leaves the
    // card with the earlier one.
    c->owner = game::player::playerCharacter;
    return c;
}

inline game::passiveInformation passive(const std::string& name, bool onlyOne = false) {
    game::passiveInformation p;
    p.name = name;
    p.onlyOne = onlyOne;
    return p;
}

class StepTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come first, because it also resets the player state that the hero is then stored
        // in.
        reset();
        engine::Log::clearRecent();
        // The same seed for each test makes its draws repeat from run to run.
        engine::Random::game().seed(99);
        game::player::playerCharacter = std::make_shared<game::characterClass>();
        game::player::playerCharacter->isBoss = true;
        game::player::playerCharacter->playerTeam = true;
        game::player::playerCharacter->hp.setBasic(50);
    }
    // Resets once more at the end, so that other test suites in the same program don't find this
    // test's rows or hero.
    void TearDown() override { reset(); }
    static void reset() {
        game::player::resetDefaults();
        game::gameParam::resetDefaults();
        game::levelProgress::resetDefaults();
        game::unlockProgress::resetDefaults();
        game::historyAchievement::resetDefaults();
        game::loadJson::clear();
    }
    // Adds a parameter row.
    static void param(const std::string& name, const std::string& value) {
        game::paramInformation p;
        p.name = name;
        p.value = value;
        game::loadJson::paramAll.allParam.push_back(p);
    }
};

}  // namespace steptest
