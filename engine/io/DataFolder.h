#pragma once
// The persistent data folder (saves, settings, key-value store, log). SDL's per-user folder by
// default, --data-dir overrides. Every write is atomic: a temporary file in the same folder,
// flushed, then renamed over the old one.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
public:
    // Chooses and creates the folder; false (with a log line naming the path) when it cannot be
    // created or written.
    static bool init(const std::string& overrideDir);
    static const std::filesystem::path& path() { return path_; }
    // The folder as text with a trailing separator, for "folder + file name" joins.
    static std::string prefix();

    static bool exists(const std::string& name);
    static bool remove(const std::string& name);
    static std::optional<std::string> readText(const std::string& name);
    static bool writeText(const std::string& name, std::string_view content);

private:
    static inline std::filesystem::path path_;
};

// Writes `content` to `file` atomically (temporary sibling, flush, rename). On failure the old
// file is left whole, `error` says why, and false is returned.
bool writeFileAtomic(const std::filesystem::path& file, std::string_view content, std::string* error = nullptr);
// Reads a whole file; nullopt when missing or unreadable.
std::optional<std::string> readFile(const std::filesystem::path& file);

}  // namespace engine
