/*
 * Gives the engine its per-user folder and the whole-file operations beneath it, on POSIX calls.
 * DataFolder's methods resolve a name through file(), which returns an empty path for a refused
 * name, and then hand the path to the free functions or to std::filesystem. Names resolve against
 * the shared path_, so init() has to come first. Reads return a fault kind with a text, so that
 * callers can tell a missing file from one that must not be used.
 */
#include "engine/io/DataFolder.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdio.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Holds at most one pending fault. writeFileAtomic swaps it back to none as its first step, so it
// is used up by one call, even one that fails earlier for another reason.
std::atomic<AtomicWriteFault> nextFault{AtomicWriteFault::none};

// Reads errno at the moment of the call, so it must run before another system call changes it. In
// writeFileAtomic the text is built as an argument, ahead of the close and unlink inside abandon.
std::string errnoText() { return std::strerror(errno); }

bool writeAll(int fd, std::string_view content) {
    const char* p = content.data();
    size_t left = content.size();
    // write may take fewer bytes than it was given. If 4096 of 10000 are taken, p moves on by 4096
    // and the remaining 5904 go into the next round.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal interrupted the call before any byte was written, so the same range is
            // tried again.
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

// Turns "/data//" into "/data" but keeps a lone "/", which would otherwise become an empty path.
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
    // A path such as "saves/" has an empty last part, which leaves nothing to rename onto.
    if (file.filename().empty()) return fail("not a file name");

    fs::path dir = file.parent_path();
    // A bare name such as "a.json" has no parent; "." puts the temporary file and the folder sync
    // in the current folder.
    if (dir.empty()) dir = ".";
    std::string tmpName = ".";  // built by appends: GCC 12 misreports "." + string as overlapping
    tmpName += file.filename().string();
    tmpName += ".tmp-XXXXXX";
    std::string pattern = (dir / tmpName).string();
    // mkstemp replaces the six X characters in place, so it needs a writable buffer ending in NUL.
    // The temporary file sits beside the target because rename cannot cross file systems.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) return fail("cannot create a temporary file: " + errnoText());
    std::string tmp = name.data();

    // Cleans up after any failure once the temporary file exists. An fd of -1 means it is already
    // closed and must not be closed again.
    auto abandon = [&](const std::string& why) {
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        return fail(why);
    };
    if (fault == AtomicWriteFault::write) return abandon("simulated write failure");
    if (!writeAll(fd, content)) return abandon("write failed: " + errnoText());
    // mkstemp creates the file for its owner only; fchmod then sets exactly `mode`, which the
    // umask does not reduce.
    if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) return abandon("cannot set permissions: " + errnoText());
    if (fault == AtomicWriteFault::sync) return abandon("simulated sync failure");
    // The data must reach the disk before the rename, or a crash could leave the final name on a
    // file with incomplete content.
    if (::fsync(fd) != 0) return abandon("sync failed: " + errnoText());
    int closed = ::close(fd);
    // Cleared before the result is checked, because Linux releases the descriptor even when close
    // reports an error.
    fd = -1;
    if (closed != 0) return abandon("close failed: " + errnoText());
    if (fault == AtomicWriteFault::beforeRename) return abandon("simulated interruption before rename");
    if (::rename(tmp.c_str(), file.c_str()) != 0) return abandon("rename failed: " + errnoText());
    syncFolder(dir);
    return true;
}

