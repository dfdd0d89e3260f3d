#pragma once
// The item view of one profession passive (a build level): picture, build name and level, marked
// description. Shown in a selection mode, a tap picks it into its screen and its confirm button
// carries the mode out.
#include "game/data/professionPassiveExcel.h"
#include "game/views/itemView.h"

namespace game {

class ppShowPrefab : public itemView<ppShowPrefab> {
public:
    static constexpr const char* objectName = "ppShowPrefab";
    static constexpr selectionModes::item kind = selectionModes::item::build;

    professionPassiveInformation ppInfo;

    // Draws the item in mode `t`.
    void show(const professionPassiveInformation& pp, cardSelectType t);
    // The reward screen's pick.
    engine::Ref<ppShowPrefab>* pickSlot();
    // Takes the build level as a reward.
    bool carryOut();
};

}  // namespace game
