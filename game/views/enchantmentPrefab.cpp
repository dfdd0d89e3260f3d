/*
 * Draws one stone and supplies the two hooks the shared item view calls: the slot a tap picks into
 * and the action of the confirm button. Both branch on the mode that show stored through draw, so
 * show has to run before a tap can do anything.
 */
#include "game/views/enchantmentPrefab.h"

#include "game/adventure/chooseAward.h"
#include "game/adventure/enchantmentControl.h"
#include "game/adventure/levelSceneControl.h"
#include "game/adventure/stepSeams.h"
#include "game/data/player.h"

namespace game {

void enchantmentPrefab::show(const enchantmentInformation& einfo, cardSelectType t) {
    eInfo = einfo;
    draw(eInfo.image, eInfo.name, markKeywords(eInfo.des), t);
    // Index into qualityBG: 稀有 gives 1, 传说 gives 2, and other text falls back to 0, the 普通
    // background.
    size_t q = eInfo.quality == "稀有" ? 1 : (eInfo.quality == "传说" ? 2 : 0);
    if (auto* n = name.get())
        if (auto* bg = n->gameObject()->parent() ? n->gameObject()->parent()->getComponent<engine::Image>() : nullptr)
            if (q < qualityBG.size()) bg->setSprite(qualityBG[q]);
}

engine::Ref<enchantmentPrefab>* enchantmentPrefab::pickSlot() {
    if (type == cardSelectType::enchantment) {
        if (auto screen = enchantmentControl::instance) return &screen->selectedEnchantment;
    } else if (type == cardSelectType::award) {
        if (auto screen = chooseAward::instance) return &screen->selectedEnchantment;
    }
    return nullptr;
}

bool enchantmentPrefab::carryOut() {
    if (type == cardSelectType::enchantment) {
        stepSeams::callOpenCardEnchantmentPanel(0);
    } else if (type == cardSelectType::award) {
        // Returning false makes confirm leave the keyword tips open; the stone is not added and
        // the level does not advance.
        if (!levelSceneControl::stepOpen()) return false;
        // Into the bag, with the red dot on the bag button.
        if (auto screen = enchantmentControl::instance) screen->stoneToBag(eInfo);
        else player::enchantmentList.push_back(eInfo);
        if (auto level = levelSceneControl::instance) level->nextLevel();
    }
    return true;
}

}  // namespace game
