/*
 * Turns the argument list into a CommandLine value and supplies the help text. parse() walks the
 * arguments once, setting flags or taking the following argument as a value, and stops at the
 * first problem, leaving its message in `error`. Callers should check `error` before using the
 * other fields, which may be only partly filled.
 */
#include "game/CommandLine.h"

#include <charconv>

namespace game {

CommandLine CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine c;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves `i` past it. An empty one counts as missing, but one
        // that looks like an option is accepted: "--script --headless" makes "--headless" the
        // script name.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                c.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        if (a == "--headless") {
            c.headless = true;
        } else if (a == "--check") {
            c.check = true;
        } else if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--version") {
            c.version = true;
        } else if (a == "--script") {
            if (!value(c.script)) break;
        } else if (a == "--data-dir") {
            if (!value(c.dataDir)) break;
        } else if (a == "--assets") {
            if (!value(c.assetsDir)) break;
        } else if (a == "--font") {
            if (!value(c.fontFile)) break;
        } else if (a == "--scene") {
            if (!value(c.scene)) break;
        } else if (a == "--seed") {
            std::string s;
            if (!value(s)) break;
            uint64_t n = 0;
            auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
            // The end check refuses trailing text such as "12x"; the error code covers no digits,
            // a minus sign and numbers too big for 64 bits.
            if (ec != std::errc() || end != s.data() + s.size()) {
                c.error = "--seed needs a whole number, not \"" + s + "\"";
                break;
            }
            c.seed = n;
        } else {
            c.error = "unknown option \"" + a + "\"";
            break;
        }
    }
    // Checked after the loop so the two options may come in either order, and only if no earlier
    // error would be overwritten.
    if (c.error.empty() && !c.script.empty() && !c.headless) c.error = "--script needs --headless";
    return c;
}

const char* CommandLine::usage() {
    return "usage: game [options]\n"
           "  --headless          run without a window (fixed 1/60 s frames)\n"
           "  --script FILE       play an automation script (with --headless)\n"
           "  --seed N            seed the game's random generator\n"
           "  --data-dir DIR      folder for saves, settings and the log\n"
           "  --assets DIR        folder of the game's assets\n"
           "  --font FILE         font file to use instead of the system CJK font\n"
           "  --scene NAME        open scene NAME after loading the tables and saves (tests)\n"
           "  --check             check every content table and save file, then exit\n"
           "  --version           print the version\n"
           "  --help              print this help\n";
}

}  // namespace game
