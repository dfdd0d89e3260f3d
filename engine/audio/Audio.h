#pragma once
// Audio output: SDL2_mixer, or a null backend that records every call (headless and tests).
namespace engine {

class Audio {
public:
    // Opens the mixer, or the recording null backend when `useNull` (or the mixer fails).
    static bool init(bool useNull);
    static void update();
    static void shutdown();
};

}  // namespace engine
