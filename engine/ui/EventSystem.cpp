#include "engine/ui/EventSystem.h"

namespace engine {

void EventSystem::process() {}
void EventSystem::reset() {}

}  // namespace engine
