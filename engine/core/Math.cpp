/*
 * Colour packing and the matrix arithmetic behind object placement.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

uint32_t Color::rgbHex() const {
    // Clamps, then adds a half to round to nearest: 0.5 gives 128.
    auto c = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return (c(r) << 16) | (c(g) << 8) | c(b);
}

Affine Affine::trs(Vec2 t, float rotDeg, Vec2 s) {
    float rad = rotDeg * 3.14159265f / 180.f;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::inverse() const {
    float det = a * d - b * c;
    // A collapsed matrix has no inverse; the all-zero result sends every point to the origin
    // instead of dividing by zero.
    if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
    float id = 1.f / det;
    Affine r{d * id, -b * id, -c * id, a * id, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Vec2 Affine::scale() const {
    float sx = std::sqrt(a * a + b * b);
    float det = a * d - b * c;
    // Taking the y scale from the determinant keeps its sign, so a mirrored matrix reports a
    // negative y and a positive x.
    float sy = sx > 1e-12f ? det / sx : std::sqrt(c * c + d * d);
    return {sx, sy};
}

}  // namespace engine
