#pragma once
// Pictures by logical path ("monster/背景-普通"): a file under assets/ (.png, .jpg, .jpeg) first,
// then the art catalogue's package file, icon or drawing. A missing picture is
// a deterministic generated placeholder (colour from the path, its last name written on it),
// logged once, so real art can be dropped in later at the same path.
#include <SDL.h>

#include <cstddef>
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

    // Bound of the texture cache; least recently used pictures are dropped past it.
    static constexpr size_t kDefaultBudget = size_t{256} << 20;

    // The picture for a logical path; created on first use and cached.
    static const TextureInfo& get(const std::string& logicalPath);
    // The same, for drawing at width x height pixels: icons and drawings are rasterised near
    // that size (rounded up to a few steps); files are the same as get(path).
    static const TextureInfo& get(const std::string& logicalPath, int width, int height);
    // Size of the picture without making a texture (placeholders: 256 x 256).
    static void size(const std::string& logicalPath, int& width, int& height);
    // The picture as a white shape with its own alpha, for colour effects (made on first use).
    static SDL_Texture* silhouette(const std::string& logicalPath);
    // The colour a missing picture's placeholder is painted in; the same path gives the same colour.
    static Color placeholderColor(const std::string& logicalPath);
    // Drops every cached texture; the next use looks for the files again.
    static void clear();
    // Bytes of texture memory the cache holds now, and its bound.
    static size_t memoryBytes();
    static size_t budget();
    static void setBudget(size_t bytes);
    // How many placeholders were drawn since the count was last set to 0.
    static int& placeholdersDrawn();
};

}  // namespace engine
