/*
 * Resolves a logical path to a file, has the current backend decode it and keeps the result in a
 * map shared by all callers. Because failures are stored too, a file added after a failed load is
 * not seen until clearCache() runs. Clips are shared pointers, so clearing the map frees only
 * those that nobody else holds.
 */
#include "engine/audio/AudioClip.h"

#include <map>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/io/ArtCatalogue.h"
#include "engine/io/Resources.h"

namespace engine {

namespace {
// Misses are cached as null so a missing sound costs one probe.
std::map<std::pair<ClipKind, std::string>, std::shared_ptr<AudioClip>>& cache() {
    static std::map<std::pair<ClipKind, std::string>, std::shared_ptr<AudioClip>> c;
    return c;
}
}  // namespace

AudioClip::AudioClip(std::string logical, std::filesystem::path file, ClipKind kind, std::unique_ptr<ClipData> data)
    : logical_(std::move(logical)), file_(std::move(file)), kind_(kind), data_(std::move(data)) {}

std::shared_ptr<AudioClip> AudioClip::load(const std::string& logical, ClipKind kind) {
    if (logical.empty()) return nullptr;
    // The kind is part of the key because one path loaded as a sound and as music yields different
    // backend data.
    auto key = std::make_pair(kind, logical);
    auto& c = cache();
    if (auto it = c.find(key); it != c.end()) return it->second;

    std::shared_ptr<AudioClip> clip;
    auto file = ArtCatalogue::soundFile(logical);
    if (!file) {
        if (ArtCatalogue::find(logical)) ArtCatalogue::warnMissingSources();
        Log::warnOnce("audio:" + logical, "missing sound \"" + logical + "\"; it stays silent");
    } else {
        std::string error;
        auto data = Audio::backend().load(*file, kind, error);
        if (data)
            clip = std::make_shared<AudioClip>(logical, *file, kind, std::move(data));
        else
            Log::warnOnce("audio:" + logical, "cannot decode sound \"" + logical + "\": " + error + "; it stays silent");
    }
    c[key] = clip;
    return clip;
}

void AudioClip::clearCache() { cache().clear(); }

}  // namespace engine
