/*
 * Finds files under one shared root by trying candidate names in turn, and reads text files whole.
 * loadText() relies on resolve() for the path and reads the file afresh on each call, so a change
 * of root or content shows at the next call.
 */
#include "engine/io/Resources.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

std::optional<std::filesystem::path> Resources::resolve(const std::string& logical,
                                                        std::initializer_list<const char*> extensions) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path base = root_ / fs::u8path(logical);
    for (const char* ext : extensions) {
        // Appends to the name instead of replacing an extension, so "a.b" with ".json" tries
        // "a.b.json".
        fs::path p = base;
        p += ext;
        if (fs::is_regular_file(p, ec)) return p;
    }
    if (fs::is_regular_file(base, ec)) return base;
    return std::nullopt;
}

std::optional<std::string> Resources::loadText(const std::string& logical) {
    auto p = resolve(logical, {".json", ".txt", ".bytes"});
    if (!p) {
        Log::warnOnce("res:" + logical, "missing text resource \"" + logical + "\"");
        return std::nullopt;
    }
    std::ifstream in(*p, std::ios::binary);
    if (!in) {
        Log::warnOnce("res:" + logical, "unreadable text resource \"" + logical + "\"");
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace engine
