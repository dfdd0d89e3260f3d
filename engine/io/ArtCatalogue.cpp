/*
 * Maps logical art paths to ways of getting the art: a file in a source folder, an icon from an
 * icon set, or a registered drawing function. load fills the table, while the sources, icon set
 * and drawings are registered separately and must be in place before the lookups that use them.
 * origin and soundFile ask Resources first and turn to the table only when it finds nothing, so an
 * asset file overrides a catalogue entry. What cannot be found comes back as null, nothing or a
 * placeholder origin, and the callers choose the fallback. All functions work on one shared State.
 */
#include "engine/io/ArtCatalogue.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace engine {

namespace {

// A folder that file entries are read from. The probe is a path inside it whose existence counts
// as proof that the package is installed.
struct Source {
    std::filesystem::path folder;
    std::string package;
    std::string probe;
};

// The icon file and what was read from it. Bodies hold SVG markup by icon name, drawn in a box of
// width by height units; `tried` limits reading to one attempt per set.
struct IconSet {
    std::filesystem::path file;
    std::string package;
    bool tried = false;
    bool ok = false;
    int width = 512, height = 512;
    std::unordered_map<std::string, std::string> bodies;  // aliases resolved
};

// Entries keep the order of the catalogue file, and the index holds positions in that vector,
// which stay right when it grows. `warned` names the sources already reported as missing.
struct State {
    std::vector<std::pair<std::string, ArtEntry>> entries;
    std::unordered_map<std::string, size_t> index;
    std::map<std::string, Source> sources;
    IconSet icons;
    std::map<std::string, ArtCatalogue::DrawFn> drawings;
    std::set<std::string> warned;
};

// Made on first use and never destroyed, so static initialisers elsewhere can register drawings
// and calls during exit still find it.
State& state() {
    static auto* s = new State;
    return *s;
}

// Two hex digits for a channel, rounded to nearest: 0.5 gives 127.5 + 0.5 = 128, "80". The clamp
// keeps the result to two digits, which with the terminator fill the buffer.
std::string hex2(float v) {
    char b[3];
    std::snprintf(b, sizeof b, "%02X", static_cast<unsigned>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f));
    return b;
}

// Alpha is left out here; svgOpacity writes it as a separate attribute.
std::string svgColor(Color c) { return "#" + hex2(c.r) + hex2(c.g) + hex2(c.b); }

std::string svgOpacity(Color c) {
    std::ostringstream o;
    o << c.a;
    return o.str();
}

// Reads the icon set on first use; a broken or missing file leaves it empty.
IconSet& icons() {
    IconSet& set = state().icons;
    if (set.tried) return set;
    // Set before the file is opened, so a failed read is not repeated at each lookup. Replacing
    // the whole IconSet, as setIconSet and clear do, allows a new attempt.
    set.tried = true;
    std::ifstream in(set.file, std::ios::binary);
    // A missing file is passed over quietly here, since warnMissingSources reports it.
    if (!in) return set;
    // With exceptions turned off, malformed text gives a discarded value, which fails the object
    // test below.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object() || !j.contains("icons") || !j["icons"].is_object()) {
        Log::warn("the icon set " + set.file.string() + " does not read; icons draw placeholders");
        return set;
    }
    set.width = j.value("width", 512);
    set.height = j.value("height", 512);
    for (auto& [name, icon] : j["icons"].items())
        if (icon.is_object() && icon.contains("body") && icon["body"].is_string())
            set.bodies[name] = icon["body"].get<std::string>();
    if (j.contains("aliases") && j["aliases"].is_object())
        for (auto& [name, alias] : j["aliases"].items()) {
            if (!alias.is_object() || !alias.contains("parent") || !alias["parent"].is_string()) continue;
            // An alias receives a copy of its parent's body, so later lookups need only one map;
            // an alias whose parent has no body here is left out.
            auto it = set.bodies.find(alias["parent"].get<std::string>());
            if (it != set.bodies.end()) set.bodies[name] = it->second;
        }
    set.ok = true;
    return set;
}

