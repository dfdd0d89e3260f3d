/*
 * Converts between an object's local placement and canvas coordinates by walking up the parent
 * chain. Nothing is cached: each world query multiplies the matrices afresh, so a changed parent
 * shows at once but deep trees cost more.
 */
#include "engine/core/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Affine RectTransform::localMatrix() const {
    return Affine::trs({pos_.x, pos_.y}, rot_, {scale_.x, scale_.y});
}

Affine RectTransform::worldMatrix() const {
    Affine m = localMatrix();
    // Each ancestor multiplies from the left, so a point passes through the object's own matrix
    // first and the root's last.
    for (GameObject* p = owner_->parent(); p; p = p->parent()) m = p->transform().localMatrix() * m;
    return m;
}

Vec3 RectTransform::worldPosition() const {
    Affine m = worldMatrix();
    float z = pos_.z;
    // Depth is a plain sum along the chain, untouched by scale or rotation; the setters subtract
    // the parent's sum to match.
    for (GameObject* p = owner_->parent(); p; p = p->parent()) z += p->transform().pos_.z;
    return {m.tx, m.ty, z};
}

void RectTransform::setWorldPosition(Vec3 p) {
    float parentZ = 0;
    Vec2 local{p.x, p.y};
    if (GameObject* par = owner_->parent()) {
        local = par->transform().worldToLocal({p.x, p.y});
        parentZ = par->transform().worldPosition().z;
    }
    pos_ = {local.x, local.y, p.z - parentZ};
}

float RectTransform::worldRotation() const { return worldMatrix().rotationDeg(); }

Vec2 RectTransform::lossyScale() const { return worldMatrix().scale(); }

Vec2 RectTransform::worldToLocal(Vec2 world) const { return worldMatrix().inverse().apply(world); }

Vec2 RectTransform::localToWorld(Vec2 local) const { return worldMatrix().apply(local); }

Rect RectTransform::worldRect() const {
    Affine m = worldMatrix();
    Rect r = localRect();
    // All four corners are mapped because under rotation any of them can be the extreme one.
    Vec2 c[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}), m.apply({r.x, r.y + r.h}),
                 m.apply({r.x + r.w, r.y + r.h})};
    float minx = c[0].x, maxx = c[0].x, miny = c[0].y, maxy = c[0].y;
    for (auto& p : c) {
        minx = std::min(minx, p.x);
        maxx = std::max(maxx, p.x);
        miny = std::min(miny, p.y);
        maxy = std::max(maxy, p.y);
    }
    return {minx, miny, maxx - minx, maxy - miny};
}

bool RectTransform::containsWorldPoint(Vec2 world) const {
    Vec2 s = lossyScale();
    // A scale near zero has no usable inverse: every point would map to the origin and could count
    // as a hit.
    if (std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f) return false;
    return localRect().contains(worldToLocal(world));
}

void RectTransform::setWorldPlacement(const Affine& world, float z) {
    Affine local = world;
    float parentZ = 0;
    if (GameObject* par = owner_->parent()) {
        // Solves parent * local = world for local, so the object stays where it was under its new
        // parent.
        local = par->transform().worldMatrix().inverse() * world;
        parentZ = par->transform().worldPosition().z;
    }
    pos_ = {local.tx, local.ty, z - parentZ};
    rot_ = local.rotationDeg();
    Vec2 s = local.scale();
    // The 2D matrix carries no z scale, so the old one is kept.
    scale_ = {s.x, s.y, scale_.z};
}

}  // namespace engine
