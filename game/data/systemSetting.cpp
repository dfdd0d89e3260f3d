#include "game/data/systemSetting.h"

namespace game {

systemSetting::fields systemSetting::state;

}  // namespace game
