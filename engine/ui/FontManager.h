#pragma once
// The game's CJK font faces (regular and bold) found with fontconfig, or a file given with --font.
#include <string>

namespace engine {

class FontManager {
public:
    // False (logged) when no CJK font can be found or opened.
    static bool init(const std::string& overrideFile);
    static void shutdown();
};

}  // namespace engine
