#pragma once
// Frame clocks. deltaTime is the frame time times the global time scale; unscaledDeltaTime
// ignores the scale; realtimeSinceStartup is monotonic wall time. Headless runs use a fixed
// frame time so every run repeats.
namespace engine {

class Time {
public:
    static float deltaTime() { return delta_ * timeScale_; }
    static float unscaledDeltaTime() { return delta_; }
    static float timeScale() { return timeScale_; }
    static void setTimeScale(float s) { timeScale_ = s < 0.f ? 0.f : s; }
    static double realtimeSinceStartup();
    // Scaled seconds since start (sum of deltaTime).
    static double time() { return time_; }
    static long frameCount() { return frame_; }

    // Frame loop: starts a frame of `unscaledSeconds`.
    static void beginFrame(float unscaledSeconds);
    // Tests and headless runs: realtime follows the fixed frames instead of the wall clock.
    static void setVirtualRealtime(bool on) { virtualRealtime_ = on; }
    static void reset();

private:
    static inline float delta_ = 1.f / 60.f;
    static inline float timeScale_ = 1.f;
    static inline double time_ = 0;
    static inline double virtualReal_ = 0;
    static inline bool virtualRealtime_ = false;
    static inline long frame_ = 0;
};

}  // namespace engine
