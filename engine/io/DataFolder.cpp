#include "engine/io/DataFolder.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

std::atomic<AtomicWriteFault> nextFault{AtomicWriteFault::none};

std::string errnoText() { return std::strerror(errno); }

bool writeAll(int fd, std::string_view content) {
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a folder that cannot be synced is not worth failing over.
void syncFolder(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string withoutTrailingSeparators(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

}  // namespace

void failNextAtomicWrite(AtomicWriteFault at) { nextFault = at; }

bool writeFileAtomic(const fs::path& file, std::string_view content, std::string* error, unsigned mode) {
    AtomicWriteFault fault = nextFault.exchange(AtomicWriteFault::none);
    auto fail = [&](const std::string& why) {
        Log::warn("cannot write " + file.string() + ": " + why);
        if (error) *error = why;
        return false;
    };
    if (file.filename().empty()) return fail("not a file name");

    fs::path dir = file.parent_path();
    if (dir.empty()) dir = ".";
    std::string pattern = (dir / ("." + file.filename().string() + ".tmp-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) return fail("cannot create a temporary file: " + errnoText());
    std::string tmp = name.data();

    auto abandon = [&](const std::string& why) {
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        return fail(why);
    };
    if (fault == AtomicWriteFault::write) return abandon("simulated write failure");
    if (!writeAll(fd, content)) return abandon("write failed: " + errnoText());
    if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) return abandon("cannot set permissions: " + errnoText());
    if (fault == AtomicWriteFault::sync) return abandon("simulated sync failure");
    if (::fsync(fd) != 0) return abandon("sync failed: " + errnoText());
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon("close failed: " + errnoText());
    if (fault == AtomicWriteFault::beforeRename) return abandon("simulated interruption before rename");
    if (::rename(tmp.c_str(), file.c_str()) != 0) return abandon("rename failed: " + errnoText());
    syncFolder(dir);
    return true;
}

std::optional<std::string> readFile(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::warn("cannot open " + file.string() + " for reading");
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        Log::warn("cannot read " + file.string());
        return std::nullopt;
    }
    return std::move(ss).str();
}

bool DataFolder::init(const std::string& overrideDir) {
    std::string chosen;
    if (!overrideDir.empty()) {
        chosen = overrideDir;
    } else {
        char* pref = SDL_GetPrefPath("cardgame", "cardgame");
        if (!pref) {
            Log::error(std::string("no per-user data folder: ") + SDL_GetError());
            return false;
        }
        chosen = pref;
        SDL_free(pref);
    }
    std::error_code ec;
    fs::path dir = fs::absolute(fs::path(withoutTrailingSeparators(chosen)), ec);
    if (ec) dir = fs::path(withoutTrailingSeparators(chosen));
    path_ = dir.lexically_normal();

    fs::create_directories(path_, ec);
    if (ec || !fs::is_directory(path_)) {
        Log::error("cannot create the data folder " + path_.string() + (ec ? ": " + ec.message() : ""));
        return false;
    }
    std::string why;
    fs::path probe = path_ / ".write-check";
    if (!writeFileAtomic(probe, "ok", &why)) {
        Log::error("the data folder " + path_.string() + " is not writable: " + why);
        return false;
    }
    fs::remove(probe, ec);
    if (!Log::openFile((path_ / "game.log").string()))
        Log::warn("cannot open the log file in " + path_.string() + "; logging to stderr only");
    Log::info("data folder: " + path_.string());
    return true;
}

std::string DataFolder::prefix() {
    if (path_.empty()) return {};
    std::string s = path_.string();
    if (s.back() != fs::path::preferred_separator) s += fs::path::preferred_separator;
    return s;
}

fs::path DataFolder::file(const std::string& name) {
    fs::path rel(name);
    bool climbs = false;
    for (const auto& part : rel) climbs = climbs || part == "..";
    if (name.empty() || rel.is_absolute() || climbs) {
        Log::error("refused data file name \"" + name + "\": it must stay inside the data folder");
        return {};
    }
    return path_ / rel;
}

bool DataFolder::exists(const std::string& name) {
    fs::path p = file(name);
    std::error_code ec;
    return !p.empty() && fs::exists(p, ec);
}

bool DataFolder::remove(const std::string& name) {
    fs::path p = file(name);
    if (p.empty()) return false;
    std::error_code ec;
    fs::remove(p, ec);
    if (ec) {
        Log::warn("cannot remove " + p.string() + ": " + ec.message());
        return false;
    }
    return true;
}

std::optional<std::string> DataFolder::readText(const std::string& name) {
    fs::path p = file(name);
    if (p.empty()) return std::nullopt;
    return readFile(p);
}

bool DataFolder::writeText(const std::string& name, std::string_view content) {
    fs::path p = file(name);
    return !p.empty() && writeFileAtomic(p, content);
}

}  // namespace engine
