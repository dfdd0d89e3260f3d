/*
 * Copies a shop row into the tile's widgets, skipping unset ones; a quality other than the two
 * named leaves the background picture unchanged.
 */
#include "game/adventure/attrInShopPrefab.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void attrInShopPrefab::show() {
    if (icon) icon->setSprite(aInfo.image.str());
    if (name) name->setText(aInfo.name.str() + "+" + std::to_string(aInfo.value));
    if (!nameBG) return;
    if (aInfo.quality == "普通") nameBG->setSprite(qualityBG[0]);
    else if (aInfo.quality == "稀有") nameBG->setSprite(qualityBG[1]);
}

}  // namespace game
