#include "game/views/treasureShowPrefab.h"

#include "game/adventure/chooseAward.h"
#include "game/adventure/heroHead.h"
#include "game/adventure/levelSceneControl.h"
#include "game/data/player.h"
#include "game/data/textHelper.h"
#include "game/data/unlockProgress.h"
#include "game/views/itemPick.h"
#include "game/views/showKeywordTips.h"
#include "game/views/viewBuild.h"

namespace game {

treasureShowPrefab* treasureShowPrefab::create(engine::GameObject* parent) {
    auto parts = selectionModes::buildItemView(parent, "treasureShowPrefab");
    auto* view = parts.root->addComponent<treasureShowPrefab>();
    view->icon = parts.icon;
    view->name = parts.name;
    view->des = parts.des;
    view->kuang = parts.kuang;
    view->useBtn = parts.useBtn;
    selectionModes::wire(parts, view);
    return view;
}

void treasureShowPrefab::awake() { selectionModes::mark(kuang, useBtn, false); }

void treasureShowPrefab::show(const treasureInformation& treasureInfo, cardSelectType t) {
    unlockProgress::findNew(treasureInfo.name.str(), "宝物");
    tInfo = treasureInfo;
    type = t;
    if (auto* i = icon.get()) i->setSprite(tInfo.image);
    viewBuild::setText(name, tInfo.name);
    auto* tips = getComponent<showKeywordTips>();
    viewBuild::setText(des, tips ? tips->showDes(tInfo.des) : tInfo.des.str());
}

void treasureShowPrefab::click() {
    if (type == cardSelectType::none) return;
    engine::Ref<treasureShowPrefab>* slot = nullptr;
    if (type == cardSelectType::award)
        if (auto screen = chooseAward::instance) slot = &screen->selectedTreasure;
    pickInto(slot, *this, selectionModes::item::treasure);
}

void treasureShowPrefab::confirm() {
    if (type == cardSelectType::award) {
        if (!levelSceneControl::stepOpen()) return;
        player::treasureList.push_back(tInfo);
        for (const auto& passive : textHelper::splitList(tInfo.passiveList)) player::playerAddPassive(passive);
        player::playerOutBattleAcion(tInfo.actionType, tInfo.param1, tInfo.param2);
        if (auto head = heroHead::instance) head->show();
        if (auto level = levelSceneControl::instance) level->nextLevel();
        musicControl::voice("其他-获得奖励2");
    }
    if (auto* tips = getComponent<showKeywordTips>()) tips->hideKeywordTips();
}

}  // namespace game
