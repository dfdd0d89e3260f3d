#include "game/views/ppShowPrefab.h"

#include "game/account/TAEventControl.h"
#include "game/adventure/chooseAward.h"
#include "game/adventure/heroHead.h"
#include "game/adventure/levelSceneControl.h"
#include "game/data/player.h"
#include "game/views/itemPick.h"
#include "game/views/showKeywordTips.h"
#include "game/views/viewBuild.h"

namespace game {

namespace {

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
    return s;
}

}  // namespace

ppShowPrefab* ppShowPrefab::create(engine::GameObject* parent) {
    auto parts = selectionModes::buildItemView(parent, "ppShowPrefab");
    auto* view = parts.root->addComponent<ppShowPrefab>();
    view->icon = parts.icon;
    view->name = parts.name;
    view->des = parts.des;
    view->kuang = parts.kuang;
    view->useBtn = parts.useBtn;
    selectionModes::wire(parts, view);
    return view;
}

void ppShowPrefab::awake() { selectionModes::mark(kuang, useBtn, false); }

void ppShowPrefab::show(const professionPassiveInformation& pp, cardSelectType t) {
    ppInfo = pp;
    type = t;
    if (auto* i = icon.get()) i->setSprite(ppInfo.image);
    std::string title = ppInfo.build.str();
    if (ppInfo.level <= 3) title += std::to_string(ppInfo.level) + "级";
    viewBuild::setText(name, title);
    auto* tips = getComponent<showKeywordTips>();
    std::string text = tips ? tips->showDes(ppInfo.des) : ppInfo.des.str();
    text = replaceAll(replaceAll(text, "【", "<color=#0B610B>"), "】", "</color>");
    viewBuild::setText(des, text);
}

void ppShowPrefab::click() {
    if (type == cardSelectType::none) return;
    engine::Ref<ppShowPrefab>* slot = nullptr;
    if (type == cardSelectType::award)
        if (auto screen = chooseAward::instance) slot = &screen->selectedPP;
    pickInto(slot, *this, selectionModes::item::build);
}

void ppShowPrefab::confirm() {
    if (type == cardSelectType::award) {
        // A build already at its top level is not taken; its tips stay open.
        if (ppInfo.level == 4) return;
        if (!levelSceneControl::stepOpen()) return;
        player::professionPassiveList.push_back(ppInfo);
        player::playerOutBattleAcion(ppInfo.actionType, ppInfo.param1, ppInfo.param2);
        if (auto head = heroHead::instance) head->show();
        if (auto level = levelSceneControl::instance) level->nextLevel();
        TAEventControl::chooseProfessionBuild(ppInfo.build, ppInfo.level);
        musicControl::voice("其他-获得奖励2");
    }
    if (auto* tips = getComponent<showKeywordTips>()) tips->hideKeywordTips();
}

}  // namespace game
