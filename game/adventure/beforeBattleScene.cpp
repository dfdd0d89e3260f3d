/*
 * Builds the whole before-run screen in code and wires its widgets to four components that sit on
 * one node. buildScene creates those components first, because the panel builders store references
 * in them and bind buttons to their methods. Creation order is also the drawing order: intro
 * figures lie under the hero panel, that under the profession panel, and the streak, back button
 * and black overlay come above. What is hidden here is shown later by the components.
 */
#include "game/adventure/beforeBattleScene.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "game/adventure/beforeBattleControl.h"
#include "game/adventure/difficultyChoice.h"
#include "game/adventure/heroChoice.h"
#include "game/adventure/professionChoice.h"
#include "game/meta/screenBuild.h"
#include "game/views/heroShowPrefab.h"
#include "game/views/tipsUI.h"
#include "game/views/uiStyle.h"
#include "game/views/unlockPrefab.h"
#include "game/views/viewBuild.h"
#include "game/views/musicControl.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using screenBuild::button;
using screenBuild::call;
using screenBuild::gold;
using viewBuild::image;
using viewBuild::label;
using viewBuild::node;

// The landscape the hero sets out into, dark enough for the tiles over it. The screen and its two
// panels all show it: centred and as wide as the screen, each crop lands on the same pixels, so the
// panels hide what is below them without a seam.
void choiceGround(GameObject* obj) {
    // The object must already carry an Image, since the result is used unchecked.
    auto* img = obj->getComponent<engine::Image>();
    uiStyle::dressBackground(img, uiStyle::choiceBackground);
    // Set after the dressing, so this tint is the one that stays.
    img->color = Color::rgb(0x3E3E4A);
}

void buildHeroPanel(GameObject* canvas, beforeBattleControl* control, heroChoice* heroes) {
    auto* panel = screenBuild::panel(canvas, "heroChoicePanel", 1920, 960, 0, 0, Color::rgb(0x1B2433));
    // The intro moves this same object off the screen, with everything built into it.
    control->heroChoicePanel = panel->ref();
    choiceGround(panel);
    label(panel, "title", 800, 80, 0, 440, 56, gold)->setText("选择勇者");
    heroes->content = screenBuild::row(panel, "content", 1700, 520, 0, 60, 60, true)->ref();
    // heroChoice gets functions instead of finished tiles, so it can make as many as it needs
    // under the parent it passes in.
    heroes->heroPrefab = [](GameObject* parent) { return heroShowPrefab::create(parent); };
    // The tile gets the hero's own unlock condition together with the locked flag, so one template
    // serves both states.
    heroes->unlockPrefab = [](GameObject* parent, bool locked, const heroInformation& h) {
        auto* tile = unlockPrefab::create(parent);
        tile->show(locked, h.unlockType, h.unlockParam);
        return tile->gameObject();
    };
    auto* unlockText = label(panel, "unlockText", 900, 60, 0, -330, 36, Color::rgb(0xFF8C6B));
    heroes->unlockText = unlockText->ref<engine::Text>();
    unlockText->gameObject()->setActive(false);
    // The handler belongs to beforeBattleControl, while the button's object is stored in
    // heroChoice: one reacts to the click, the other holds the reference to the button.
    heroes->confirmBtn = button(panel, "chooseProfessionDifficulty", 320, 100, 0, -420, "确定",
                                call(control->ref<beforeBattleControl>(), &beforeBattleControl::chooseProfessionDifficulty))
                             ->gameObject()
                             ->ref();
}

