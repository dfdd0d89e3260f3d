#pragma once
// Clips the drawing and the pointer hits of its subtree to its own rectangle (scroll viewports).
#include "engine/core/Component.h"

namespace engine {

class RectMask2D : public Component {};

}  // namespace engine
