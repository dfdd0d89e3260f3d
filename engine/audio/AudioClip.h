#pragma once
// A sound or music clip by logical path ("voice/战斗-手牌展示", "voice/bgm/主界面"), probing
// .ogg, .wav and .mp3 under the assets folder. Clips are cached per path; a missing or
// undecodable clip is remembered as missing, logged once, and plays as silence.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioClip {
public:
    AudioClip(std::string logical, std::filesystem::path file, ClipKind kind, std::unique_ptr<ClipData> data);

    // The clip for a logical path, decoded by the current backend on first use; null when
    // there is no such file or it cannot be decoded.
    static std::shared_ptr<AudioClip> load(const std::string& logical, ClipKind kind = ClipKind::sound);
    // Forgets every cached clip (backend change, tests).
    static void clearCache();

    const std::string& path() const { return logical_; }
    const std::filesystem::path& file() const { return file_; }
    ClipKind kind() const { return kind_; }
    // Length in seconds; 0 when unknown (music the mixer cannot measure).
    float length() const { return data_ ? data_->length : 0.f; }
    ClipData* data() const { return data_.get(); }

private:
    std::string logical_;
    std::filesystem::path file_;
    ClipKind kind_ = ClipKind::sound;
    std::unique_ptr<ClipData> data_;
};

}  // namespace engine
