#include "game/views/enchantmentPrefab.h"

#include "game/adventure/chooseAward.h"
#include "game/adventure/enchantmentControl.h"
#include "game/adventure/levelSceneControl.h"
#include "game/adventure/stepSeams.h"
#include "game/data/player.h"
#include "game/views/itemPick.h"
#include "game/views/showKeywordTips.h"
#include "game/views/viewBuild.h"

namespace game {

enchantmentPrefab* enchantmentPrefab::create(engine::GameObject* parent) {
    auto parts = selectionModes::buildItemView(parent, "enchantmentPrefab");
    auto* view = parts.root->addComponent<enchantmentPrefab>();
    view->icon = parts.icon;
    view->name = parts.name;
    view->des = parts.des;
    view->kuang = parts.kuang;
    view->useBtn = parts.useBtn;
    selectionModes::wire(parts, view);
    return view;
}

void enchantmentPrefab::awake() { selectionModes::mark(kuang, useBtn, false); }

void enchantmentPrefab::show(const enchantmentInformation& einfo, cardSelectType t) {
    eInfo = einfo;
    type = t;
    if (auto* i = icon.get()) i->setSprite(eInfo.image);
    viewBuild::setText(name, eInfo.name);
    size_t q = eInfo.quality == "稀有" ? 1 : (eInfo.quality == "传说" ? 2 : 0);
    if (auto* n = name.get())
        if (auto* bg = n->gameObject()->parent() ? n->gameObject()->parent()->getComponent<engine::Image>() : nullptr)
            if (q < qualityBG.size()) bg->setSprite(qualityBG[q]);
    auto* tips = getComponent<showKeywordTips>();
    viewBuild::setText(des, tips ? tips->showDes(eInfo.des) : eInfo.des.str());
}

void enchantmentPrefab::click() {
    if (type == cardSelectType::none) return;
    engine::Ref<enchantmentPrefab>* slot = nullptr;
    if (type == cardSelectType::enchantment) {
        if (auto screen = enchantmentControl::instance) slot = &screen->selectedEnchantment;
    } else if (type == cardSelectType::award) {
        if (auto screen = chooseAward::instance) slot = &screen->selectedEnchantment;
    }
    pickInto(slot, *this, selectionModes::item::stone);
}

void enchantmentPrefab::confirm() {
    if (type == cardSelectType::enchantment) {
        stepSeams::callOpenCardEnchantmentPanel(0);
    } else if (type == cardSelectType::award) {
        if (!levelSceneControl::stepOpen()) return;
        // Into the bag, with the red dot on the bag button.
        if (auto screen = enchantmentControl::instance) screen->stoneToBag(eInfo);
        else player::enchantmentList.push_back(eInfo);
        if (auto level = levelSceneControl::instance) level->nextLevel();
    }
    if (auto* tips = getComponent<showKeywordTips>()) tips->hideKeywordTips();
}

}  // namespace game
