#pragma once
// The mode an item view is shown in: it decides what picking and confirming the item does.
// Stored as an integer; `drop` has no behaviour.
#include <cstdint>

namespace game {

enum class cardSelectType : int32_t {
    none = 0,           // display only: picking does nothing
    enchantment = 1,    // the enchanting panel
    copy = 2,           // the copy step
    delete_ = 3,        // the delete step (`delete` is a C++ keyword)
    award = 4,          // the reward step
    drop = 5,           // no screen uses it
    fuse = 6,           // the fusion step
    exchange = 7,       // the reward step's exchange panel
    universalCard = 8,  // a random event's card choice
};

}  // namespace game
