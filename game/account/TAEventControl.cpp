/*
 * Reports gameplay milestones to the analytics service as named events. Most methods fill a
 * property object and hand it to AnalyticsService::track, while the two simplest send a name
 * alone. Hero, profession and difficulty are not passed in but read from the run state during the
 * call, so a caller has to report before it clears or replaces the run.
 */
#include "game/account/TAEventControl.h"

#include <cstdint>

#include "game/account/AnalyticsService.h"
#include "game/data/levelProgress.h"
#include "game/data/player.h"

namespace game {

namespace {

using Properties = AnalyticsService::Properties;

// The three values every run event reads from the run state at the moment of sending; without a
// run (never the case for these events) they read as "" and 0.
std::string heroName() { return player::hero ? player::hero->name.str() : std::string(); }
std::string professionName() { return player::profession1 ? player::profession1->name.str() : std::string(); }
int32_t difficulty() { return levelProgress::difficulty ? levelProgress::difficulty->index : 0; }

}  // namespace

void TAEventControl::verifySucceed() { AnalyticsService::track("verifySucceed"); }

void TAEventControl::gameStart() { AnalyticsService::track("game_start"); }

void TAEventControl::finishTutorial(bool useImage) {
    Properties p = Properties::object();
    // The service knows this flag as haveGrounding, although the caller's parameter is useImage.
    p["haveGrounding"] = useImage;
    AnalyticsService::track("finishTutorial", std::move(p));
}

void TAEventControl::chooseProfessionBuild(const std::string& buildName, int buildLevel) {
    Properties p = Properties::object();
    p["heroName"] = heroName();
    p["difficulty"] = difficulty();
    p["buildName"] = buildName;
    p["buildLevel"] = static_cast<int32_t>(buildLevel);
    AnalyticsService::track("chooseProfessionBuild", std::move(p));
}

// All three properties are sent even when a name is empty, so the event keeps the same shape with
// and without a fused card.
void TAEventControl::buyEnchantment(const std::string& enchantmentName, const std::string& cardName,
                                    const std::string& fuseCardName) {
    Properties p = Properties::object();
    p["enchantmentName"] = enchantmentName;
    p["cardName"] = cardName;
    p["fuseCardName"] = fuseCardName;
    AnalyticsService::track("buyEnchantment", std::move(p));
}

namespace {

// Shared by battleSucceed and battleFail so that both events carry the same properties; one added
// here appears in both.
Properties battleProperties(int level, const std::string& bossName) {
    Properties p = Properties::object();
    p["heroName"] = heroName();
    p["professionName"] = professionName();
    p["difficulty"] = difficulty();
    p["level"] = static_cast<int32_t>(level);
    p["bossName"] = bossName;
    return p;
}

}  // namespace

void TAEventControl::battleSucceed(int level, const std::string& bossName) {
    AnalyticsService::track("battleSucceed", battleProperties(level, bossName));
}

void TAEventControl::battleFail(int level, const std::string& bossName) {
    AnalyticsService::track("battleFail", battleProperties(level, bossName));
}

// The profession's level comes from the caller but its name from the run state, so both must still
// describe the run that ended. When a new game drops the old run, this call has to come before the
// state is replaced.
void TAEventControl::finishAGame(bool newGame, int pLevel, int bossNum) {
    Properties p = Properties::object();
    p["newGame"] = newGame;
    p["heroName"] = heroName();
    p["professionName"] = professionName();
    p["professionLevel"] = static_cast<int32_t>(pLevel);
    p["difficulty"] = difficulty();
    p["bossNum"] = static_cast<int32_t>(bossNum);
    AnalyticsService::track("finishAGame", std::move(p));
}

}  // namespace game
