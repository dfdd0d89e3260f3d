/*
 * Advances the scaled game clock and the virtual real-time clock once per frame, and reads real
 * time from either the virtual clock or the steady clock.
 */
#include "engine/core/Time.h"

#include <chrono>

namespace engine {

namespace {
const auto startClock = std::chrono::steady_clock::now();
}

double Time::realtimeSinceStartup() {
    if (virtualRealtime_) return virtualReal_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - startClock).count();
}

void Time::beginFrame(float unscaledSeconds) {
    delta_ = unscaledSeconds;
    // Uses the scale in force at the start of the frame; a later setTimeScale changes deltaTime at
    // once but not this sum.
    time_ += static_cast<double>(delta_) * timeScale_;
    virtualReal_ += unscaledSeconds;
    ++frame_;
}

// Leaves the virtual real-time switch as it was.
void Time::reset() {
    delta_ = 1.f / 60.f;
    timeScale_ = 1.f;
    time_ = 0;
    virtualReal_ = 0;
    frame_ = 0;
}

}  // namespace engine
