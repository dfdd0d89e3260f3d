#pragma once
// Pictures by logical path ("monster/背景-普通"), probing .png, .jpg, .jpeg. A missing picture is
// a deterministic generated placeholder (colour from the path, its last name written on it),
// logged once, so real art can be dropped in later at the same path.
#include <SDL.h>

#include <string>

#include "engine/core/Math.h"

namespace engine {

struct TextureInfo {
    SDL_Texture* texture = nullptr;  // null while no renderer exists
    int width = 0;
    int height = 0;
    bool placeholder = false;
};

class Textures {
public:
    static constexpr int kPlaceholderSize = 256;

    // The picture for a logical path; created on first use and cached.
    static const TextureInfo& get(const std::string& logicalPath);
    // Size of the picture without making a texture (placeholders: 256 x 256).
    static void size(const std::string& logicalPath, int& width, int& height);
    // The picture as a white shape with its own alpha, for colour effects (made on first use).
    static SDL_Texture* silhouette(const std::string& logicalPath);
    // The colour a missing picture's placeholder is painted in; the same path gives the same colour.
    static Color placeholderColor(const std::string& logicalPath);
    // Drops every cached texture; the next use looks for the files again.
    static void clear();
};

}  // namespace engine
