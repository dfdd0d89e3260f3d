#pragma once
// `game --check`: loads every content table and save file and reports every problem found.
#include <string>

namespace game {

// Returns the process exit code: 0 when clean, 1 when any problem was reported.
int runContentCheck(const std::string& assetsDir, const std::string& dataDir);

}  // namespace game
