#pragma once
// Reads the length of a WAV, Ogg (Vorbis or Opus) or MP3 file from its headers and frames,
// without decoding or an audio device: the null backend uses it to give clips the length the
// real mixer would.
#include <filesystem>
#include <optional>

namespace engine {

class AudioFileInfo {
public:
    // Length in seconds; nothing when the file is unreadable or of another format.
    static std::optional<double> durationSeconds(const std::filesystem::path& file);
};

}  // namespace engine
