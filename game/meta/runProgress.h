#pragma once
// The run's progress as a fraction of its steps and bosses, as the main menu's summary and the
// map panel show it.
#include <string>

namespace game {

class runProgress {
public:
    // finishLevelCount / (steps + bosses - 1), in single precision; 0 when that count is 0 or less.
    static float fraction(int extraSteps = 0);
    // "进度" + the percentage cut toward zero + "%".
    static std::string percentText(float fraction);
};

}  // namespace game
