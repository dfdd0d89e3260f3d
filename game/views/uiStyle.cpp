/*
 * Turns plain images into the shared look by writing their sprite, border and tint, and snaps font
 * sizes to the common scale. Each dressing function does nothing on a null image and sets just the
 * fields its look needs, so other fields keep what they held before. Nothing is remembered between
 * calls apart from the fixed list of picture paths.
 */
#include "game/views/uiStyle.h"

#include <algorithm>
#include <cstdlib>

#include "engine/ui/Image.h"

namespace game::uiStyle {

namespace {
// Frames keep corners of this many canvas pixels; pills take half their height.
constexpr float frameCorner = 14.f;
constexpr float pillShare = 0.45f;
}  // namespace

// Walks the steps in ascending order and replaces the best one on a strictly smaller distance,
// which is what makes a tie go to the smaller step: 32 is 4 away from both 28 and 36 and gives 28.
// Requests outside the scale end at its ends, so 10 gives 16 and 200 gives 120.
int textSize(int requested) {
    static constexpr int steps[] = {size::tiny, size::card, size::small, size::body, size::large,
                                    size::heading, size::title, size::banner, size::display};
    int best = steps[0];
    for (int s : steps)
        if (std::abs(s - requested) < std::abs(best - requested)) best = s;
    return best;
}

// Built once, on the first call. The list is kept by hand, so a picture constant added to the
// header has to be added here too.
const std::vector<std::string>& spritePaths() {
    static const std::vector<std::string> paths = {
        panelSprite,    dialogSprite,     buttonSprite,    coverSprite,      screenSprite,   mapSprite,
        trackSprite,    fillSprite,
        handleSprite,   tooltipSprite,    selectSprite,    bubbleSprite,     villagerSprites[0], villagerSprites[1],
        villagerSprites[2],    pathSprite,      tileSprite,       slotSprite,     menuBackground,
        choiceBackground, levelBackground, resultBackground, bookBackground,
    };
    return paths;
}

namespace {
// A tint that undoes the frame's own grey, so the body shows the colour asked for.
engine::Color lifted(engine::Color c, float by) {
    // Channels are capped at 1 and alpha is left alone: with a factor of 1.22, 0.5 becomes 0.61
    // and 0.9 stops at 1.
    return {std::min(1.f, c.r * by), std::min(1.f, c.g * by), std::min(1.f, c.b * by), c.a};
}
}  // namespace

void dressPanel(engine::Image* image, engine::Color color) {
    if (!image) return;
    image->setSprite(panelSprite);
    image->sliceBorder = frameCorner;
    image->color = lifted(color, 1.22f);
}

void dressDialog(engine::Image* image) {
    if (!image) return;
    image->setSprite(dialogSprite);
    image->sliceBorder = frameCorner;
    // Reads the alpha the image already has, so a caller's fainter value is raised to 0.97 while a
    // fully opaque one stays at 1.
    image->color = {1, 1, 1, std::max(image->color.a, 0.97f)};
}

void dressButton(engine::Image* image, engine::Color color) {
    if (!image) return;
    image->setSprite(buttonSprite);
    image->sliceBorder = frameCorner;
    image->color = color;
}

void dressCover(engine::Image* image, engine::Color color) {
    if (!image) return;
    image->setSprite(coverSprite);
    image->color = color;
}

void dressScreen(engine::Image* image, const char* sprite) {
    if (!image) return;
    image->setSprite(sprite);
    image->color = engine::Color::white();
}

void dressTrack(engine::Image* image) {
    if (!image) return;
    image->setSprite(trackSprite);
    image->sliceBorder = 1000.f;  // half the height: a pill
    image->sliceShare = pillShare;
    image->color = engine::Color::white();
}

void dressFill(engine::Image* image, engine::Color color) {
    if (!image) return;
    image->setSprite(fillSprite);
    image->sliceBorder = 1000.f;
    image->sliceShare = pillShare;
    image->color = color;
}

void dressSelection(engine::Image* image, engine::Color color) {
    if (!image) return;
    image->setSprite(selectSprite);
    image->sliceBorder = 16.f;
    // The hue is the caller's, but a faint ring is raised: alpha 0.3 is drawn as 0.85.
    image->color = {color.r, color.g, color.b, std::max(color.a, 0.85f)};
}

void dressBackground(engine::Image* image, const char* sprite) {
    if (!image) return;
    image->setSprite(sprite);
    image->cropToFill = true;
    image->color = backgroundTint;
}

}  // namespace game::uiStyle
