/*
 * Formats each message once and sends it to stderr, the open log file and a short in-memory
 * history. One mutex guards all the shared state, so calls from several threads do not mix.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>
#include <set>

namespace engine {

namespace {
std::mutex mu;
FILE* file = nullptr;
Log::Level stderrLevel = Log::Level::info;
std::deque<std::string> recentLines;
std::set<std::string> onceKeys;

const char* tag(Log::Level l) {
    switch (l) {
        case Log::Level::debug: return "debug";
        case Log::Level::info: return "info";
        case Log::Level::warn: return "warn";
        case Log::Level::error: return "error";
    }
    return "";
}
}  // namespace

void Log::write(Level level, std::string_view msg) {
    std::lock_guard lock(mu);
    std::string line = std::string("[") + tag(level) + "] " + std::string(msg);
    // The level filters stderr only; the file and the history get every line.
    if (level >= stderrLevel) std::fprintf(stderr, "%s\n", line.c_str());
    if (file) {
        std::fprintf(file, "%s\n", line.c_str());
        // Flushed per line so that the last messages survive a crash.
        std::fflush(file);
    }
    recentLines.push_back(std::move(line));
    // Caps the history at 500 lines by dropping the oldest.
    if (recentLines.size() > 500) recentLines.pop_front();
}

void Log::warnOnce(const std::string& key, std::string_view msg) {
    {
        // The lock must end with this block: warn reaches write, which takes the same
        // non-recursive mutex.
        std::lock_guard lock(mu);
        if (!onceKeys.insert(key).second) return;
    }
    warn(msg);
}

bool Log::openFile(const std::string& path) {
    std::lock_guard lock(mu);
    if (file) std::fclose(file);
    file = std::fopen(path.c_str(), "a");
    return file != nullptr;
}

void Log::closeFile() {
    std::lock_guard lock(mu);
    if (file) std::fclose(file);
    file = nullptr;
}

void Log::setStderrLevel(Level l) {
    std::lock_guard lock(mu);
    stderrLevel = l;
}

std::vector<std::string> Log::recent(size_t n) {
    std::lock_guard lock(mu);
    // With 500 lines held and n = 50 the copy starts at 450; a larger n returns everything.
    size_t start = recentLines.size() > n ? recentLines.size() - n : 0;
    return {recentLines.begin() + static_cast<long>(start), recentLines.end()};
}

void Log::clearRecent() {
    std::lock_guard lock(mu);
    recentLines.clear();
    onceKeys.clear();
}

}  // namespace engine
