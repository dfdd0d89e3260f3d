#pragma once
// One whole run played headless through the game's own scenes: the run is set up as the
// before-run screen does, the level screen walks its steps, battles are fought in the
// "battlefield" scene, and a policy makes every choice a player would make through the
// operations the controls are bound to. Everything the run did is written to a log of plain
// lines, so two runs of one seed and policy can be compared byte for byte.
#include <cstdint>
#include <string>
#include <vector>

namespace runsim {

struct runOptions {
    uint64_t seed = 1;
    int hero = 0;        // row of the hero table
    int profession = 0;  // row of the profession table
    int difficulty = 0;  // row of the difficulty table
    std::string policy = "greedy";  // "greedy" or "random"
    int lastRow = 10;    // the run is cut once this row's boss is beaten
    int speed = 4;       // battle speed (the game's fastest)
    float frameTime = 1.f / 30.f;  // seconds of one headless frame (a 30 Hz display)
    int turnCap = 80;    // hero turns in one battle before the run counts as stuck
    int playCap = 60;    // cards played in one hero turn before the run counts as an endless chain
    int stepCap = 200;   // steps in one run
    long frameCap = 3000000;
    std::string assets;
    std::string dataDir;
    std::string trace;   // when set, the row sweep's counts are written to this file
    bool worths = false; // log what every card of the run's pools is worth as a reward, then stop
    int level = 1;       // the fresh profile's profession and account level: what the pools open
};

struct runResult {
    std::string end;     // "cleared", "lost", "cut", "no screen", "fault"
    std::string why;     // what ended it, in a few words
    std::vector<std::string> log;
    bool fault() const { return end == "fault"; }
};

// Starts the headless platform and loads the tables (once per process; playRun does it when
// it was not done). False, with the reason, when the platform does not start.
bool prepare(const runOptions& o, std::string& why);

// Lays out every character of the tables in the screens' font sizes, so that runs forked after
// it find the glyph measures already made.
void warmFonts(const std::string& assets);

// Plays one run in this process (the game's state is static: one run per process).
runResult playRun(const runOptions& o);

}  // namespace runsim
