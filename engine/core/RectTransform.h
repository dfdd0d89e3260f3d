#pragma once
// Placement of an object on the canvas: local position (x, y, z), scale, z rotation, size and
// pivot relative to the parent's origin. World means root-canvas coordinates (origin at the
// centre, y up); every object has one, headless or not.
#include "engine/core/Math.h"

namespace engine {

class GameObject;

class RectTransform {
public:
    explicit RectTransform(GameObject* owner) : owner_(owner) {}

    Vec3 localPosition() const { return pos_; }
    void setLocalPosition(Vec3 p) { pos_ = p; }
    void setLocalPosition(float x, float y) { pos_.x = x; pos_.y = y; }
    Vec3 localScale() const { return scale_; }
    void setLocalScale(Vec3 s) { scale_ = s; }
    void setLocalScale(float s) { scale_ = {s, s, 1}; }
    float localRotation() const { return rot_; }  // degrees about z
    void setLocalRotation(float deg) { rot_ = deg; }
    Vec2 size() const { return size_; }
    void setSize(Vec2 s) { size_ = s; }
    void setSize(float w, float h) { size_ = {w, h}; }
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 p) { pivot_ = p; }

    // The object's own rectangle in local coordinates (lower-left corner relative to its origin).
    Rect localRect() const { return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }

    Affine localMatrix() const;
    Affine worldMatrix() const;
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 p);
    float worldRotation() const;
    Vec2 lossyScale() const;

    // Maps a world (canvas) point into this object's local space and back.
    Vec2 worldToLocal(Vec2 world) const;
    Vec2 localToWorld(Vec2 local) const;
    // Axis-aligned world bounds of the object's rectangle.
    Rect worldRect() const;
    // True when the world point falls inside the (possibly rotated) rectangle.
    bool containsWorldPoint(Vec2 world) const;

    // Copies the world placement so a reparent can keep the screen position.
    void setWorldPlacement(const Affine& world, float z);

private:
    GameObject* owner_;
    Vec3 pos_{};
    Vec3 scale_{1, 1, 1};
    float rot_ = 0;
    Vec2 size_{100, 100};
    Vec2 pivot_{0.5f, 0.5f};
};

}  // namespace engine