// Fills `path` and `e` from one catalogue object. `why` doubles as the result: the entry is good
// only if it stays empty, and load tests it rather than the returned bool.
bool readEntry(const nlohmann::json& j, std::string& path, ArtEntry& e, std::string& why) {
    if (!j.is_object() || !j.contains("path") || !j["path"].is_string()) {
        why = "no \"path\"";
        return false;
    }
    path = j["path"].get<std::string>();
    // A missing key and a value that is not a string both read as empty text, so either counts as
    // not given.
    auto text = [&](const char* key) { return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : std::string(); };
    int kinds = 0;
    // The key is also the source's name: "data" and "music" must match the names passed to
    // setSource, or sourceFile finds no folder.
    for (const char* src : {"data", "music"})
        if (!text(src).empty()) {
            e.kind = ArtEntry::Kind::file;
            e.source = src;
            e.file = text(src);
            ++kinds;
        }
    if (!text("icon").empty()) {
        e.kind = ArtEntry::Kind::icon;
        e.icon = text("icon");
        ++kinds;
        // A colour that is not given keeps the entry's default, but one that is given and does not
        // parse rejects the whole entry.
        if (auto c = parseHexColor(text("fg"))) e.fg = *c;
        else if (!text("fg").empty()) why = "bad \"fg\" colour";
        if (auto c = parseHexColor(text("bg"))) e.bg = *c;
        else if (!text("bg").empty()) why = "bad \"bg\" colour";
        std::string shape = text("shape");
        if (shape.empty()) shape = "none";
        if (shape != "circle" && shape != "square" && shape != "none") why = "unknown shape \"" + shape + "\"";
        e.shape = shape;
    }
    if (!text("draw").empty()) {
        e.kind = ArtEntry::Kind::drawing;
        e.drawing = text("draw");
        ++kinds;
    }
    // Exactly one source is allowed, because an entry has a single kind and a second source would
    // overwrite the first.
    if (kinds != 1) why = kinds == 0 ? "no source (data, music, icon or draw)" : "more than one source";
    return why.empty();
}

}  // namespace

// Accepts #RRGGBB and #RRGGBBAA. "#FF000080" gives red 1, green and blue 0, and alpha 128 / 255,
// about 0.5.
std::optional<Color> parseHexColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Checked digit by digit because strtoul would accept a sign or leading spaces and stop
    // silently at the first bad character.
    for (size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    uint32_t v = static_cast<uint32_t>(std::strtoul(text.c_str() + 1, nullptr, 16));
    if (text.size() == 7) return Color::rgb(v);
    return Color{((v >> 24) & 0xFF) / 255.f, ((v >> 16) & 0xFF) / 255.f, ((v >> 8) & 0xFF) / 255.f, (v & 0xFF) / 255.f};
}

bool ArtCatalogue::load(const std::filesystem::path& file) {
    State& s = state();
    // The old table goes before the file is opened, so a failed load leaves the catalogue empty
    // rather than stale.
    s.entries.clear();
    s.index.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::warn("art catalogue " + file.string() + " cannot be read; every picture is a placeholder");
        return false;
    }
    // One entry a line, so a slip costs one entry and the message names its line.
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        while (!line.empty() && (line.back() == ',' || line.back() == '\r' || line.back() == ' ')) line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        // Lines that start with a bracket are taken as the ends of the surrounding array, so an
        // entry cannot share a line with the opening bracket.
        if (line[first] == '[' || line[first] == ']') continue;
        nlohmann::json j = nlohmann::json::parse(line.substr(first), nullptr, false);
        std::string path, why;
        ArtEntry e;
        if (j.is_discarded()) why = "not JSON";
        else readEntry(j, path, e, why);
        if (!why.empty()) {
            Log::warn("art catalogue line " + std::to_string(number) + ": " + why + "; skipped");
            continue;
        }
        if (s.index.count(path)) {
            Log::warn("art catalogue line " + std::to_string(number) + ": \"" + path + "\" given twice; the first wins");
            continue;
        }
        // The size before the append is the position the new entry is about to take.
        s.index[path] = s.entries.size();
        s.entries.emplace_back(path, std::move(e));
    }
    return true;
}

