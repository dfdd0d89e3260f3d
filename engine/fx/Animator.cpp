/*
 * Plays one clip at a time from a map keyed by name and writes its sampled values to the object.
 * play selects a clip and applies time 0; update then advances the clock, samples the tracks
 * through apply and either wraps or finishes. The clip is looked up by name on each update, so
 * replacing it with addClip takes effect while it plays.
 */
#include "engine/fx/Animator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Animator::addClip(AnimationClip clip) {
    // Copied first, because the clip and its name are moved from on the next line.
    std::string name = clip.name;
    clips_[name] = std::move(clip);
}

bool Animator::play(const std::string& name, std::function<void()> onComplete) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        std::string where = gameObject() ? gameObject()->path() : std::string("?");
        Log::warnOnce("anim:" + where + ":" + name, "animator on \"" + where + "\" has no clip \"" + name + "\"");
        return false;
    }
    current_ = name;
    playing_ = true;
    time_ = 0.f;
    // Starting a clip replaces the previous callback without running it.
    onComplete_ = std::move(onComplete);
    apply(it->second, 0.f);
    return true;
}

void Animator::stop() {
    playing_ = false;
    onComplete_ = nullptr;
}

void Animator::update() {
    if (!playing_) return;
    auto it = clips_.find(current_);
    if (it == clips_.end()) {
        stop();
        return;
    }
    const AnimationClip& clip = it->second;
    time_ += Time::deltaTime();
    float length = clip.length();
    if (clip.loop) {
        // The remainder carries over, so the loop keeps its pace: at length 0.5, a time of 0.53
        // becomes 0.03. A length of 0 is skipped because fmod would return NaN.
        if (length > 0.f) time_ = std::fmod(time_, length);
        apply(clip, time_);
        return;
    }
    if (time_ < length) {
        apply(clip, time_);
        return;
    }
    // Clamped, so the last keys are applied exactly however far the frame overshot.
    time_ = length;
    apply(clip, length);
    // Cleared before the callback, so a clip started from there is not switched off again.
    playing_ = false;
    // Moved out first: the callback may start another clip.
    auto done = std::move(onComplete_);
    onComplete_ = nullptr;
    if (done) done();
}

// Tracks are applied in list order, so the later of two tracks on the same property wins.
// Properties without a track keep their value.
void Animator::apply(const AnimationClip& clip, float t) {
    RectTransform& tr = transform();
    for (auto& track : clip.tracks) {
        float v = track.evaluate(t);
        switch (track.property) {
            case AnimProperty::positionX: {
                Vec3 p = tr.localPosition();
                p.x = v;
                tr.setLocalPosition(p);
                break;
            }
            case AnimProperty::positionY: {
                Vec3 p = tr.localPosition();
                p.y = v;
                tr.setLocalPosition(p);
                break;
            }
            case AnimProperty::scale: tr.setLocalScale(v); break;
            case AnimProperty::rotation: tr.setLocalRotation(v); break;
            case AnimProperty::alpha:
                // An alpha track has no effect on an object without a Graphic.
                if (auto* g = getComponent<Graphic>()) g->color.a = v;
                break;
        }
    }
}

}  // namespace engine
