/*
 * Keeps the battle's event records and hands them out by index, so a caller can look a record up
 * again after an event instead of holding a pointer.
 */
#include "game/battle/battleDataRecord.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

int32_t battleDataRecord::add(battleData record) {
    battleDataList.push_back(std::move(record));
    return static_cast<int32_t>(battleDataList.size()) - 1;
}

battleData* battleDataRecord::find(int32_t index) {
    // The sign is tested before the cast, which would turn -1 into a huge number. With 3 records,
    // indexes 0 to 2 are found.
    if (index < 0 || static_cast<size_t>(index) >= battleDataList.size()) {
        engine::Log::warn("battle record " + std::to_string(index) + " is not in the log (" +
                          std::to_string(battleDataList.size()) + " records)");
        return nullptr;
    }
    return &battleDataList[static_cast<size_t>(index)];
}

}  // namespace game
