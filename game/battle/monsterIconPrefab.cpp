#include "game/battle/monsterIconPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/battle/actionControl.h"
#include "game/battle/bossIconUI.h"
#include "game/battle/buffControl.h"
#include "game/battle/monsterExtraFunc.h"
#include "game/battle/monsterIconUI.h"
#include "game/battle/passiveControl.h"
#include "game/battle/timerManage.h"
#include "game/battle/triggerControl.h"
#include "game/views/tipsEntryPrefab.h"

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

constexpr uint32_t energyGem = 0x2A6FD6;  // the cost gem of the cards

engine::Image* badge(engine::GameObject* parent, const char* name, float x, float y, uint32_t colour) {
    auto* img = child(parent, name, 44, 44, x, y)->addComponent<engine::Image>();
    img->color = engine::Color::rgb(colour);
    img->raycastTarget = false;
    return img;
}

engine::GameObject* mark(engine::GameObject* parent, const char* name, const char* word, float x, float y, uint32_t colour) {
    auto* img = badge(parent, name, x, y, colour);
    auto* t = label(img->gameObject(), "Text", 0, 0);
    t->gameObject()->transform().setSize(44, 44);
    t->setFontSize(22);
    t->setText(word);
    img->gameObject()->setActive(false);
    return img->gameObject();
}

// Numbers, bars and feature marks of the character display.
void buildDisplay(engine::GameObject* obj, monsterIconUI* icon) {
    auto number = [&](const char* bgName, const char* name, float x, float y, uint32_t colour) {
        auto* bg = badge(obj, bgName, x, y, colour);
        auto* t = label(bg->gameObject(), name, 0, 0);
        t->gameObject()->transform().setSize(60, 44);
        // A thin rim: a hurt character's red number must still read on the red badge.
        t->setOutline(2.f);
        return t;
    };
    icon->atk = number("atkBG", "atk", -62, -78, 0x6B4510)->ref<engine::Text>();
    icon->hp = number("hpBG", "hp", 62, -78, 0x6B1218)->ref<engine::Text>();
    // Over the picture itself: rimmed like the badges' numbers.
    auto* times = label(obj, "atkTimes", -62, -44);
    times->setFontSize(20);
    times->setBold(true);
    times->setOutline(2.f);
    icon->atkTimes = times->ref<engine::Text>();
    auto* regen = label(obj, "turnHP", 62, -44);
    regen->setFontSize(20);
    regen->setBold(true);
    regen->setOutline(2.f);
    regen->color = engine::Color::rgb(0x9BFF9B);
    icon->turnHP = regen->ref<engine::Text>();
    icon->shield = number("shieldBG", "shield", 62, 72, 0x7F8C8D)->ref<engine::Text>();
    icon->thorny = number("thornyBG", "thorny", -62, 72, 0x7D3C98)->ref<engine::Text>();

    auto bar = [&](const char* name, float y, uint32_t colour) {
        auto* track = child(obj, name, 150, 10, 0, y);
        auto* trackImage = track->addComponent<engine::Image>();
        trackImage->color = engine::Color::rgb(0x202020, 0.8f);
        trackImage->raycastTarget = false;
        auto* fill = child(track, "fill", 150, 10, 0, 0)->addComponent<engine::Image>();
        fill->color = engine::Color::rgb(colour);
        fill->raycastTarget = false;
        auto* slider = track->addComponent<engine::Slider>();
        slider->setFillRect(fill->gameObject());
        slider->interactable = false;
        return slider;
    };
    icon->hpSlider = bar("hpSlider", -104, 0xD03030)->ref<engine::Slider>();
    icon->barSlider = bar("barSlider", -114, 0x3070D0)->ref<engine::Slider>();

    icon->swipe = mark(obj, "swipe", "扫", -62, 0, 0xB8860B)->ref();
    icon->crush = mark(obj, "crush", "碾", -62, 34, 0x8B4513)->ref();
    icon->reborn = mark(obj, "reborn", "生", 62, 0, 0x2E8B57)->ref();
    icon->preparing = mark(obj, "preparing", "Zz", 0, 60, 0x34495E)->ref();
}

