#include "engine/ui/FontManager.h"

namespace engine {

bool FontManager::init(const std::string&) { return true; }
void FontManager::shutdown() {}

}  // namespace engine
