#include "game/views/ownDrawing.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "engine/core/Math.h"
#include "engine/io/ArtCatalogue.h"

namespace game {

namespace {

using engine::Color;

// The palette; assets/art/README.md gives the reasons.
namespace palette {
const Color ink = Color::rgb(0x1B1F2A);
const Color panel = Color::rgb(0x262C3A);
const Color panelEdge = Color::rgb(0x4A5570);
const Color gold = Color::rgb(0xD9B45A);
const Color goldLight = Color::rgb(0xF3DE9A);
const Color minion = Color::rgb(0xB07A45);
const Color spell = Color::rgb(0x4A7FC8);
const Color common = Color::rgb(0xA8AFBA);
const Color rare = Color::rgb(0x4FA3FF);
const Color legendary = Color::rgb(0xFF9F2E);
const Color gem = Color::rgb(0x3A7BFF);
const Color attack = Color::rgb(0xE0A030);
const Color health = Color::rgb(0xD04545);
const Color armour = Color::rgb(0x8FA3B8);
const Color parchment = Color::rgb(0xE9DFC4);
}  // namespace palette

Color mix(Color a, Color b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
Color alpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

// A picture being painted: straight-alpha colours, composited "over" in float.
struct Canvas {
    int w, h;
    std::vector<Color> px;
    Canvas(int width, int height) : w(width), h(height), px(static_cast<size_t>(width * height), Color::clear()) {}
    void over(int x, int y, Color c) {
        if (c.a <= 0.f) return;
        Color& d = px[static_cast<size_t>(y * w + x)];
        float a = c.a + d.a * (1 - c.a);
        if (a <= 0.f) return;
        d = {(c.r * c.a + d.r * d.a * (1 - c.a)) / a, (c.g * c.a + d.g * d.a * (1 - c.a)) / a,
             (c.b * c.a + d.b * d.a * (1 - c.a)) / a, a};
    }
    // Paints `shape` (signed distance in pixels, negative inside) with colour `fill(x, y, d)`.
    void paint(const std::function<float(float, float)>& shape, const std::function<Color(float, float, float)>& fill) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
                float d = shape(fx, fy);
                float cover = std::clamp(0.5f - d, 0.f, 1.f);
                if (cover <= 0.f) continue;
                Color c = fill(fx, fy, d);
                over(x, y, alpha(c, cover));
            }
    }
    SDL_Surface* surface() const {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s) return nullptr;
        SDL_LockSurface(s);
        auto u = [](float v) { return static_cast<Uint32>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < w; ++x) {
                const Color& c = px[static_cast<size_t>(y * w + x)];
                row[x] = (u(c.a) << 24) | (u(c.r) << 16) | (u(c.g) << 8) | u(c.b);
            }
        }
        SDL_UnlockSurface(s);
        return s;
    }
};

// Signed distance to a rounded rectangle inset by `inset` from the picture's edge.
std::function<float(float, float)> roundRect(const Canvas& c, float inset, float radius) {
    float hw = c.w / 2.f - inset, hh = c.h / 2.f - inset;
    float cx = c.w / 2.f, cy = c.h / 2.f;
    radius = std::min({radius, hw, hh});
    return [=](float x, float y) {
        float qx = std::fabs(x - cx) - (hw - radius), qy = std::fabs(y - cy) - (hh - radius);
        float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - radius;
    };
}

std::function<float(float, float)> ring(std::function<float(float, float)> shape, float width) {
    return [=](float x, float y) { return std::fabs(shape(x, y) + width / 2) - width / 2; };
}

