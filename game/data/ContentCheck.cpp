#include "game/data/ContentCheck.h"

#include <cstdio>
#include <filesystem>

namespace game {

int runContentCheck(const std::string& assetsDir, const std::string& /*dataDir*/) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path json = fs::path(assetsDir) / "json";
    if (!fs::is_directory(assetsDir, ec)) {
        std::fprintf(stderr, "check: assets folder not found: %s\n", assetsDir.c_str());
        return 1;
    }
    if (!fs::is_directory(json, ec)) {
        std::fprintf(stderr, "check: content folder not found: %s\n", json.string().c_str());
        return 1;
    }
    fs::directory_iterator it(json, ec);
    if (ec) {
        std::fprintf(stderr, "check: content folder not readable: %s\n", json.string().c_str());
        return 1;
    }
    std::printf("check: assets folder %s is readable\n", assetsDir.c_str());
    return 0;
}

}  // namespace game
