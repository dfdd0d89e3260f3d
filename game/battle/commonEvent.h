#pragma once
// The handler type of every battle event: it is handed the index of the event's record in the
// battle event log (battleDataRecord::battleDataList), never the record itself, so it may read
// and change the record while later steps still find it by the same index.
#include <cstdint>
#include <functional>

namespace game {

using commonEvent = std::function<void(int32_t index)>;

}  // namespace game
