#include "game/battle/monsterIconPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/actionControl.h"
#include "game/battle/bossIconUI.h"
#include "game/battle/buffControl.h"
#include "game/battle/monsterExtraFunc.h"
#include "game/battle/monsterIconUI.h"
#include "game/battle/passiveControl.h"
#include "game/battle/timerManage.h"
#include "game/battle/triggerControl.h"

namespace game {

namespace {

engine::GameObject* child(engine::GameObject* parent, const char* name, float w, float h, float x, float y) {
    auto* obj = engine::GameObject::create(name, parent);
    obj->transform().setSize(w, h);
    obj->transform().setLocalPosition(x, y);
    return obj;
}

engine::Text* label(engine::GameObject* parent, const char* name, float x, float y) {
    auto* t = child(parent, name, 80, 40, x, y)->addComponent<engine::Text>();
    t->setFontSize(28);
    t->raycastTarget = false;
    return t;
}

}  // namespace

monsterIconUI* monsterIconPrefab::create(engine::GameObject* parent, std::shared_ptr<characterClass> character) {
    engine::World::BuildScope scope;
    auto* obj = engine::GameObject::create(character ? character->name.str() : "monster", parent);
    obj->transform().setSize(160, 200);

    auto* picture = child(obj, "icon", 160, 200, 0, 0)->addComponent<engine::Image>();
    if (character) picture->setSprite(character->image.str());
    auto* frame = child(obj, "currentTargetKuang", 180, 220, 0, 0);
    auto* frameImage = frame->addComponent<engine::Image>();
    frameImage->raycastTarget = false;
    frameImage->color = engine::Color::rgb(0xFFD24A, 0.9f);
    frame->setSiblingIndex(0);  // a glow behind the picture, not a sheet over it
    frame->setActive(false);
    auto* buffParticle = child(obj, "buffParticle", 160, 200, 0, 0);
    auto* buffRow = child(obj, "buffContent", 160, 48, 0, -124);
    auto* passiveRow = child(obj, "passiveContent", 160, 48, 0, 124);

    auto* icon = obj->addComponent<monsterIconUI>();
    if (character) icon->character = std::move(character);
    icon->icon = picture->ref<engine::Image>();
    auto* ac = obj->addComponent<actionControl>();
    auto* buffs = obj->addComponent<buffControl>();
    auto* passives = obj->addComponent<passiveControl>();
    auto* trigger = obj->addComponent<triggerControl>();
    auto* timers = obj->addComponent<timerManage>();
    auto* tips = obj->addComponent<monsterExtraFunc>();

    ac->trigger = trigger->ref<triggerControl>();
    buffs->buffParticle = buffParticle->ref();
    buffs->content = buffRow->ref();
    passives->monster = icon->handle();
    passives->TM = timers->ref<timerManage>();
    passives->AC = ac->ref<actionControl>();
    passives->content = passiveRow->ref();
    tips->currentTargetKuang = frame->ref();
    return icon;
}

bossIconUI* monsterIconPrefab::createLeader(engine::GameObject* parent, std::shared_ptr<characterClass> character) {
    engine::World::BuildScope scope;
    monsterIconUI* icon = create(parent, std::move(character));
    engine::GameObject* obj = icon->gameObject();
    auto* panel = obj->addComponent<bossIconUI>();
    panel->monster = icon->handle();
    panel->mp = label(obj, "mp", -60, -150)->ref<engine::Text>();
    panel->turnMP = label(obj, "turnMP", 40, -150)->ref<engine::Text>();
    panel->content = child(obj, "leaderPassiveContent", 320, 48, 0, 160)->ref();
    return panel;
}

}  // namespace game