GameObject* professionIcon(GameObject* parent, professionChoice* choice, int i) {
    // Four icons to a row, 170 apart across and 200 down. Icon 5 has column 1 and row 1, so x =
    // -780 + 170 = -610 and y = 300 - 200 = 100. The row relies on integer division, so i / 4 must
    // be taken before the cast.
    float x = -780.f + static_cast<float>(i % 4) * 170.f;
    float y = 300.f - static_cast<float>(i / 4) * 200.f;
    char name[16];
    std::snprintf(name, sizeof name, "profession%d", i);
    auto* icon = node(parent, name, 140, 140, x, y);
    icon->addComponent<engine::Image>()->color = Color::white();
    // The listener holds a Ref and tests it, so a click after the component is gone does nothing.
    auto c = choice->ref<professionChoice>();
    auto* btn = icon->addComponent<engine::Button>();
    btn->onClick.addListener([c, i] {
        if (c) c->chooseProfession(i);
    });
    uiStyle::dressSelection(image(icon, "kuang", 160, 160, 0, 0, ""), Color::rgb(0xFFD24A));
    // Locked: the icon is dimmed and a small lock sits in its corner, so both stay readable.
    auto* lock = image(icon, "lock", 140, 140, 0, 0, "");
    uiStyle::dressPanel(lock, Color::rgb(0x0E1018, 0.7f));
    auto* badge = image(lock->gameObject(), "badge", 56, 56, 48, -48, "");
    uiStyle::dressPanel(badge, uiStyle::ink);
    image(badge->gameObject(), "icon", 40, 40, 0, 0, "ui/锁", uiStyle::parchment);
    auto* n = node(icon, "name", 160, 40, 0, -95);
    label(n, "Text", 160, 40, 0, 0, 28);
    return icon;
}

void buildNextPanel(GameObject* canvas, beforeBattleControl* control, professionChoice* professions,
                    difficultyChoice* difficulty) {
    // Covers the hero panel instead of replacing it: the hero panel stays active beneath. When
    // playIntro hides this one, the hero panel is in view again and can slide away.
    auto* panel = screenBuild::panel(canvas, "nextPanel", 1920, 1080, 0, 0, Color::rgb(0x1F2A3C));
    control->nextPanel = panel->ref();
    choiceGround(panel);
    label(panel, "title", 800, 80, -440, 440, 56, gold)->setText("选择职业");
    for (int i = 0; i < static_cast<int>(professionChoice::iconCount); ++i)
        professions->iconArray[static_cast<size_t>(i)] = professionIcon(panel, professions, i)->ref();

    // The chosen profession sits on a panel like the difficulty's, level with it.
    screenBuild::panel(panel, "professionCard", 760, 300, -480, -100, Color::rgb(0x2A3448));
    // Children are placed relative to this node. The name at 250 lands at -720 + 250 = -470 on the
    // panel; at 300 wide it starts at -620, just right of the picture's edge at -640.
    auto* info = node(panel, "professionInfo", 160, 160, -720, -45);
    info->addComponent<engine::Image>();
    label(node(info, "name", 300, 50, 250, 40), "Text", 300, 50, 0, 0, 36, gold);
    // The level number with its caption, as the history and the settlement show it.
    auto* level = node(info, "level", 300, 40, 250, -10);
    label(level, "caption", 80, 40, -30, 0, 24, Color::rgb(0xBBBBBB))->setText("等级");
    label(level, "Text", 80, 40, 30, 0, 28);
    auto* exp = screenBuild::bar(info, "expBarBG", 300, 28, 250, -60);
    label(exp->gameObject(), "Text", 300, 28, 0, 0, 20);
    professions->professionInfo = info->ref();
    // A child of the panel and not of professionInfo, so its position is in panel coordinates and
    // moving professionInfo leaves it behind.
    auto* pdes = label(panel, "professionDes", 700, 80, -480, -200, 24);
    pdes->setAlignment(engine::TextAlign::upperLeft);
    professions->professionDes = pdes->ref<engine::Text>();

    auto* diffBox = screenBuild::panel(panel, "difficultyPanel", 760, 620, 480, 60, Color::rgb(0x2A3448));
    label(diffBox, "title", 400, 60, 0, 260, 36, gold)->setText("选择难度");
    auto* dif = label(diffBox, "difText", 400, 70, 0, 170, 44);
    dif->setBold(true);
    difficulty->difText = dif->ref<engine::Text>();
    auto d = difficulty->ref<difficultyChoice>();
    difficulty->left = button(diffBox, "clickLeft", 90, 90, -300, 170, "<", call(d, &difficultyChoice::clickLeft))
                           ->gameObject()
                           ->ref();
    difficulty->right = button(diffBox, "clickRight", 90, 90, 300, 170, ">", call(d, &difficultyChoice::clickRight))
                            ->gameObject()
                            ->ref();
    auto* ddes = label(diffBox, "des", 680, 200, 0, 20, 24);
    difficulty->des = ddes->ref<engine::Text>();
    auto* notice = screenBuild::panel(diffBox, "unlockNew", 680, 140, 0, -200, Color::rgb(0x3A4A30));
    difficulty->unlockNewText = label(notice, "unlockNewText", 660, 130, 0, 0, 28, Color::rgb(0xB8F08A))->ref<engine::Text>();

    // Visible only when two conditions hold: this panel is open, and beforeBattleControl's update
    // has found a hero and a profession chosen.
    control->confirmButton = button(panel, "startGame", 360, 110, 480, -390, "开始冒险",
                                    call(control->ref<beforeBattleControl>(), &beforeBattleControl::startGame))
                                 ->gameObject()
                                 ->ref();
    // Stays hidden until chooseProfessionDifficulty opens it.
    panel->setActive(false);
}

