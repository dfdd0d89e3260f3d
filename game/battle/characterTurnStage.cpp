#include "game/battle/characterTurnStage.h"

#include <string>

#include "game/battle/buffControl.h"
#include "game/data/gameParam.h"

namespace game {

void characterTurnStage::buffReduceNum(buffControl& buffs) {
    for (size_t i = buffs.buffList.size(); i-- > 0;) {
        if (i >= buffs.buffList.size()) continue;  // a removal may take more than one entry
        const buffInformation& row = buffs.buffList[i].buffInfo;
        if (!(row.endType == "回合结束")) continue;
        if (row.name == "强化" && gameParam::strongForever) continue;
        if (row.name == "中毒" && gameParam::poisonForever) continue;
        std::string name = row.name.str();
        buffs.reduceNum(name, "减少层数");
    }
}

}  // namespace game