// Registered drawings are kept; entries, sources, the icon set and the record of warnings go.
void ArtCatalogue::clear() {
    State& s = state();
    s.entries.clear();
    s.index.clear();
    s.sources.clear();
    s.icons = IconSet{};
    s.warned.clear();
}

// The pointer leads into the entries vector, so it holds only until the next load or clear.
const ArtEntry* ArtCatalogue::find(const std::string& logical) {
    State& s = state();
    auto it = s.index.find(logical);
    return it == s.index.end() ? nullptr : &s.entries[it->second].second;
}

const std::vector<std::pair<std::string, ArtEntry>>& ArtCatalogue::entries() { return state().entries; }

void ArtCatalogue::setSource(const std::string& name, const std::filesystem::path& folder, const std::string& package,
                             const std::string& probe) {
    state().sources[name] = {folder, package, probe};
}

// Starting from a fresh IconSet drops the old bodies and the `tried` mark, so the new file is read
// at the next icon lookup.
void ArtCatalogue::setIconSet(const std::filesystem::path& jsonFile, const std::string& package) {
    state().icons = IconSet{};
    state().icons.file = jsonFile;
    state().icons.package = package;
}

void ArtCatalogue::useDefaultSources(const std::filesystem::path& artCache) {
    // Debian installs both art packages under one folder.
    const std::filesystem::path root = "/usr/share/games/wesnoth/1.16";
    setSource("data", root, "wesnoth-1.16-data", "data/core/images/portraits");
    setSource("music", root / "data/core/music", "wesnoth-1.16-music", "main_menu.ogg");
    setIconSet(artCache / "game-icons/package/icons.json", "@iconify-json/game-icons");
}

// The error_code overloads turn a file system failure into false instead of an exception. For
// icons only the file's presence is tested, not whether it parses.
bool ArtCatalogue::sourceInstalled(const std::string& name) {
    std::error_code ec;
    State& s = state();
    if (name == "icons") return !s.icons.file.empty() && std::filesystem::is_regular_file(s.icons.file, ec);
    auto it = s.sources.find(name);
    return it != s.sources.end() && std::filesystem::exists(it->second.folder / it->second.probe, ec);
}

std::vector<std::string> ArtCatalogue::sourceNames() {
    std::vector<std::string> names;
    for (auto& [name, src] : state().sources) names.push_back(name);
    if (!state().icons.file.empty()) names.push_back("icons");
    return names;
}

// A name that was never registered is returned as it is, so messages still have something to show.
std::string ArtCatalogue::sourcePackage(const std::string& name) {
    if (name == "icons") return state().icons.package;
    auto it = state().sources.find(name);
    return it == state().sources.end() ? name : it->second.package;
}

void ArtCatalogue::warnMissingSources() {
    for (const std::string& name : sourceNames()) {
        // The name is recorded only when the source is missing, so each missing source is reported
        // once until clear, and one that disappears later can still be reported.
        if (sourceInstalled(name) || !state().warned.insert(name).second) continue;
        std::string where = name == "icons" ? state().icons.file.string() : state().sources[name].folder.string();
        Log::warn("art source " + sourcePackage(name) + " is not installed (looked in " + where +
                  "); its pictures and sounds are placeholders and silence — scripts/install-deps installs it");
    }
}

std::optional<std::filesystem::path> ArtCatalogue::sourceFile(const ArtEntry& entry) {
    if (entry.kind != ArtEntry::Kind::file) return std::nullopt;
    auto it = state().sources.find(entry.source);
    if (it == state().sources.end()) return std::nullopt;
    // Catalogue paths stay inside their source folder.
    std::filesystem::path rel = std::filesystem::u8path(entry.file);
    // Joining an absolute path to the folder would replace the folder altogether.
    if (rel.is_absolute()) return std::nullopt;
    // A ".." is refused wherever it stands, so even "a/../b.png", which would stay inside, gives
    // nothing.
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    std::error_code ec;
    std::filesystem::path p = it->second.folder / rel;
    if (!std::filesystem::is_regular_file(p, ec)) return std::nullopt;
    return p;
}

