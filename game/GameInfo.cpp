/*
 * Returns the title as a string literal, which callers must not free.
 */
#include "game/GameInfo.h"

namespace game {

const char* workingTitle() { return "卡牌远征"; }

}  // namespace game
