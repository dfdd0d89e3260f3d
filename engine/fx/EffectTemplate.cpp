/*
 * Reads effect templates from JSON, caches them by logical path and lists the pictures they need.
 * load finds the file and hands its text to parse, which uses the read functions and a Fields
 * reader per JSON object. A wrong field adds a warning and leaves a usable value behind; parse
 * fails outright only when the text is not JSON or its root is not an object. The warnings travel
 * up through one shared list, and load logs them.
 */
#include "engine/fx/EffectTemplate.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

namespace engine {

namespace {

using json = nlohmann::json;

// A bound on what a data file may ask for, so a typo cannot exhaust memory.
constexpr int kMaxParticles = 10000;

// Reads the fields of one JSON object, noting each one present with the wrong type.
class Fields {
public:
    // Keeps references to the object and the warning list, so both must outlive the reader. The
    // prefix tells where in the file the object sits.
    Fields(const json& obj, std::string where, std::vector<std::string>& warnings)
        : obj_(obj), where_(std::move(where)), warnings_(warnings) {}

    // Like the other typed readers, it leaves out untouched when the key is absent or has the
    // wrong type, so the caller's default stands. Whole numbers are accepted too.
    void number(const char* key, float& out) {
        if (auto* v = find(key)) {
            if (v->is_number()) out = v->get<float>();
            else bad(key, "a number");
        }
    }
    void integer(const char* key, int& out) {
        if (auto* v = find(key)) {
            // Goes by how the number is written: 3 passes, but 3.0 is stored as floating point and
            // gets a warning.
            if (v->is_number_integer()) out = v->get<int>();
            else bad(key, "a whole number");
        }
    }
    void boolean(const char* key, bool& out) {
        if (auto* v = find(key)) {
            if (v->is_boolean()) out = v->get<bool>();
            else bad(key, "true or false");
        }
    }
    void text(const char* key, std::string& out) {
        if (auto* v = find(key)) {
            if (v->is_string()) out = v->get<std::string>();
            else bad(key, "text");
        }
    }
    void vec2(const char* key, Vec2& out) {
        if (auto* v = find(key)) {
            if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number())
                out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
            else bad(key, "a pair of numbers");
        }
    }
    void color(const char* key, Color& out) {
        if (auto* v = find(key)) {
            if (!v->is_string() || !parseColor(v->get<std::string>(), out)) bad(key, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        }
    }
    // A key whose value is null counts as present, so the typed readers warn about it.
    const json* find(const char* key) const {
        auto it = obj_.find(key);
        return it == obj_.end() ? nullptr : &*it;
    }
    // Adds the place to the message, as in: emitter 2: burst 0: "count" should be a whole number.
    void bad(const std::string& key, const char* wanted) {
        warnings_.push_back(where_ + "\"" + key + "\" should be " + wanted);
    }

private:
    static bool parseColor(const std::string& s, Color& out) {
        // The length test comes first, so reading s[0] is valid even for an empty string.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        uint32_t v = 0;
        for (size_t i = 1; i < s.size(); ++i) {
            char ch = s[i];
            int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
            if (d < 0) return false;
            // Four bits per digit, so eight digits exactly fill the 32 bits.
            v = v * 16 + static_cast<uint32_t>(d);
        }
        // Written after the whole string has passed, so a bad colour leaves the default alone.
        // "#FF800040" splits into colour FF8000 and alpha 40 hex, 64 / 255 or about 0.25.
        out = s.size() == 7 ? Color::rgb(v) : Color::rgb(v >> 8, (v & 0xFF) / 255.f);
        return true;
    }

    const json& obj_;
    std::string where_;
    std::vector<std::string>& warnings_;
};

// Takes the result of find directly, so a null list means the key is absent and is not an error.
void readBursts(Fields& f, const json* list, std::vector<ParticleBurst>& out, const std::string& where,
                std::vector<std::string>& warnings) {
    if (!list) return;
    if (!list->is_array()) {
        f.bad("bursts", "a list");
        return;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const json& b = (*list)[i];
        std::string at = where + "burst " + std::to_string(i) + ": ";
        if (!b.is_object()) {
            warnings.push_back(at + "should be an object");
            // Skips this entry alone; the remaining bursts are still read.
            continue;
        }
        // Starts from the struct's defaults, so a burst with a missing or wrong field is still
        // added.
        ParticleBurst burst;
        Fields bf(b, at, warnings);
        bf.number("time", burst.time);
        bf.integer("count", burst.count);
        out.push_back(burst);
    }
}

// Starts from the default settings and overwrites the fields the object holds.
EffectTemplate::Emitter readEmitter(const json& e, const std::string& where, std::vector<std::string>& warnings) {
    EffectTemplate::Emitter em;
    EmitterSettings& s = em.settings;
    Fields f(e, where, warnings);
    f.text("name", em.name);
    f.vec2("position", em.position);
    f.number("duration", s.duration);
    f.boolean("looping", s.looping);
    f.number("rate", s.rate);
    readBursts(f, f.find("bursts"), s.bursts, where, warnings);
    f.number("lifeTime", s.lifeTime);
    f.number("speed", s.speed);
    f.number("spread", s.spread);
    f.number("startRotation", s.startRotation);
    f.number("startSize", s.startSize);
    f.color("startColor", s.startColor);
    f.color("endColor", s.endColor);
    f.vec2("gravity", s.gravity);
    f.text("texture", s.texture);
    f.number("endSize", s.endSize);
    f.boolean("randomRotation", s.randomRotation);
    f.number("spin", s.spin);
    f.boolean("worldSpace", s.worldSpace);
    f.boolean("additive", s.additive);
    f.integer("maxParticles", s.maxParticles);
    if (s.maxParticles > kMaxParticles) {
        // The limit is written out in this text, so it has to change together with kMaxParticles.
        f.bad("maxParticles", "at most 10000");
        s.maxParticles = kMaxParticles;
    }
    return em;
}

// An exact, case-sensitive match; out is not written when the name is unknown.
bool propertyNamed(const std::string& name, AnimProperty& out) {
    static const std::pair<const char*, AnimProperty> names[] = {
        {"positionX", AnimProperty::positionX}, {"positionY", AnimProperty::positionY}, {"scale", AnimProperty::scale},
        {"rotation", AnimProperty::rotation},   {"alpha", AnimProperty::alpha},
    };
    for (auto& [n, p] : names)
        if (name == n) {
            out = p;
            return true;
        }
    return false;
}

// {"loop": bool, "tracks": [{"property": "scale", "keys": [[time, value], ...]}, ...]}
AnimationClip readClip(const json& c, const std::string& where, std::vector<std::string>& warnings) {
    AnimationClip clip;
    // A fixed name, as a sprite has a single clip; Effect::build starts the clip by reading this
    // field back.
    clip.name = "play";
    Fields f(c, where, warnings);
    f.boolean("loop", clip.loop);
    const json* tracks = f.find("tracks");
    if (!tracks) return clip;
    if (!tracks->is_array()) {
        f.bad("tracks", "a list");
        return clip;
    }
    for (size_t i = 0; i < tracks->size(); ++i) {
        const json& t = (*tracks)[i];
        std::string at = where + "track " + std::to_string(i) + ": ";
        AnimProperty property;
        // The order matters: indexing a const object with a missing key is undefined in this
        // library, so contains is tested before the lookup, and the type before get. Past this
        // check property has been set.
        if (!t.is_object() || !t.contains("property") || !t["property"].is_string() ||
            !propertyNamed(t["property"].get<std::string>(), property)) {
            warnings.push_back(at + "needs a \"property\" (positionX, positionY, scale, rotation or alpha)");
            continue;
        }
        std::vector<ClipKey> keys;
        // Malformed keys are dropped one by one with a warning, and the good ones still form the
        // track.
        if (t.contains("keys") && t["keys"].is_array())
            for (const json& k : t["keys"])
                if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number())
                    keys.push_back({k[0].get<float>(), k[1].get<float>()});
                else
                    warnings.push_back(at + "a key should be [time, value]");
        else
            warnings.push_back(at + "\"keys\" should be a list of [time, value]");
        // A track with no usable keys is left out. It would evaluate to 0 and, for scale, shrink
        // the sprite to nothing. If no track remains, Effect::build adds no Animator.
        if (!keys.empty()) clip.track(property, std::move(keys));
    }
    return clip;
}

EffectTemplate::Sprite readSprite(const json& e, const std::string& where, std::vector<std::string>& warnings) {
    EffectTemplate::Sprite sp;
    Fields f(e, where, warnings);
    f.text("name", sp.name);
    f.text("texture", sp.texture);
    if (const json* frames = f.find("frames")) {
        // All or nothing: one entry that is not text rejects the whole list. An empty list passes
        // and leaves the sprite with its texture.
        if (frames->is_array() && std::all_of(frames->begin(), frames->end(), [](const json& x) { return x.is_string(); }))
            for (const json& x : *frames) sp.frames.push_back(x.get<std::string>());
        else
            f.bad("frames", "a list of picture paths");
    }
    f.number("fps", sp.fps);
    // Ensures a positive frame rate, so a value of 0 or below is reported and replaced by 12.
    if (sp.fps <= 0.f) {
        f.bad("fps", "above 0");
        sp.fps = 12.f;
    }
    f.boolean("loopFrames", sp.loopFrames);
    f.vec2("size", sp.size);
    f.vec2("position", sp.position);
    f.color("color", sp.color);
    f.boolean("additive", sp.additive);
    f.boolean("faceFlight", sp.faceFlight);
    if (const json* c = f.find("clip")) {
        // The prefix grows with the nesting, so a bad track reads as "sprite 0: clip: track 1:
        // ...".
        if (c->is_object()) sp.clip = readClip(*c, where + "clip: ", warnings);
        else f.bad("clip", "an object");
    }
    return sp;
}

// Shared by load and clearCache and created on first use. A null entry records a template that
// could not be loaded.
std::map<std::string, std::shared_ptr<const EffectTemplate>>& cache() {
    static std::map<std::string, std::shared_ptr<const EffectTemplate>> c;
    return c;
}

}  // namespace