FileRead readRegularFile(const fs::path& file, size_t maxBytes) {
    FileRead r;
    auto refuse = [&](ReadFault f, std::string why) {
        r.fault = f;
        r.why = std::move(why);
        return r;
    };
    // The system calls stop at the first NUL, so a longer name would silently reach a different
    // file.
    if (file.native().find('\0') != std::string::npos) return refuse(ReadFault::notRegular, "the name holds a NUL");
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        if (errno == ENOENT) {
            // stat follows links and reports ENOENT for a link without a target as well. lstat
            // tells the two apart, which matters because KeyValueStore::open treats a missing file
            // as a normal first start.
            struct stat link {};
            if (::lstat(file.c_str(), &link) == 0) return refuse(ReadFault::notRegular, "a dangling symlink");
            return refuse(ReadFault::missing, "missing");
        }
        if (errno == ELOOP) return refuse(ReadFault::notRegular, "a symlink loop");
        return refuse(ReadFault::unreadable, errnoText());
    }
    if (!S_ISREG(st.st_mode)) return refuse(ReadFault::notRegular, "not a regular file");
    // Non-blocking, so a FIFO swapped in after the check cannot stall the open.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return refuse(ReadFault::unreadable, errnoText());
    auto done = [&](ReadFault f, std::string why) {
        ::close(fd);
        return refuse(f, std::move(why));
    };
    // Checks the opened file itself, since the path may have come to name something else after the
    // first stat.
    if (::fstat(fd, &st) != 0) return done(ReadFault::unreadable, errnoText());
    if (!S_ISREG(st.st_mode)) return done(ReadFault::notRegular, "not a regular file");
    if (static_cast<uint64_t>(st.st_size) > maxBytes)
        return done(ReadFault::tooLarge, "larger than " + std::to_string(maxBytes) + " bytes");
    std::string text(static_cast<size_t>(st.st_size), '\0');
    size_t got = 0;
    while (true) {
        if (got == text.size()) {
            // The file may have grown since fstat; read on, within the cap.
            if (text.size() > maxBytes) return done(ReadFault::tooLarge, "larger than " + std::to_string(maxBytes) + " bytes");
            // The buffer may reach one byte past the cap, and filling that byte proves the file
            // too large. A 10-byte file fills its buffer, grows it to 4096, reads 0 bytes at the
            // end and is cut back to 10.
            text.resize(std::min(maxBytes + 1, std::max<size_t>(text.size() * 2, 4096)));
        }
        ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return done(ReadFault::unreadable, errnoText());
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got > maxBytes) return refuse(ReadFault::tooLarge, "larger than " + std::to_string(maxBytes) + " bytes");
    text.resize(got);
    r.text = std::move(text);
    return r;
}

std::optional<std::string> readFile(const fs::path& file) {
    FileRead r = readRegularFile(file);
    // A missing file, or something other than a regular file, gives nullopt without a log line.
    if (r.fault == ReadFault::unreadable || r.fault == ReadFault::tooLarge)
        Log::warn("cannot read " + file.string() + ": " + r.why);
    return std::move(r.text);
}

fs::path moveAside(const fs::path& file, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return fs::path();
    };
    struct stat st {};
    // lstat looks at the link itself, so a symlink is moved aside rather than judged by its
    // target.
    if (::lstat(file.c_str(), &st) != 0) return fail(errnoText());
    if (S_ISDIR(st.st_mode)) return fail("it is a folder; left where it is");
    for (int i = 0; i < 10000; ++i) {
        fs::path aside = file;
        aside += i == 0 ? std::string(".corrupt") : ".corrupt." + std::to_string(i);
        // The kernel refuses a taken name in the same step as the rename, so nothing can slip in
        // between a check and the move. With ".corrupt" and ".corrupt.1" taken, the third round
        // uses ".corrupt.2"; errors other than EEXIST end the search.
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        if (errno != EEXIST) return fail(errnoText());
    }
    return fail("every \".corrupt\" name is taken");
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
    // Made absolute so that a later change of the working directory does not move the data folder.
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
    // A real write tests creating, syncing and renaming in the folder, which permission bits alone
    // would not show.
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
    // The root "/" already ends in a separator and gets no second one.
    if (s.back() != fs::path::preferred_separator) s += fs::path::preferred_separator;
    return s;
}

fs::path DataFolder::file(const std::string& name) {
    fs::path rel(name);
    bool climbs = false;
    // Parts are compared whole: "a..b" passes, while "a/../b" is refused although it would end up
    // inside.
    for (const auto& part : rel) climbs = climbs || part == "..";
    // Joining an absolute path with "/" would replace path_ altogether, so such names are refused
    // here.
    if (name.empty() || rel.is_absolute() || climbs || name.find('\0') != std::string::npos) {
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
    // Removing a file that does not exist sets no error, so it counts as success.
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
