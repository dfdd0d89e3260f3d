/*
 * Moves its by-value arguments into the step, and runs the work by lending the callback a plain
 * pointer to the row, which the step itself keeps owning.
 */
#include "game/battle/timerClass.h"

namespace game {

timerClass::timerClass(float duration, timerCallback callback, std::shared_ptr<const actionInformation> acInfo, int32_t index,
                       std::string magicOrPassiveName, int32_t times)
    : duration(duration),
      callback(std::move(callback)),
      acInfo(std::move(acInfo)),
      index(index),
      magicOrPassiveName(std::move(magicOrPassiveName)),
      times(times) {}

void timerClass::run() const {
    if (callback) callback(acInfo.get(), index, magicOrPassiveName);
}

}  // namespace game
