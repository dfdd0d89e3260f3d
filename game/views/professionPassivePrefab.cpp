/*
 * Builds a passive's icon and fills it in two steps: create() makes the picture and an empty
 * caption, and show() puts a passive into them. The passive stays stored in the component, because
 * the tooltip needs its description later, when the pointer leaves.
 */
#include "game/views/professionPassivePrefab.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/views/tipsUI.h"
#include "game/views/viewBuild.h"

namespace game {

professionPassivePrefab* professionPassivePrefab::create(engine::GameObject* parent) {
    engine::World::BuildScope scope;
    auto* obj = viewBuild::node(parent, "professionPassive", size, size);
    obj->addComponent<engine::Image>();
    // With size 80 the caption's y is -40 - 16 = -56, which puts it under the picture.
    auto* text = viewBuild::label(obj, "Text", 160, 30, 0, -size / 2 - 16, 20);
    text->setWrap(false);
    return obj->addComponent<professionPassivePrefab>();
}

void professionPassivePrefab::show(const professionPassiveInformation& pp) {
    ppInformation = pp;
    if (auto* img = getComponent<engine::Image>()) img->setSprite(ppInformation.image.str());
    if (auto* child = gameObject()->findChild("Text"))
        if (auto* text = child->getComponent<engine::Text>())
            text->setText(ppInformation.build.str() + std::to_string(ppInformation.level) + "级");
}

void professionPassivePrefab::hideTips() {
    // At 3 s tipsUI treats this as a short tip (10 s or less) and stands it 50 units from the
    // icon.
    if (auto* tips = tipsUI::get()) tips->showTips(ppInformation.des.str(), gameObject(), 3.f);
}

}  // namespace game
