#pragma once
// The persistent data folder (saves, settings, key-value store, log). SDL's per-user folder by
// default, --data-dir overrides. Every write is atomic: a temporary file in the same folder,
// flushed to disk, then renamed over the old one, so a crash never leaves half a file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
public:
    // Chooses the folder (`overrideDir` when not empty, else SDL's per-user folder), creates it,
    // checks it can be written and opens "game.log" in it. False, with a log line naming the
    // path, when it cannot be created or written.
    static bool init(const std::string& overrideDir);
    // The chosen folder (absolute; empty before init).
    static const std::filesystem::path& path() { return path_; }
    // The folder as text with a trailing separator, for "folder + file name" joins.
    static std::string prefix();
    // The path of `name` inside the folder; empty (logged) when `name` is empty, absolute or
    // climbs out of the folder with "..".
    static std::filesystem::path file(const std::string& name);

    // Whether `name` exists in the folder.
    static bool exists(const std::string& name);
    // Removes `name`; true when it is gone afterwards (also when it was never there).
    static bool remove(const std::string& name);
    // The whole content of `name`; nullopt when missing or unreadable.
    static std::optional<std::string> readText(const std::string& name);
    // Replaces `name` atomically; false (logged) when it cannot be written, the old file intact.
    static bool writeText(const std::string& name, std::string_view content);

private:
    static inline std::filesystem::path path_;
};

// Writes `content` to `file` atomically (temporary sibling, fsync, rename) with permission bits
// `mode`. On failure the old file is left whole, the temporary removed, `error` says why, the
// failure is logged, and false is returned.
bool writeFileAtomic(const std::filesystem::path& file, std::string_view content, std::string* error = nullptr,
                     unsigned mode = 0644);
// Files read whole are held to this size: no save, setting or table comes near it.
constexpr size_t kMaxReadBytes = size_t(64) << 20;

// Why a file was not read.
enum class ReadFault { none, missing, notRegular, tooLarge, unreadable };

struct FileRead {
    std::optional<std::string> text;  // the whole content when read
    ReadFault fault = ReadFault::none;
    std::string why;  // for log lines; empty when read
};

// Reads a regular file (a symlink to one is followed) of at most `maxBytes`. A folder, FIFO,
// device or socket is never opened for reading, so it can neither hang nor flood the reader; a
// name holding a NUL is refused.
FileRead readRegularFile(const std::filesystem::path& file, size_t maxBytes = kMaxReadBytes);
// readRegularFile's text; nullopt when missing, not a regular file, too large or unreadable.
std::optional<std::string> readFile(const std::filesystem::path& file);

// Moves a broken file aside as "<name>.corrupt", or ".corrupt.1", ".corrupt.2", ... when that is
// taken, so no earlier copy is ever overwritten. A folder is left where it is. The new path, or
// empty with `error` set.
std::filesystem::path moveAside(const std::filesystem::path& file, std::string* error = nullptr);

// Where a simulated failure stops a write.
enum class AtomicWriteFault { none, write, sync, beforeRename };
// Tests only: makes the next writeFileAtomic fail at `at`, as an interrupted write would.
void failNextAtomicWrite(AtomicWriteFault at);

}  // namespace engine
