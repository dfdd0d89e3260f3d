#pragma once
// A visual effect described as JSON under assets/particle/ and loaded by logical path
// ("particle/加能量"): its life time, the impact effect it leaves, its own sound, its emitters
// and its sprites (pictures with a keyframe clip, and optionally a run of frames). Fields of the
// wrong type fall back to their defaults with a warning; text that is not a JSON object makes
// no template.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/fx/AnimationClip.h"
#include "engine/fx/EmitterSettings.h"

namespace engine {

struct EffectTemplate {
    struct Emitter {
        std::string name = "emitter";
        Vec2 position{};  // local, under the effect's root
        EmitterSettings settings;
    };

    struct Sprite {
        std::string name = "sprite";
        std::string texture;              // logical picture path
        std::vector<std::string> frames;  // pictures shown in turn instead of `texture`
        float fps = 12.f;                 // frames per second
        bool loopFrames = false;          // the run of frames starts again; else holds its last
        Vec2 size{64, 64};                // canvas units
        Vec2 position{};                  // local, under the effect's root
        Color color = Color::white();
        bool additive = false;            // drawn as light added to what is below
        bool faceFlight = false;          // turned with the flight (its picture points up)
        AnimationClip clip;               // played from the start when the effect is made
    };

    std::string path;          // the logical path it was loaded from
    float lifeTime = 1.f;      // seconds; 0 keeps the effect until its owner removes it
    std::string impactEffect;  // logical path of the effect left where it lands; empty for none
    std::string sound;         // logical path of the effect's own sound; empty for none
    std::vector<Emitter> emitters;
    std::vector<Sprite> sprites;

    // Every picture the template draws, its impact effect's included (for the art check).
    std::vector<std::string> pictures() const;

    // The cached template at a logical path; null when missing or malformed (logged once).
    static std::shared_ptr<const EffectTemplate> load(const std::string& logical);
    // Reads a template from JSON text. Nothing when it is not a JSON object (`error` says why);
    // each field that cannot be used is named in `warnings` and keeps its default.
    static std::optional<EffectTemplate> parse(const std::string& json, std::string& error,
                                               std::vector<std::string>& warnings);
    // Forgets every cached template (tests, asset reload).
    static void clearCache();
};

}  // namespace engine
