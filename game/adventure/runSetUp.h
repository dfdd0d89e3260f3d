#pragma once
// Pieces of the run set-up that the level screen uses again when a stored run needs repair.
#include <memory>

namespace game {

class characterClass;

class runSetUp {
public:
    // Draws the boss of map row `row` (1-based) as the set-up does, on the run's difficulty:
    // within the difficulty's range, else any named boss, else the previous row's boss.
    static std::shared_ptr<characterClass> drawRowBoss(int row);
};

}  // namespace game
