#pragma once
// The program's command-line options and their parser.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct CommandLine {
    bool headless = false;
    bool check = false;
    bool help = false;
    bool version = false;
    std::string script;
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string assetsDir;
    std::string fontFile;
    std::string scene;  // a scene to open after loading the tables and saves (tests)
    std::string error;  // set when the arguments do not parse

    static CommandLine parse(const std::vector<std::string>& args);
    static const char* usage();
};

}  // namespace game
