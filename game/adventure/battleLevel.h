#pragma once
// The boss step of a row: the boss and its starting minions as preview tiles on a background
// that changes every two rows, and the control that saves and enters the battle.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/monsterExcel.h"

namespace game {

class battleLevel : public engine::Component {
public:
    engine::Ref<engine::GameObject> bossHead;  // carries the boss's preview tile
    std::function<engine::GameObject*(engine::GameObject* parent)> initialMonster;  // a starting minion's tile
    engine::Ref<engine::GameObject> monsterList;
    engine::Ref<engine::Text> bossNameText;
    std::vector<std::string> bossBG;           // background pictures, two rows each
    engine::Ref<engine::Image> background;     // the panel's picture
    static inline engine::Ref<battleLevel> instance;

    void awake() override;
    void onDestroy() override;

    // Prepares the boss of the current row: current boss, deck, starting minions and the preview.
    void setLevel();
    // Saves and opens the battle.
    void beginBattle();

    // The background of boss row `row` (1-based): two rows per picture, the last for all later.
    static size_t backgroundIndex(int row, size_t count);
    const bossInformation& bossRow() const { return bInfo; }

private:
    bossInformation bInfo;
};

}  // namespace game
