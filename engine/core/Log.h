#pragma once
// The one log: every line goes to stderr and, once a data folder is known, to its log file.
// Never pass secrets or tokens here.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    enum class Level { debug, info, warn, error };
    static void debug(std::string_view msg) { write(Level::debug, msg); }
    static void info(std::string_view msg) { write(Level::info, msg); }
    static void warn(std::string_view msg) { write(Level::warn, msg); }
    static void error(std::string_view msg) { write(Level::error, msg); }
    // Logs `msg` only the first time this key is seen (missing assets and the like).
    static void warnOnce(const std::string& key, std::string_view msg);
    static void write(Level level, std::string_view msg);

    // Opens (appends to) the log file; lines before this only reach stderr.
    static bool openFile(const std::string& path);
    static void closeFile();
    static void setStderrLevel(Level l);
    // Tests: the last lines written, newest last.
    static std::vector<std::string> recent(size_t n = 50);
    static void clearRecent();
};

}  // namespace engine