bool ArtCatalogue::hasIcon(const std::string& name) { return icons().bodies.count(name) > 0; }

// Builds a complete SVG document, size by size pixels, from the icon's body, its colour and an
// optional backdrop; nothing when the set lacks the icon.
std::optional<std::string> ArtCatalogue::iconSvg(const ArtEntry& entry, int size) {
    IconSet& set = icons();
    auto it = set.bodies.find(entry.icon);
    if (it == set.bodies.end()) return std::nullopt;
    std::string body = it->second;
    const std::string fg = svgColor(entry.fg);
    // 12 is the length of "currentColor". The search resumes after the inserted colour, so
    // replaced text is not scanned again.
    for (size_t at = body.find("currentColor"); at != std::string::npos; at = body.find("currentColor", at + fg.size()))
        body.replace(at, 12, fg);
    // Shapes and body are laid out in the icon set's own units; the viewBox scales them to the
    // requested size.
    int w = set.width, h = set.height;
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << size << "\" height=\"" << size << "\" viewBox=\"0 0 "
        << w << ' ' << h << "\">";
    // On a backdrop, the body's 0.76 scale leaves 0.12 on each side: for a width of 512, 61.44 +
    // 389.12 + 61.44 = 512.
    std::string fill = "fill=\"" + svgColor(entry.bg) + "\" fill-opacity=\"" + svgOpacity(entry.bg) + "\"";
    if (entry.shape == "circle")
        svg << "<circle cx=\"" << w / 2 << "\" cy=\"" << h / 2 << "\" r=\"" << std::min(w, h) / 2 << "\" " << fill << "/>";
    else if (entry.shape == "square")
        svg << "<rect width=\"" << w << "\" height=\"" << h << "\" rx=\"" << w / 8 << "\" " << fill << "/>";
    // The body is drawn a little inside a backdrop so its edge shows.
    if (entry.shape != "none")
        svg << "<g transform=\"translate(" << w * 0.12 << ' ' << h * 0.12 << ") scale(0.76)\">" << body << "</g>";
    else
        svg << body;
    svg << "</svg>";
    return svg.str();
}

void ArtCatalogue::registerDrawing(const std::string& name, DrawFn fn) { state().drawings[name] = std::move(fn); }

bool ArtCatalogue::hasDrawing(const std::string& name) { return state().drawings.count(name) > 0; }

// An unknown name or a size that is not positive gives null without calling the function;
// otherwise its result is passed on unchanged.
SDL_Surface* ArtCatalogue::draw(const std::string& name, int width, int height) {
    auto it = state().drawings.find(name);
    if (it == state().drawings.end() || width <= 0 || height <= 0) return nullptr;
    return it->second(width, height);
}

// Tells where a path's art would come from. An entry alone is not enough: its file, icon or
// drawing must be available too, or the answer is placeholder. Asking about an icon entry may read
// the icon set.
ArtOrigin ArtCatalogue::origin(const std::string& logical, std::initializer_list<const char*> extensions) {
    if (Resources::resolve(logical, extensions)) return ArtOrigin::assetFile;
    const ArtEntry* e = find(logical);
    if (!e) return ArtOrigin::placeholder;
    switch (e->kind) {
        case ArtEntry::Kind::file: return sourceFile(*e) ? ArtOrigin::catalogueFile : ArtOrigin::placeholder;
        case ArtEntry::Kind::icon: return hasIcon(e->icon) ? ArtOrigin::catalogueIcon : ArtOrigin::placeholder;
        case ArtEntry::Kind::drawing: return hasDrawing(e->drawing) ? ArtOrigin::drawing : ArtOrigin::placeholder;
    }
    return ArtOrigin::placeholder;
}

// An icon or drawing entry gives nothing here, since sourceFile accepts only file entries.
std::optional<std::filesystem::path> ArtCatalogue::soundFile(const std::string& logical) {
    if (auto f = Resources::resolve(logical, {".ogg", ".wav", ".mp3"})) return f;
    const ArtEntry* e = find(logical);
    return e ? sourceFile(*e) : std::nullopt;
}

}  // namespace engine
