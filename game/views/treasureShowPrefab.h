#pragma once
// The item view of one treasure: picture, name and marked description; drawing it marks it as
// found. Shown in a selection mode, a tap picks it into its screen and its confirm button carries
// the mode out.
#include "game/data/treasureExcel.h"
#include "game/views/itemView.h"

namespace game {

class treasureShowPrefab : public itemView<treasureShowPrefab> {
public:
    static constexpr const char* objectName = "treasureShowPrefab";
    static constexpr selectionModes::item kind = selectionModes::item::treasure;

    treasureInformation tInfo;

    // Draws the item in mode `t`.
    void show(const treasureInformation& treasureInfo, cardSelectType t);
    // The reward screen's pick.
    engine::Ref<treasureShowPrefab>* pickSlot();
    // Takes the treasure as a reward.
    bool carryOut();
};

}  // namespace game
