/*
 * Adds up frame time, turns it into an index into the picture list and hands that picture to the
 * object's Image, on awake and at each update.
 */
#include "engine/fx/Flipbook.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace engine {

int Flipbook::frameAt(float seconds) const {
    int n = static_cast<int>(frames.size());
    if (n == 0) return -1;
    // At 12 fps, 0.3 s gives floor(3.6) = picture 3.
    int i = static_cast<int>(std::floor(std::max(0.f, seconds) * fps));
    return loop ? i % n : std::min(i, n - 1);
}

void Flipbook::awake() { show(); }

void Flipbook::update() {
    time_ += Time::deltaTime();
    show();
}

void Flipbook::show() {
    int i = frameAt(time_);
    auto* image = getComponent<Image>();
    if (i >= 0 && image && image->sprite() != frames[static_cast<size_t>(i)]) image->setSprite(frames[static_cast<size_t>(i)]);
}

}  // namespace engine
