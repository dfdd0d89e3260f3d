#pragma once
// Pictures by logical path ("monster/背景-普通"), probing .png, .jpg, .jpeg. A missing picture is
// a deterministic generated placeholder (colour from the path, its last name written on it),
// logged once, so real art can be dropped in later at the same path.
#include <SDL.h>

#include <string>

namespace engine {

struct TextureInfo {
    SDL_Texture* texture = nullptr;  // null until a renderer exists (headless without drawing)
    int width = 0;
    int height = 0;
    bool placeholder = false;
};

class Textures {
public:
    // The picture for a logical path; created on first use and cached.
    static const TextureInfo& get(const std::string& logicalPath);
    // Size of the picture without making a texture (placeholders: 256 x 256).
    static void size(const std::string& logicalPath, int& width, int& height);
    // Drops every cached texture.
    static void clear();
};

}  // namespace engine
