#include "engine/ui/CanvasRenderer.h"

namespace engine {

void CanvasRenderer::renderAll(Renderer&) {}

}  // namespace engine