// Touches neither the cache nor the log and leaves path for load to fill in. When it returns
// nothing, error holds the reason.
std::optional<EffectTemplate> EffectTemplate::parse(const std::string& text, std::string& error,
                                                    std::vector<std::string>& warnings) {
    json root;
    // The library reports bad syntax by throwing; it is caught here, so callers see an empty
    // result instead.
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        error = std::string("not valid JSON (") + e.what() + ")";
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    EffectTemplate t;
    Fields f(root, "", warnings);
    f.number("lifeTime", t.lifeTime);
    f.text("impactEffect", t.impactEffect);
    f.text("sound", t.sound);
    if (const json* list = f.find("emitters")) {
        if (!list->is_array()) {
            f.bad("emitters", "a list");
        } else {
            for (size_t i = 0; i < list->size(); ++i) {
                // Counts from 0 over the entries of the file, including those skipped, so the
                // number can differ from the index in t.emitters.
                std::string where = "emitter " + std::to_string(i) + ": ";
                if ((*list)[i].is_object())
                    t.emitters.push_back(readEmitter((*list)[i], where, warnings));
                else
                    warnings.push_back(where + "should be an object");
            }
        }
    }
    // Handled like the emitters: a wrong list or entry costs only itself, and the rest of the
    // template is kept.
    if (const json* list = f.find("sprites")) {
        if (!list->is_array()) {
            f.bad("sprites", "a list");
        } else {
            for (size_t i = 0; i < list->size(); ++i) {
                std::string where = "sprite " + std::to_string(i) + ": ";
                if ((*list)[i].is_object())
                    t.sprites.push_back(readSprite((*list)[i], where, warnings));
                else
                    warnings.push_back(where + "should be an object");
            }
        }
    }
    return t;
}