void buildIntro(GameObject* canvas, beforeBattleControl* control) {
    // The villagers stand back from the road, so the hero walks past in front of them.
    auto* crowd = node(canvas, "villagers", 1600, 200, 0, -220);
    for (int i = 0; i < 3; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "villager%d", i);
        // Centres fall at -500, 0 and 500, so villagerSprites needs at least three entries.
        auto* v = image(crowd, name, 150, 200, -500.f + 500.f * static_cast<float>(i), 0,
                        uiStyle::villagerSprites[static_cast<size_t>(i)]);
        v->preserveAspect = true;
        // loopVillagers finds the bubble by the name "talk"; under another name it would be
        // skipped and stay still.
        auto* talk = image(v->gameObject(), "talk", 160, 70, 0, 150, uiStyle::bubbleSprite, Color::rgb(0xFFFFFF, 0.95f));
        talk->sliceBorder = 14.f;
        label(talk->gameObject(), "Text", 150, 60, 0, 0, 24, Color::black())->setText("勇者加油！");
    }
    crowd->setSiblingIndex(1);  // behind the panels until the hero panel moves away
    // The picture sits inside a figure node because playIntro moves the picture's parent. The walk
    // runs from x = -700 to 1250, which is 1950 units in 4 seconds.
    auto* figure = node(canvas, "heroFigure", 260, 260, -700, -300);
    // Built without a sprite: the intro sets the chosen hero's head just as the figure appears.
    control->hero = image(figure, "hero", 260, 260, 0, 0, "")->ref<engine::Image>();
    figure->setActive(false);
}

void buildScene() {
    musicControl::create();  // the music player; only the first copy stays
    auto* canvas = engine::Canvas::createRoot("Canvas");
    choiceGround(image(canvas, "background", engine::Canvas::kWidth, engine::Canvas::kHeight, 0, 0, "")->gameObject());
    auto* controls = node(canvas, "beforeBattleControl", 0, 0);
    auto* control = controls->addComponent<beforeBattleControl>();
    auto* heroes = controls->addComponent<heroChoice>();
    auto* professions = controls->addComponent<professionChoice>();
    auto* difficulty = controls->addComponent<difficultyChoice>();

    buildIntro(canvas, control);
    buildHeroPanel(canvas, control, heroes);
    buildNextPanel(canvas, control, professions, difficulty);

    // Made after the panels and directly on the canvas, so hiding a panel does not hide it;
    // playIntro has to switch off this label and the back button itself.
    control->winningStreak = label(canvas, "winningStreak", 400, 50, 700, 500, 28, gold)->ref<engine::Text>();
    control->backButton = button(canvas, "back", 180, 70, -840, 490, "返回",
                                 call(control->ref<beforeBattleControl>(), &beforeBattleControl::back),
                                 Color::rgb(0x555555), 30)
                              ->gameObject()
                              ->ref();
    // Starts black over everything built so far. The control's start fades it out to reveal the
    // screen, and the intro fades it back in before the level loads.
    auto* fade = image(canvas, "fadeInOut", engine::Canvas::kWidth, engine::Canvas::kHeight, 0, 0, "", Color::black());
    control->fadeInOut = fade->ref<engine::Image>();
    tipsUI::create(canvas);
}

}  // namespace

// Only stores the builder under its name; nothing is built until that scene is loaded.
void registerBeforeBattleScene() { engine::SceneManager::registerScene("beforeBattle", buildScene); }

}  // namespace game
