#pragma once
// The battle event log: every record of the current battle in order. Records are named by their
// index, which stays valid until the next battle's set-up empties the log; the log only grows in
// between. It is a deque so appending never moves the records already written, but still never
// keep a reference to a record across a call that may raise an event.
#include <cstdint>
#include <deque>

#include "game/battle/battleData.h"

namespace game {

class battleDataRecord {
public:
    static inline std::deque<battleData> battleDataList;

    // Appends a record and returns its index (the log's length minus one).
    static int32_t add(battleData record = {});
    // The record at `index`, or null for an index the log does not hold (logged).
    static battleData* find(int32_t index);
    // Empties the log (battle set-up).
    static void clear() { battleDataList.clear(); }
};

}  // namespace game
