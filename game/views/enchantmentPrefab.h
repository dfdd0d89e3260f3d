#pragma once
// The item view of one enchantment stone: picture, name on its quality background and marked
// description. Shown in a selection mode, a tap picks it into its screen and its confirm button
// carries the mode out.
#include <string>
#include <vector>

#include "game/data/enchantmentExcel.h"
#include "game/views/itemView.h"

namespace game {

class enchantmentPrefab : public itemView<enchantmentPrefab> {
public:
    static constexpr const char* objectName = "enchantmentPrefab";
    static constexpr selectionModes::item kind = selectionModes::item::stone;

    enchantmentInformation eInfo;
    std::vector<std::string> qualityBG = {"ui/品质-普通", "ui/品质-稀有", "ui/品质-传说"};  // "普通", "稀有", "传说"

    // Draws the item in mode `t`.
    void show(const enchantmentInformation& einfo, cardSelectType t);
    // The enchanting screen's or the reward screen's pick.
    engine::Ref<enchantmentPrefab>* pickSlot();
    // Opens the enchanting panel, or takes the stone into the bag as a reward.
    bool carryOut();
};

}  // namespace game
