#pragma once
// Packaged resources by logical path without extension ("json/card", "voice/bgm/主界面",
// "monster/背景-普通"), UTF-8, under the assets folder (--assets overrides the built-in one).
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

namespace engine {

class Resources {
public:
    static void setRoot(const std::filesystem::path& root) { root_ = root; }
    static const std::filesystem::path& root() { return root_; }
    // The file for a logical path, trying each extension in order (and the path as given).
    static std::optional<std::filesystem::path> resolve(const std::string& logical,
                                                        std::initializer_list<const char*> extensions);
    // A text resource (".json", ".txt", ".bytes"); empty when missing (logged once).
    static std::optional<std::string> loadText(const std::string& logical);

private:
    static inline std::filesystem::path root_ = "assets";
};

}  // namespace engine