// Passive icons side by side, centred, rather than all on one spot.
void row(engine::GameObject* obj) {
    auto* line = obj->addComponent<engine::HorizontalLayoutGroup>();
    line->spacing = 4.f;
    line->childAlignment = engine::ChildAlignment::middleCenter;
}

constexpr float tipsWidth = 180.f;  // the description column; the keyword column is an entry wide

// One description line of the tips: a dark box around a wrapped text.
engine::GameObject* descriptionEntry(engine::GameObject* column) {
    engine::World::BuildScope scope;
    auto* entry = child(column, "monsterTipsEntry", tipsWidth, 40, 0, 0);
    entry->transform().setPivot({0, 1});
    auto* bg = entry->addComponent<engine::Image>();
    bg->color = engine::Color::rgb(0x1A1A22, 0.92f);
    bg->raycastTarget = false;
    auto* text = label(entry, "Text", 8, -8);
    text->gameObject()->transform().setPivot({0, 1});
    text->gameObject()->transform().setSize(tipsWidth - 16, 24);
    text->setFontSize(20);
    text->setAlignment(engine::TextAlign::upperLeft);
    text->setWrap(true);
    return entry;
}

engine::GameObject* column(engine::GameObject* parent, const char* name, float w, float x, float y) {
    auto* col = child(parent, name, w, 0, x, y);
    col->transform().setPivot({0, 1});
    auto* layout = col->addComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 4.f;
    layout->fitHeight = true;
    col->addComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    return col;
}

// The tips beside the character: the name label above it, the description column (its first
// line the numbers) to its right and the keyword column beyond that.
void buildTips(engine::GameObject* obj, monsterExtraFunc* tips) {
    auto* nameLabel = child(obj, "name", 240, 44, 0, 150);
    auto* backing = nameLabel->addComponent<engine::Image>();
    backing->color = engine::Color::rgb(0x1A1A22, 0.85f);
    backing->raycastTarget = false;
    auto* nameText = label(nameLabel, "Text", 0, 0);
    nameText->gameObject()->transform().setSize(232, 44);
    nameText->setFontSize(28);
    nameText->setBold(true);
    nameText->color = engine::Color::rgb(0xFFE9A8);
    tips->name = nameLabel->ref();

    auto* des = column(obj, "bpdList", tipsWidth, 90, 100);
    auto* numbers = child(des, "attrLine", tipsWidth, 44, 0, 0);
    numbers->transform().setPivot({0, 1});
    auto* numbersBg = numbers->addComponent<engine::Image>();
    numbersBg->color = engine::Color::rgb(0x1A1A22, 0.92f);
    numbersBg->raycastTarget = false;
    auto* attr = label(numbers, "attrDes", 8, -4);
    attr->gameObject()->transform().setPivot({0, 1});
    attr->gameObject()->transform().setSize(tipsWidth - 16, 36);
    attr->setAlignment(engine::TextAlign::middleLeft);
    attr->setWrap(false);
    attr->setSprites({"attr/攻击", "attr/生命"});
    tips->attrDes = attr->ref<engine::Text>();
    tips->bpdList = des->ref();
    tips->keywordTipsList = column(obj, "keywordTipsList", tipsEntryPrefab::width, 90 + tipsWidth + 5, 100)->ref();
    tips->mbpdPrefab = descriptionEntry;
    tips->ktPrefab = tipsEntryPrefab::create;

    auto* glow = child(obj, "kuangEffect", 260, 300, 0, 0);
    auto* glowImage = glow->addComponent<engine::Image>();
    glowImage->setSprite("ui/选中高亮");
    glowImage->color = engine::Color::rgb(0xFFE066, 0.95f);
    glowImage->raycastTarget = false;
    glow->setSiblingIndex(0);  // behind the picture
    glow->setActive(false);
    tips->kuangEffect = glow->ref();
    tips->enemyTarget = "ui/敌方目标框";
    tips->friendTarget = "ui/友方目标框";
}

}  // namespace

