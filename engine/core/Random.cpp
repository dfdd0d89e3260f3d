/*
 * Draws numbers from two separately held generators, each created on first use.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

Random& Random::game() {
    static Random r;
    return r;
}

Random& Random::cosmetic() {
    static Random r;
    return r;
}

int Random::range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> d(min, max - 1);
    return d(eng_);
}

float Random::range(float min, float max) {
    // Written as a negation so that a NaN bound also returns min.
    if (!(max > min)) return min;
    std::uniform_real_distribution<float> d(min, max);
    float v = d(eng_);
    // Float rounding can yield max itself, so this keeps the range half open.
    return v >= max ? min : v;
}

void Random::insideUnitCircle(float& x, float& y) {
    float a = range(0.f, 6.2831853f);
    // The square root spreads points evenly by area; a plain uniform radius would crowd the
    // centre.
    float r = std::sqrt(range(0.f, 1.f));
    x = r * std::cos(a);
    y = r * std::sin(a);
}

void Random::seedFromDevice() { eng_.seed(std::random_device{}()); }

}  // namespace engine
