#pragma once
// Plays named keyframe clips on its object, on scaled time. Playing a clip sets its first
// values at once; a clip that does not loop holds its last values when it ends and runs the
// completion callback once (never after the object is gone).
#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/fx/AnimationClip.h"

namespace engine {

class Animator : public Component {
public:
    // Adds a clip, replacing one of the same name.
    void addClip(AnimationClip clip);
    bool hasClip(const std::string& name) const { return clips_.count(name) != 0; }
    // Starts the named clip from its beginning; false (logged once) when there is no such clip.
    bool play(const std::string& name, std::function<void()> onComplete = {});
    // Stops where it is, without the completion callback.
    void stop();
    bool isPlaying() const { return playing_; }
    // Name of the clip playing or last played.
    const std::string& currentClip() const { return current_; }
    // Seconds into the current clip.
    float time() const { return time_; }

    void update() override;

private:
    void apply(const AnimationClip& clip, float t);

    std::map<std::string, AnimationClip> clips_;
    std::string current_;
    bool playing_ = false;
    float time_ = 0.f;
    std::function<void()> onComplete_;
};

}  // namespace engine