// Answers from the cache when it can; otherwise it resolves the path, reads the text, parses it
// and stores the outcome. Null means the template could not be loaded.
std::shared_ptr<const EffectTemplate> EffectTemplate::load(const std::string& logical) {
    auto& c = cache();
    // Returns a remembered failure as null too, so a missing file is not searched for on each
    // spawn.
    if (auto it = c.find(logical); it != c.end()) return it->second;

    std::shared_ptr<const EffectTemplate> result;
    auto file = Resources::resolve(logical, {".json"});
    if (!file) {
        Log::warnOnce("fx:" + logical, "missing effect template \"" + logical + "\"");
    } else if (auto loaded = Resources::loadText(logical)) {
        std::string error;
        std::vector<std::string> warnings;
        auto t = parse(*loaded, error, warnings);
        if (!t) {
            Log::warnOnce("fx:" + logical, "effect template \"" + logical + "\" is malformed: " + error);
        } else {
            // The warning text is part of the key, so different warnings about one template are
            // each logged.
            for (auto& w : warnings) Log::warnOnce("fx:" + logical + ":" + w, "effect template \"" + logical + "\": " + w);
            // Set before the template becomes const; pictures uses it to recognise a chain that
            // returns to its start.
            t->path = logical;
            result = std::make_shared<const EffectTemplate>(std::move(*t));
        }
    }
    // Reached on failure as well, which stores null until clearCache is called.
    c[logical] = result;
    return result;
}

// Effects that still hold a template keep it alive; a later load reads the file again.
void EffectTemplate::clearCache() { cache().clear(); }

// Follows the impact effects from this template onwards and lists the pictures in order of first
// use, without duplicates or empty paths. It may load templates on the way, which fills the cache.
std::vector<std::string> EffectTemplate::pictures() const {
    std::vector<std::string> out;
    auto add = [&](const std::string& p) {
        if (!p.empty() && std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
    };
    // Starts with this template's own path: for A leading to B and back to A, B is added, then A
    // is found and the walk stops.
    std::vector<std::string> seen{path};
    // Keeps the template that t points to alive while it is read; the first one is this object and
    // needs no holder.
    std::shared_ptr<const EffectTemplate> held;
    for (const EffectTemplate* t = this; t;) {
        for (const Emitter& e : t->emitters) add(e.settings.texture);
        for (const Sprite& sp : t->sprites) {
            add(sp.texture);
            for (const std::string& f : sp.frames) add(f);
        }
        // Impact effects chain on; a chain that comes back round is followed once.
        const std::string& next = t->impactEffect;
        if (next.empty() || std::find(seen.begin(), seen.end(), next) != seen.end()) break;
        seen.push_back(next);
        // next refers to a string inside the template that held may release here, so it must not
        // be read after this line. A failed load gives null and ends the loop with the pictures
        // found so far.
        held = load(next);
        t = held.get();
    }
    return out;
}

}  // namespace engine
