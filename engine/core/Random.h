#pragma once
// The game's two generators: `game()` takes every game decision (seeded with --seed and in
// tests, unseeded in play); `cosmetic()` serves looks only, so effects never shift the game's draws.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static Random& game();
    static Random& cosmetic();

    // Uniform integer in [min, max); min when the range is empty.
    int range(int min, int max);
    // Uniform float in [min, max).
    float range(float min, float max);
    float value() { return range(0.f, 1.f); }
    // A uniform point inside the unit circle.
    void insideUnitCircle(float& x, float& y);
    void seed(uint64_t s) { eng_.seed(s); }
    void seedFromDevice();

private:
    std::mt19937_64 eng_{std::random_device{}()};
};

}  // namespace engine
