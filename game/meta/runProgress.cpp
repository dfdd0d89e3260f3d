/*
 * Turns the run's finished level count into a fraction and into percentage text.
 */
#include "game/meta/runProgress.h"

#include <cmath>

#include "game/data/levelProgress.h"

namespace game {

float runProgress::fraction(int extraSteps) {
    // With 12 awards and 10 bosses the total is 21, so 7 finished levels give a third.
    int total = static_cast<int>(levelProgress::awardAfterBattleList.size() + levelProgress::bossList.size()) - 1;
    if (total <= 0) return 0.f;
    return static_cast<float>(levelProgress::finishLevelCount + extraSteps) / static_cast<float>(total);
}

std::string runProgress::percentText(float fraction) {
    return "进度" + std::to_string(static_cast<int>(std::trunc(fraction * 100.f))) + "%";
}

}  // namespace game
