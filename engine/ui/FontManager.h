#pragma once
// The game's CJK font faces (regular and bold) found with fontconfig, or a file given with --font.
// Faces are opened lazily per (bold, pixel size) and cached; glyph advances are cached per face
// so laying out the same characters again costs no font calls.
#include <cstdint>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Vertical metrics of one face, in pixels.
struct FontMetrics {
    int ascent = 0;    // baseline to top
    int descent = 0;   // baseline to bottom (negative or zero)
    int height = 0;    // ascent - descent
    int lineSkip = 0;  // recommended distance between baselines
};

// Where a face comes from: a file and its index in a collection.
struct FontFaceSource {
    std::string file;
    int index = 0;
    bool synthesizeBold = false;  // no bold file: TTF's bold style on the regular one
};

class FontManager {
public:
    // False (logged) when no CJK font can be found or opened.
    static bool init(const std::string& overrideFile);
    // Closes every face (before TTF_Quit).
    static void shutdown();
    // True once init found a usable font.
    static bool ready() { return !regular_.file.empty(); }

    // The face for a style and pixel size, opened on first use; null when not ready.
    static TTF_Font* face(bool bold, int pixelSize);
    // Metrics of a face; estimated from the size when no font is loaded.
    static FontMetrics metrics(bool bold, int pixelSize);
    // Horizontal advance of a codepoint in pixels (cached).
    static int advance(bool bold, int pixelSize, uint32_t codepoint);
    // Whether the font has a glyph for the codepoint.
    static bool hasGlyph(uint32_t codepoint);
    // Like hasGlyph, and logs a missing glyph once per codepoint.
    static bool checkGlyph(uint32_t codepoint);
    // Every codepoint reported missing so far, in the order found.
    static const std::vector<uint32_t>& missingGlyphs() { return missing_; }

    // Files in use (diagnostics and tests).
    static const std::string& regularFile() { return regular_.file; }
    static const std::string& boldFile() { return bold_.file; }
    // Face index of the regular face in its file (a collection holds several).
    static int regularIndex() { return regular_.index; }

private:
    using FaceSource = FontFaceSource;
    static bool findWithFontconfig(bool bold, FaceSource& out);

    static inline FaceSource regular_;
    static inline FaceSource bold_;
    static inline std::vector<uint32_t> missing_;
};

}  // namespace engine