monsterIconUI* monsterIconPrefab::create(engine::GameObject* parent, std::shared_ptr<characterClass> character) {
    engine::World::BuildScope scope;
    auto* obj = engine::GameObject::create(character ? character->name.str() : "monster", parent);
    obj->transform().setSize(160, 200);

    auto* picture = child(obj, "icon", 160, 200, 0, 0)->addComponent<engine::Image>();
    if (character) picture->setSprite(character->image.str());
    // A halo round the picture; its picture and colour follow the side (monsterIconUI::setInfo).
    auto* frame = child(obj, "currentTargetKuang", 240, 280, 0, 0);
    auto* frameImage = frame->addComponent<engine::Image>();
    frameImage->raycastTarget = false;
    frame->setSiblingIndex(0);  // a glow behind the picture, not a sheet over it
    frame->setActive(false);
    auto* buffParticle = child(obj, "buffParticle", 160, 200, 0, 0);
    // Buffs stand in a column along the picture's right edge, top down: below the bars there is
    // no room (the hand lies under the player's row, the energy under a leader).
    auto* buffRow = child(obj, "buffContent", 48, 200, 108, 100);
    buffRow->transform().setPivot({0.5f, 1.f});
    auto* buffStack = buffRow->addComponent<engine::VerticalLayoutGroup>();
    buffStack->spacing = 2.f;
    buffStack->childAlignment = engine::ChildAlignment::upperCenter;
    auto* passiveRow = child(obj, "passiveContent", 160, 48, 0, 124);
    row(passiveRow);

    auto* icon = obj->addComponent<monsterIconUI>();
    if (character) icon->character = std::move(character);
    icon->icon = picture->ref<engine::Image>();
    buildDisplay(obj, icon);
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
    buildTips(obj, tips);
    // Everything above was laid out round the picture's centre; the object stands on its feet.
    obj->transform().setPivot({0.5f, 0.f});
    for (const auto& part : obj->children()) {
        engine::Vec3 at = part->transform().localPosition();
        part->transform().setLocalPosition(at.x, at.y + feet);
    }
    return icon;
}

bossIconUI* monsterIconPrefab::createLeader(engine::GameObject* parent, std::shared_ptr<characterClass> character) {
    engine::World::BuildScope scope;
    monsterIconUI* icon = create(parent, std::move(character));
    engine::GameObject* obj = icon->gameObject();
    auto* panel = obj->addComponent<bossIconUI>();
    panel->monster = icon->handle();
    // Energy on the cards' cost gem, with its word under it, so the two read as one currency.
    badge(obj, "mpBG", -60, feet - 150, energyGem)->gameObject()->transform().setSize(56, 56);
    auto* energy = label(obj, "mp", -60, feet - 150);
    energy->setFontSize(32);
    energy->setBold(true);
    panel->mp = energy->ref<engine::Text>();
    auto* perTurn = label(obj, "turnMP", 10, feet - 150);
    perTurn->setFontSize(24);
    perTurn->color = engine::Color::rgb(0x9CC2FF);
    panel->turnMP = perTurn->ref<engine::Text>();
    auto* word = label(obj, "mpTitle", -60, feet - 194);
    word->gameObject()->transform().setSize(80, 28);
    word->setFontSize(20);
    word->setText("能量");
    word->color = engine::Color::rgb(0x9CC2FF);
    // The leader's passives: rows that grow upward from over the character's own passive row,
    // never wider than the room beside the leader (the hero stands near the left edge, the boss
    // beside its next card).
    auto* leaderRow = child(obj, "leaderPassiveContent", 308, 48, 0, feet + 152);
    leaderRow->transform().setPivot({0.5f, 0.f});
    auto* grid = leaderRow->addComponent<engine::GridLayoutGroup>();
    const bool hero = icon->character && icon->character->playerTeam;
    grid->columnCount = hero ? 6 : 4;
    grid->cellSize = {48.f, 48.f};
    grid->spacing = {4.f, 4.f};
    grid->centreShortRows = true;
    leaderRow->transform().setSize(grid->columnCount * 52.f - 4.f, 48);
    panel->content = leaderRow->ref();
    return panel;
}

}  // namespace game
