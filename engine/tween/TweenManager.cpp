#include "engine/tween/TweenManager.h"

namespace engine {

void TweenManager::update() {}
void TweenManager::killAll() {}

}  // namespace engine
