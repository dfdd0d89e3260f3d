/*
 * Makes a square treasure icon that keeps its own copy of the treasure it was last given, so the
 * picture and the later tooltip text come from the same data.
 */
#include "game/views/treasurePrefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/views/tipsUI.h"
#include "game/views/viewBuild.h"

namespace game {

treasurePrefab* treasurePrefab::create(engine::GameObject* parent) {
    engine::World::BuildScope scope;
    auto* obj = viewBuild::node(parent, "treasure", size, size);
    obj->addComponent<engine::Image>();
    return obj->addComponent<treasurePrefab>();
}

void treasurePrefab::show(const treasureInformation& treasureInfo) {
    tInformation = treasureInfo;
    if (auto* img = getComponent<engine::Image>()) img->setSprite(tInformation.image.str());
}

void treasurePrefab::hideTips() {
    // The icon itself is passed as the control the tip belongs to; a scene without a tooltip shows
    // nothing.
    if (auto* tips = tipsUI::get())
        tips->showTips("<b>" + tInformation.name.str() + "</b>\n" + tInformation.des.str(), gameObject(), 3.f);
}

}  // namespace game
