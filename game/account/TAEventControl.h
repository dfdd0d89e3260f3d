#pragma once
// The eight gameplay milestones reported to the analytics service, one static operation each.
// Each builds the event's properties in a fixed order with their types (integers stay numbers)
// and hands the named event to the service; hero, profession and difficulty are read from the
// run state at the moment of sending.
#include <string>

namespace game {

class TAEventControl {
public:
    TAEventControl() = delete;

    // "verifySucceed": the real-name check reports the player verified.
    static void verifySucceed();
    // "game_start": play is released.
    static void gameStart();
    // "finishTutorial": the combat tutorial ended; `useImage` is the picture-help choice.
    static void finishTutorial(bool useImage);
    // "chooseProfessionBuild": a profession build was taken as a step's award.
    static void chooseProfessionBuild(const std::string& buildName, int buildLevel);
    // "buyEnchantment": a stone bought in the shop was applied to a card ("" without a fused card).
    static void buyEnchantment(const std::string& enchantmentName, const std::string& cardName,
                               const std::string& fuseCardName);
    // "battleSucceed": a boss battle outside the tutorial was won on map row `level`.
    static void battleSucceed(int level, const std::string& bossName);
    // "battleFail": a battle was lost.
    static void battleFail(int level, const std::string& bossName);
    // "finishAGame": a run ended (settled, or dropped by a new game when `newGame`).
    static void finishAGame(bool newGame, int pLevel, int bossNum);
};

}  // namespace game
