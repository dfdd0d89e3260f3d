#pragma once
// Plays whole battles in the real "battlefield" scene, headless: the run is set up from the
// shipped tables (first hero, first profession, first difficulty) against a named boss, the
// scene is opened, and each time the hero may act the driver plays the first hand card the
// play path accepts (trying the stored target, then every character, for a spell), else it
// ends the turn. Everything it did is kept as a log, so two runs with one seed can be compared.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {
class battleCardClass;
}

namespace testsupport {

struct battleOutcome {
    std::string result;             // "战斗胜利", "战斗失败", or empty when the caps ran out
    int heroTurns = 0;              // hero turns begun
    long frames = 0;                // frames played
    std::vector<std::string> moves; // "turn:card" plays and "turn:end" ends, in order
    std::string finalState;         // both leaders' hit points and the piles' sizes at the end
};

class battleDriver {
public:
    // Sets the run up against `bossName` at the first map row that names it; false when the
    // shipped tables have no such boss. Tables are read from `assetsDir`.
    static bool prepareRun(const std::string& bossName, const std::string& assetsDir);
    // Opens "battlefield" and plays until the result is handled or a cap is reached.
    static battleOutcome play(int turnCap = 60, long frameCap = 400000);
    // One decision when the hero may act: plays a card (its name) or ends the turn ("end").
    // Empty when the hero may not act now.
    static std::string decide(int turn);
};

}  // namespace testsupport
