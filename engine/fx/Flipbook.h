#pragma once
// Shows a run of pictures in turn on its object's Image, on scaled time: an explosion or a
// flicker drawn as frames. Without looping it holds the last frame.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Flipbook : public Component {
public:
    std::vector<std::string> frames;  // logical picture paths
    float fps = 12.f;
    bool loop = false;

    // The frame shown `seconds` into the run.
    int frameAt(float seconds) const;
    void awake() override;
    void update() override;

private:
    void show();
    float time_ = 0.f;
};

}  // namespace engine
