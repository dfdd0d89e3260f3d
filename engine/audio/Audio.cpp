#include "engine/audio/Audio.h"

namespace engine {

bool Audio::init(bool) { return true; }
void Audio::update() {}
void Audio::shutdown() {}

}  // namespace engine
