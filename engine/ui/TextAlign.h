#pragma once
// Where a text block sits in its rectangle: nine positions, rows upper/middle/lower.
namespace engine {

enum class TextAlign { upperLeft, upperCenter, upperRight, middleLeft, middleCenter, middleRight, lowerLeft, lowerCenter, lowerRight };

// 0 left, 1 centre, 2 right.
inline int horizontalPart(TextAlign a) { return static_cast<int>(a) % 3; }
// 0 upper, 1 middle, 2 lower.
inline int verticalPart(TextAlign a) { return static_cast<int>(a) / 3; }

}  // namespace engine