std::function<float(float, float)> circle(const Canvas& c, float inset) {
    float cx = c.w / 2.f, cy = c.h / 2.f, r = std::min(c.w, c.h) / 2.f - inset;
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

// Top-lit vertical gradient from `top` to `bottom`.
std::function<Color(float, float, float)> vertical(const Canvas& c, Color top, Color bottom) {
    float h = static_cast<float>(c.h);
    return [=](float, float y, float) { return mix(top, bottom, y / h); };
}

std::function<Color(float, float, float)> solid(Color col) {
    return [=](float, float, float) { return col; };
}

float unit(const Canvas& c) { return std::max(1.f, std::min(c.w, c.h) / 100.f); }

// A card's frame: dark body, a border in the type's colour, an inner hairline; the mastered
// variant doubles the border in gold.
void cardFrame(Canvas& c, Color edge, bool mastered) {
    float u = unit(c);
    c.paint(roundRect(c, 0, 6 * u), vertical(c, shade(edge, 0.55f), shade(edge, 0.3f)));
    // A light body: the card's texts are dark ink.
    c.paint(roundRect(c, 3 * u, 5 * u), vertical(c, palette::parchment, shade(palette::parchment, 0.82f)));
    c.paint(ring(roundRect(c, 3 * u, 5 * u), 1.2f * u), solid(mix(edge, Color::white(), 0.25f)));
    if (mastered) {
        c.paint(ring(roundRect(c, 0, 6 * u), 2 * u), vertical(c, palette::goldLight, palette::gold));
        c.paint(ring(roundRect(c, 6 * u, 4 * u), 1 * u), solid(alpha(palette::gold, 0.8f)));
    }
}

// A band in the quality's colour (behind a card's or an item's name, which is white).
void qualityBorder(Canvas& c, Color q) {
    float u = unit(c);
    c.paint(roundRect(c, 0, 6 * u), solid(shade(q, 0.35f)));
    c.paint(roundRect(c, 1.5f * u, 5 * u), vertical(c, shade(q, 0.85f), shade(q, 0.55f)));
    c.paint(ring(roundRect(c, 1.5f * u, 5 * u), 1 * u), solid(alpha(mix(q, Color::white(), 0.5f), 0.8f)));
}

void backdrop(Canvas& c, Color q) {
    float cx = c.w / 2.f, cy = c.h * 0.45f, r = std::hypot(c.w / 2.f, c.h / 2.f);
    c.paint(roundRect(c, 0, 4 * unit(c)), [=](float x, float y, float) {
        return mix(mix(q, palette::ink, 0.45f), palette::ink, std::hypot(x - cx, y - cy) / r);
    });
}

void gem(Canvas& c, Color col) {
    float cx = c.w / 2.f, cy = c.h / 2.f, r = std::min(c.w, c.h) / 2.f;
    c.paint(circle(c, 0), solid(shade(col, 0.45f)));
    c.paint(circle(c, r * 0.12f), [=](float x, float y, float) {
        float t = std::hypot(x - (cx - r * 0.3f), y - (cy - r * 0.3f)) / r;
        return mix(mix(col, Color::white(), 0.45f), shade(col, 0.6f), t);
    });
    c.paint(ring(circle(c, 0), std::max(1.f, r * 0.1f)), solid(palette::goldLight));
}

// A shield-shaped badge for a number (attack, hit points, armour).
void badge(Canvas& c, Color col) { gem(c, col); }

void panel(Canvas& c, Color body, Color edge, float radius) {
    float u = unit(c);
    c.paint(roundRect(c, 0, radius * u), vertical(c, mix(body, Color::white(), 0.06f), shade(body, 0.8f)));
    c.paint(ring(roundRect(c, 0, radius * u), 1.5f * u), solid(edge));
}

void button(Canvas& c, Color body) {
    float u = unit(c);
    c.paint(roundRect(c, 0, 12 * u), solid(shade(body, 0.5f)));
    c.paint(roundRect(c, 2 * u, 10 * u), vertical(c, mix(body, Color::white(), 0.3f), shade(body, 0.75f)));
    c.paint(ring(roundRect(c, 2 * u, 10 * u), 1 * u), solid(alpha(Color::white(), 0.35f)));
}

void glow(Canvas& c, Color col) {
    float cx = c.w / 2.f, cy = c.h / 2.f;
    c.paint(roundRect(c, 0, std::min(c.w, c.h) / 2.f), [=](float x, float y, float) {
        float t = std::max(std::fabs(x - cx) / cx, std::fabs(y - cy) / cy);
        return alpha(col, std::clamp(1.f - t, 0.f, 1.f));
    });
}

void background(Canvas& c, Color top, Color bottom) {
    float cx = c.w / 2.f, cy = c.h * 0.4f, r = std::hypot(c.w / 2.f, c.h / 1.f);
    c.paint([](float, float) { return -1.f; }, [=](float x, float y, float) {
        Color base = mix(top, bottom, y / static_cast<float>(c.h));
        return mix(base, shade(base, 0.55f), std::hypot(x - cx, y - cy) / r);  // vignette
    });
}

void cardBack(Canvas& c) {
    float u = unit(c);
    c.paint(roundRect(c, 0, 6 * u), solid(shade(palette::gold, 0.6f)));
    c.paint(roundRect(c, 3 * u, 5 * u), vertical(c, Color::rgb(0x3A2E5A), Color::rgb(0x1E1836)));
    float cx = c.w / 2.f, cy = c.h / 2.f, r = std::min(c.w, c.h) * 0.28f;
    // A diamond in the middle.
    c.paint([=](float x, float y) { return (std::fabs(x - cx) + std::fabs(y - cy)) * 0.7071f - r; },
            solid(alpha(palette::gold, 0.85f)));
    c.paint([=](float x, float y) { return (std::fabs(x - cx) + std::fabs(y - cy)) * 0.7071f - r * 0.7f; },
            solid(Color::rgb(0x2A2146)));
    c.paint(ring(roundRect(c, 8 * u, 4 * u), 1 * u), solid(alpha(palette::gold, 0.7f)));
}

void stepTile(Canvas& c, Color col) {
    c.paint(circle(c, 0), solid(shade(col, 0.4f)));
    c.paint(circle(c, std::min(c.w, c.h) * 0.08f), vertical(c, mix(col, Color::white(), 0.25f), shade(col, 0.7f)));
}

// Frames drawn as nine slices are painted on a 64-unit grid: their corners fit in the outer 20
// units (the share Image::sliceShare defaults to), so any stretch keeps them round and crisp.
float grid(const Canvas& c) { return c.w / 64.f; }

// A panel in the colour the screen tints it: a dark rim, a body a little lighter at the top,
// a light hairline inside the rim (the tint turns white into the screen's colour).
void tintPanel(Canvas& c) {
    float u = grid(c);
    c.paint(roundRect(c, 0, 12 * u), solid(Color{0.42f, 0.42f, 0.42f, 1}));
    c.paint(roundRect(c, 2 * u, 10 * u), vertical(c, Color{0.88f, 0.88f, 0.88f, 1}, Color{0.76f, 0.76f, 0.76f, 1}));
    c.paint(ring(roundRect(c, 2 * u, 10 * u), 1 * u), solid(Color{1, 1, 1, 0.9f}));
}

// A button plate in the colour the screen tints it: lit from above, a darker base below.
void tintButton(Canvas& c) {
    float u = grid(c);
    c.paint(roundRect(c, 0, 14 * u), solid(Color{0.38f, 0.38f, 0.38f, 1}));
    c.paint(roundRect(c, 2 * u, 12 * u), vertical(c, Color::white(), Color{0.7f, 0.7f, 0.7f, 1}));
    c.paint(roundRect(c, 4 * u, 10 * u), vertical(c, Color{1, 1, 1, 0.25f}, Color{1, 1, 1, 0}));
}

// A confirm panel or dialog: the dark panel with a double gold edge, so it stands over a screen.
void dialogFrame(Canvas& c) {
    float u = grid(c);
    c.paint(roundRect(c, 0, 12 * u), vertical(c, palette::goldLight, shade(palette::gold, 0.7f)));
    c.paint(roundRect(c, 2 * u, 10 * u), vertical(c, mix(palette::panel, Color::white(), 0.05f), palette::ink));
    c.paint(ring(roundRect(c, 6 * u, 7 * u), 0.8f * u), solid(alpha(palette::gold, 0.55f)));
}

// A tooltip: the darkest panel with a thin steel edge, so it never looks like a button.
void tooltipFrame(Canvas& c) {
    float u = grid(c);
    c.paint(roundRect(c, 0, 8 * u), solid(mix(palette::panelEdge, palette::goldLight, 0.25f)));
    c.paint(roundRect(c, 1.5f * u, 7 * u), vertical(c, palette::panel, palette::ink));
}

// A bar's track: a sunken pill.
void track(Canvas& c) {
    float u = grid(c);
    float r = std::min(c.w, c.h) * 0.45f;  // inside the corner share of a pill's nine slices
    c.paint(roundRect(c, 0, r), solid(shade(palette::ink, 0.7f)));
    c.paint(roundRect(c, 1.5f * u, r), vertical(c, shade(palette::ink, 0.8f), mix(palette::ink, palette::panelEdge, 0.5f)));
}

// A bar's fill in the colour it is tinted: a pill with a light stripe on top.
void fillBar(Canvas& c) {
    float r = std::min(c.w, c.h) * 0.45f;
    c.paint(roundRect(c, 0, r), vertical(c, Color::white(), Color{0.72f, 0.72f, 0.72f, 1}));
    float cy = c.h * 0.3f;
    c.paint(roundRect(c, c.h * 0.18f, r), [=](float, float y, float) {
        return Color{1, 1, 1, std::clamp(0.35f - std::fabs(y - cy) / c.h, 0.f, 1.f)};
    });
}

// A slider's knob: a gold disc with a light rim.
void knob(Canvas& c) {
    float cx = c.w / 2.f, cy = c.h / 2.f, r = std::min(c.w, c.h) / 2.f;
    c.paint(circle(c, 0), solid(shade(palette::gold, 0.45f)));
    c.paint(circle(c, r * 0.12f), [=](float x, float y, float) {
        return mix(palette::goldLight, shade(palette::gold, 0.75f), std::hypot(x - cx, y - cy + r * 0.3f) / r);
    });
}

// A trail of dots along the longer side, for the paths between the steps of the map.
void trail(Canvas& c) {
    bool across = c.w >= c.h;
    float len = static_cast<float>(across ? c.w : c.h), thick = static_cast<float>(across ? c.h : c.w);
    float r = thick / 2.f, pitch = std::max(thick * 2.2f, 4.f);
    int dots = std::max(1, static_cast<int>(len / pitch));
    float first = (len - pitch * static_cast<float>(dots - 1)) / 2.f;
    c.paint(
        [=](float x, float y) {
            float along = across ? x : y, side = across ? y : x;
            float k = std::round((along - first) / pitch);
            k = std::clamp(k, 0.f, static_cast<float>(dots - 1));
            return std::hypot(along - (first + k * pitch), side - r) - r * 0.9f;
        },
        solid(Color::white()));
}

// The dimming behind a panel that covers a screen: darker toward the edges (tinted by the screen).
void vignette(Canvas& c) {
    float cx = c.w / 2.f, cy = c.h / 2.f;
    c.paint([](float, float) { return -1.f; }, [=](float x, float y, float) {
        float t = std::min(1.f, std::hypot((x - cx) / cx, (y - cy) / cy) / 1.4142f);
        return Color{1, 1, 1, 0.9f + 0.1f * t * t};
    });
}

// The ring round a picked item: a bright line with a soft glow outside it, hollow inside.
void selectRing(Canvas& c) {
    float u = grid(c);
    auto edge = roundRect(c, 5 * u, 10 * u);
    c.paint(ring(roundRect(c, 0, 15 * u), 8 * u), [=](float x, float y, float) {
        float d = edge(x, y);  // > 0 outside the line
        return Color{1, 1, 1, std::clamp(0.7f - d / (6 * u), 0.f, 0.7f)};
    });
    c.paint(ring(edge, 2.2f * u), solid(Color::white()));
}

// A speech bubble: parchment with a dark brown edge, like the card bodies.
void bubble(Canvas& c) {
    float u = grid(c);
    c.paint(roundRect(c, 0, 14 * u), solid(Color::rgb(0x5A4028)));
    c.paint(roundRect(c, 2 * u, 12 * u), vertical(c, palette::parchment, shade(palette::parchment, 0.9f)));
}

using Painter = std::function<void(Canvas&)>;

const std::map<std::string, Painter>& painters() {
    static const std::map<std::string, Painter> all = [] {
        std::map<std::string, Painter> m;
        m["cardFrame-随从"] = [](Canvas& c) { cardFrame(c, palette::minion, false); };
        m["cardFrame-随从-精通"] = [](Canvas& c) { cardFrame(c, palette::minion, true); };
        m["cardFrame-法术"] = [](Canvas& c) { cardFrame(c, palette::spell, false); };
        m["cardFrame-法术-精通"] = [](Canvas& c) { cardFrame(c, palette::spell, true); };
        m["quality-普通"] = [](Canvas& c) { qualityBorder(c, palette::common); };
        m["quality-稀有"] = [](Canvas& c) { qualityBorder(c, palette::rare); };
        m["quality-传说"] = [](Canvas& c) { qualityBorder(c, palette::legendary); };
        m["backdrop-普通"] = [](Canvas& c) { backdrop(c, palette::common); };
        m["backdrop-稀有"] = [](Canvas& c) { backdrop(c, palette::rare); };
        m["backdrop-传说"] = [](Canvas& c) { backdrop(c, palette::legendary); };
        m["costGem"] = [](Canvas& c) { gem(c, palette::gem); };
        m["badge-attack"] = [](Canvas& c) { badge(c, palette::attack); };
        m["badge-health"] = [](Canvas& c) { badge(c, palette::health); };
        m["badge-armour"] = [](Canvas& c) { badge(c, palette::armour); };
        m["panel"] = [](Canvas& c) { panel(c, palette::panel, palette::panelEdge, 10); };
        m["panel-light"] = [](Canvas& c) { panel(c, palette::parchment, shade(palette::gold, 0.8f), 10); };
        m["bar"] = [](Canvas& c) { panel(c, palette::panel, palette::panelEdge, 2); };
        m["button"] = [](Canvas& c) { button(c, Color::rgb(0xFFFFFF)); };
        m["button-gold"] = [](Canvas& c) { button(c, palette::gold); };
        m["glow"] = [](Canvas& c) { glow(c, Color::white()); };
        m["slot"] = [](Canvas& c) { gem(c, Color::rgb(0x555D70)); };
        m["stepTile"] = [](Canvas& c) { stepTile(c, Color::white()); };
        m["cardBack"] = [](Canvas& c) { cardBack(c); };
        m["background-menu"] = [](Canvas& c) { background(c, Color::rgb(0x3B2F4A), Color::rgb(0x14121C)); };
        m["frame-panel"] = tintPanel;
        m["frame-select"] = selectRing;
        m["frame-bubble"] = bubble;
        m["frame-button"] = tintButton;
        m["frame-dialog"] = dialogFrame;
        m["frame-tooltip"] = tooltipFrame;
        m["frame-track"] = track;
        m["frame-fill"] = fillBar;
        m["knob"] = knob;
        m["trail"] = trail;
        m["vignette"] = vignette;
        m["background-screen"] = [](Canvas& c) { background(c, Color::rgb(0x283044), Color::rgb(0x111420)); };
        m["background-map"] = [](Canvas& c) { background(c, Color::rgb(0x4A4030), Color::rgb(0x1C1812)); };
        return m;
    }();
    return all;
}

}  // namespace

const std::vector<std::string>& ownDrawing::names() {
    static const std::vector<std::string> n = [] {
        std::vector<std::string> v;
        for (const auto& [name, p] : painters()) v.push_back(name);
        return v;
    }();
    return n;
}

SDL_Surface* ownDrawing::draw(const std::string& name, int width, int height) {
    auto it = painters().find(name);
    if (it == painters().end() || width <= 0 || height <= 0) return nullptr;
    // Large soft pictures are painted smaller and stretched: they hold no edges that need detail.
    // Backgrounds are only gradients (an eighth of the size); a bar spans the screen, so only its
    // height needs every pixel.
    int divX = 1, divY = 1;
    if (name.rfind("background", 0) == 0) divX = divY = 8;
    else if (name == "glow" || name == "vignette") divX = divY = 4;
    else if (name == "bar") divX = 4;
    Canvas c(std::clamp(width / divX, 1, 2048), std::clamp(height / divY, 1, 2048));
    it->second(c);
    return c.surface();
}

void ownDrawing::registerAll() {
    for (const std::string& name : names())
        engine::ArtCatalogue::registerDrawing(name, [name](int w, int h) { return draw(name, w, h); });
}

}  // namespace game
