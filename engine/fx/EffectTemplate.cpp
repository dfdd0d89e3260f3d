#include "engine/fx/EffectTemplate.h"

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
    Fields(const json& obj, std::string where, std::vector<std::string>& warnings)
        : obj_(obj), where_(std::move(where)), warnings_(warnings) {}

    void number(const char* key, float& out) {
        if (auto* v = find(key)) {
            if (v->is_number()) out = v->get<float>();
            else bad(key, "a number");
        }
    }
    void integer(const char* key, int& out) {
        if (auto* v = find(key)) {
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
    const json* find(const char* key) const {
        auto it = obj_.find(key);
        return it == obj_.end() ? nullptr : &*it;
    }
    void bad(const std::string& key, const char* wanted) {
        warnings_.push_back(where_ + "\"" + key + "\" should be " + wanted);
    }

private:
    static bool parseColor(const std::string& s, Color& out) {
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        uint32_t v = 0;
        for (size_t i = 1; i < s.size(); ++i) {
            char ch = s[i];
            int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
            if (d < 0) return false;
            v = v * 16 + static_cast<uint32_t>(d);
        }
        out = s.size() == 7 ? Color::rgb(v) : Color::rgb(v >> 8, (v & 0xFF) / 255.f);
        return true;
    }

    const json& obj_;
    std::string where_;
    std::vector<std::string>& warnings_;
};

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
            continue;
        }
        ParticleBurst burst;
        Fields bf(b, at, warnings);
        bf.number("time", burst.time);
        bf.integer("count", burst.count);
        out.push_back(burst);
    }
}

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
    f.integer("maxParticles", s.maxParticles);
    if (s.maxParticles > kMaxParticles) {
        f.bad("maxParticles", "at most 10000");
        s.maxParticles = kMaxParticles;
    }
    return em;
}

std::map<std::string, std::shared_ptr<const EffectTemplate>>& cache() {
    static std::map<std::string, std::shared_ptr<const EffectTemplate>> c;
    return c;
}

}  // namespace

std::optional<EffectTemplate> EffectTemplate::parse(const std::string& text, std::string& error,
                                                    std::vector<std::string>& warnings) {
    json root;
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
                std::string where = "emitter " + std::to_string(i) + ": ";
                if ((*list)[i].is_object())
                    t.emitters.push_back(readEmitter((*list)[i], where, warnings));
                else
                    warnings.push_back(where + "should be an object");
            }
        }
    }
    return t;
}

std::shared_ptr<const EffectTemplate> EffectTemplate::load(const std::string& logical) {
    auto& c = cache();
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
            for (auto& w : warnings) Log::warnOnce("fx:" + logical + ":" + w, "effect template \"" + logical + "\": " + w);
            t->path = logical;
            result = std::make_shared<const EffectTemplate>(std::move(*t));
        }
    }
    c[logical] = result;
    return result;
}

void EffectTemplate::clearCache() { cache().clear(); }

}  // namespace engine
