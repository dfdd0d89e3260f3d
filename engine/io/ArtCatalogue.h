#pragma once
// Where each picture and sound comes from when no file under assets/ has it: a file of an
// installed art package, an icon of the installed vector icon set drawn in our colours, or one of
// our own drawings made in code. The catalogue is data (assets/art/catalogue.json, one entry a
// line); nothing from the packages lives in the repository, so a machine without them still runs
// (placeholders, silence) and says once which source is missing.
#include <SDL.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ArtEntry {
    enum class Kind { file, icon, drawing };
    Kind kind = Kind::file;
    std::string source;  // file: the source folder's name ("data", "music")
    std::string file;    // file: path inside that folder
    std::string icon;    // icon: the icon's name in the set
    Color fg = Color::white();
    Color bg = Color::clear();
    std::string shape = "none";  // icon backdrop: "circle", "square" or "none"
    std::string drawing;         // drawing: the name it was registered under
};

// Where a logical path is served from, in the order the resolver tries.
enum class ArtOrigin { assetFile, catalogueFile, catalogueIcon, drawing, placeholder };

class ArtCatalogue {
public:
    using DrawFn = std::function<SDL_Surface*(int width, int height)>;

    // Reads a catalogue file; a bad line is logged and skipped. False when the file is unreadable.
    static bool load(const std::filesystem::path& file);
    // Forgets every entry and source (registered drawings stay).
    static void clear();
    static const ArtEntry* find(const std::string& logical);
    // Every entry in file order.
    static const std::vector<std::pair<std::string, ArtEntry>>& entries();

    // A named source folder: its package (for messages) and a file whose presence means installed.
    static void setSource(const std::string& name, const std::filesystem::path& folder, const std::string& package,
                          const std::string& probe);
    // The icon set's JSON file and its package name.
    static void setIconSet(const std::filesystem::path& jsonFile, const std::string& package);
    // The installed sources and where they are looked for by default on this machine.
    static void useDefaultSources(const std::filesystem::path& artCache);
    // True when the source (or "icons") is installed.
    static bool sourceInstalled(const std::string& name);
    // One warning line for each source that is not installed (once per run).
    static void warnMissingSources();
    // The names of the sources that are set up, "icons" included.
    static std::vector<std::string> sourceNames();
    static std::string sourcePackage(const std::string& name);

    // The installed file of a file entry, or nothing when it is missing.
    static std::optional<std::filesystem::path> sourceFile(const ArtEntry& entry);
    // True when the icon set has the icon.
    static bool hasIcon(const std::string& name);
    // The icon as a square SVG document of `size` pixels, in the entry's colours and backdrop.
    static std::optional<std::string> iconSvg(const ArtEntry& entry, int size);

    static void registerDrawing(const std::string& name, DrawFn fn);
    static bool hasDrawing(const std::string& name);
    static SDL_Surface* draw(const std::string& name, int width, int height);

    // Where the resolver would take `logical` from now (files probed with `extensions`).
    static ArtOrigin origin(const std::string& logical, std::initializer_list<const char*> extensions);
    // A sound by logical path: the file under assets/, else the catalogue's installed file.
    static std::optional<std::filesystem::path> soundFile(const std::string& logical);
};

// "#RRGGBB" or "#RRGGBBAA"; nothing when it is neither.
std::optional<Color> parseHexColor(const std::string& text);

}  // namespace engine
