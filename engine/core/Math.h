/*
 * Plain value types for points, colours, rectangles and transforms, passed by copy and without
 * checks on their ranges. Equality, where defined, compares floats exactly, so computed values
 * that differ by rounding are unequal.
 */
#pragma once
// Small vector, colour and 2D affine types shared by the whole engine.
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    bool operator==(const Vec3&) const = default;
    Vec2 xy() const { return {x, y}; }
    // t is not clamped, so values outside 0 to 1 run past the end points.
    static Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static Color rgb(uint32_t hex, float alpha = 1.f) {
        // Reads 0xRRGGBB: 0xFF8000 gives r = 1, g = 128/255 and b = 0. Bits above the low 24 are
        // ignored.
        return {((hex >> 16) & 0xFF) / 255.f, ((hex >> 8) & 0xFF) / 255.f, (hex & 0xFF) / 255.f, alpha};
    }
    static Color white() { return {1, 1, 1, 1}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color clear() { return {0, 0, 0, 0}; }
    uint32_t rgbHex() const;
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // x, y: lower-left corner (y up)
    // All four edges count as inside, so a point on the border shared by two rectangles is in
    // both.
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    bool operator==(const Rect&) const = default;
};

// 2D affine transform: [a c tx; b d ty].
struct Affine {
    // The defaults form the identity.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static Affine trs(Vec2 t, float rotDeg, Vec2 s);
    // In m * o the right-hand matrix applies first, which is why a parent's matrix goes on the
    // left of its child's.
    Affine operator*(const Affine& o) const;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine inverse() const;
    float rotationDeg() const { return std::atan2(b, a) * 57.29578f; }
    Vec2 scale() const;
};

}  // namespace engine
