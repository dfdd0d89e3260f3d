/*
 * Builds the object tree of "levelScene" in code and hands its parts to levelSceneControl,
 * levelMap and heroHead by filling their Ref fields. buildScene fixes the order: the three
 * components come first, since the header's buttons refer to them, then the panels from the lowest
 * to the highest, as later children of the canvas are drawn over earlier ones. The panels start
 * hidden and are opened later through the stored references. Repeated items such as cards,
 * treasures and monsters are passed on as template functions that make one item under a given
 * parent. The close buttons keep a Ref to their panel and test it before use.
 */
#include "game/adventure/levelScene.h"

#include <tuple>
#include <utility>

#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollView.h"
#include "game/adventure/battleLevel.h"
#include "game/adventure/heroHead.h"
#include "game/adventure/initialMonsterPrefab.h"
#include "game/adventure/levelMap.h"
#include "game/adventure/levelSceneControl.h"
#include "game/adventure/stepPanels.h"
#include "game/adventure/stepSeams.h"
#include "game/data/levelProgress.h"
#include "game/meta/screenBuild.h"
#include "game/views/cardBeSelected.h"
#include "game/views/cardPrefab.h"
#include "game/views/musicControl.h"
#include "game/views/ppShowPrefab.h"
#include "game/views/selectionModes.h"
#include "game/views/menuPanel.h"
#include "game/views/tipsUI.h"
#include "game/views/treasurePrefab.h"
#include "game/views/uiStyle.h"
#include "game/views/viewBuild.h"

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

// With the height of 880 the step area runs from -70 + 440 = 370 down to -510. The header's lower
// edge lies at 480 - 60 = 420, and the strip between is left to the mini-map, centred on y = 385.
// These values depend on one another, so moving one means checking the rest.
constexpr float stepAreaY = -70.f;
constexpr float stepAreaH = 880.f;

// A step panel: the area under the header, faded through its group.
GameObject* stepPanel(GameObject* canvas, const char* name) {
    auto* panel = screenBuild::panel(canvas, name, 1920, stepAreaH, 0, stepAreaY, Color::rgb(0x1E2838, 0.97f));
    // levelSceneControl::setAlpha fades a step by writing this group's alpha, so one value covers
    // whatever is later built into the panel.
    panel->addComponent<engine::CanvasGroup>();
    panel->setActive(false);
    return panel;
}

// A closable panel over the whole screen with a scrolling grid; returns the grid.
GameObject* gridPanel(GameObject* canvas, const char* name, const char* title, engine::Ref<GameObject>& panelRef,
                      engine::Vec2 cell, int columns) {
    auto* panel = screenBuild::panel(canvas, name, 1920, 1080, 0, 0, Color::rgb(0x10141C, 0.96f));
    // Fills the caller's own field, as the return value is already taken by the grid: buildScene
    // gets the panel in head->deckPanel and stores the returned grid in head->content.
    panelRef = panel->ref();
    label(panel, "title", 800, 70, 0, 480, 44, gold)->setText(title);
    auto* scroll = engine::ScrollView::create("scroll", panel, {1800, 880});
    scroll->gameObject()->transform().setLocalPosition(0, -20);
    auto* grid = scroll->content();
    grid->transform().setSize(1800, 880);
    auto* layout = grid->addComponent<engine::GridLayoutGroup>();
    layout->cellSize = cell;
    layout->spacing = {20, 20};
    layout->columnCount = columns;
    layout->padding.top = 20;
    layout->padding.left = 100;
    // The callback outlives this function, so it keeps a Ref, which yields null once the panel is
    // gone, and not the raw pointer.
    auto r = panel->ref();
    button(panel, "close", 180, 70, 820, 480, "关闭", [r] {
        if (auto* p = r.get()) p->setActive(false);
    }, Color::rgb(0x555555), 30);
    panel->setActive(false);
    return grid;
}

// Fills the bar on heroHead's own object, which buildScene creates with size 0 and which gets its
// size and place here, then builds the mini-map as a separate child of the canvas. Positions count
// from the bar's centre: the portrait at x = -880 is centred 80 from the left edge at -960.
void buildHeader(GameObject* canvas, heroHead* head, levelMap* map, levelSceneControl* level) {
    auto* bar = head->gameObject();
    bar->transform().setSize(1920, 120);
    bar->transform().setLocalPosition(0, 480);
    auto* barImage = bar->addComponent<engine::Image>();
    barImage->setSprite("ui/底栏");
    barImage->color = Color::rgb(0xB8C0D0);
    image(bar, "head", 100, 100, -880, 0, "");
    // Attack over health beside the portrait, each with its caption like the gold and the deck.
    const Color caption = Color::rgb(0xBBBBBB);
    label(bar, "atkLabel", 60, 40, -795, 20, 22, caption)->setText("攻击");
    head->atkBelowHead = label(bar, "atkBelowHead", 80, 50, -730, 20, 36, Color::rgb(0xFFB14A))->ref<engine::Text>();
    head->atkTimesBelowHead = label(bar, "atkTimesBelowHead", 50, 40, -680, 20, 24)->ref<engine::Text>();
    label(bar, "hpLabel", 60, 40, -795, -25, 22, caption)->setText("生命");
    head->hpBelowHead = label(bar, "hpBelowHead", 90, 50, -730, -25, 36, Color::rgb(0xFFFFFF))->ref<engine::Text>();
    label(bar, "goldLabel", 80, 40, -610, 20, 24, gold)->setText("金币");
    head->gold = label(bar, "gold", 110, 50, -610, -20, 36, gold)->ref<engine::Text>();
    label(bar, "cardNumLabel", 80, 40, -490, 20, 24)->setText("牌组");
    head->cardNum = label(bar, "cardNum", 110, 50, -490, -20, 36)->ref<engine::Text>();
    // Wide enough for seven treasures (a run's most) in one row, between the deck count and 信息.
    head->treasureList = screenBuild::row(bar, "treasureList", 610, 90, -100, 0, 6)->ref();
    head->treasurePrefab = [](GameObject* parent) { return treasurePrefab::create(parent)->gameObject(); };
    auto h = head->ref<heroHead>();
    // The header's buttons: one width, one pitch, the last (the menu, added with it) clear of the
    // screen's right edge.
    button(bar, "openPlayerInfo", 130, 70, 285, 0, "信息", call(h, &heroHead::openPlayerInfo), Color::rgb(0x3A5A7A), 30);
    button(bar, "openDeckPanel", 130, 70, 430, 0, "牌组", call(h, &heroHead::openDeckPanel), Color::rgb(0x3A5A7A), 30);
    button(bar, "showLevelMap", 130, 70, 575, 0, "地图", call(map->ref<levelMap>(), &levelMap::showLevelMap),
           Color::rgb(0x3A5A7A), 30);
    // Kept as an object and not as a button, because levelSceneControl::start shows or hides it as
    // a whole by the difficulty. buildScene also passes it to buildEnchantingPanels, so the header
    // has to be built before that call.
    level->enchantment = button(bar, "enchantment", 130, 70, 720, 0, "附魔石", [] { stepSeams::callOpenEnchantmentPanel(); },
                                Color::rgb(0x5A4A8A), 30)
                             ->gameObject()
                             ->ref();

    // The strip has a bar in its lower part and the heads above it. Both are 1400 wide and centred
    // alike, so a head's x is also its place along the bar.
    auto* mini = node(canvas, "miniMap", 1400, 60, 0, 385);
    map->progressBar = screenBuild::bar(mini, "progressBar", 1400, 14, 0, -20)->ref<engine::Slider>();
    auto* heads = node(mini, "bossLevel", 1400, 50, 0, 15);
    map->bossLevel = heads->ref();
    size_t bosses = levelProgress::bossList.size();
    for (size_t i = 0; i < bosses; ++i) {
        // Divides the bar into one part more than there are bosses, which keeps the heads off both
        // ends. Four bosses give parts of 1400 / 5 = 280 and so x = -420, -140, 140 and 420. An
        // empty boss list leaves the strip without heads.
        float x = -700.f + 1400.f * static_cast<float>(i + 1) / static_cast<float>(bosses + 1);
        auto* slot = image(heads, ("boss" + std::to_string(i)).c_str(), 46, 46, x, 0, "");
        // Has to be the slot's first child, the place levelMap.h names for the defeated mark. It
        // has the head's size and lies on it as a cover of 60 percent black.
        image(slot->gameObject(), "defeated", 46, 46, 0, 0, "", Color::rgb(0x000000, 0.6f));
    }
}

// Builds the details dialog once, with its value texts left for heroHead, which keeps a reference
// to each. The upper half holds the portrait, the professions and a table of ten values; the lower
// half is one box shared by the builds and two notices.
void buildPlayerInfo(GameObject* canvas, heroHead* head) {
    auto* panel = screenBuild::dialog(canvas, "playerInfo", 1400, 900, 0, -60);
    head->playerInfo = panel->ref();
    head->head = image(panel, "head", 180, 180, -560, 300, "")->ref<engine::Image>();
    head->heroName = label(panel, "heroName", 300, 60, -300, 350, 44, gold)->ref<engine::Text>();
    auto* hdes = label(panel, "heroDes", 600, 100, -160, 260, 24);
    hdes->setAlignment(engine::TextAlign::upperLeft);
    head->heroDes = hdes->ref<engine::Text>();
    // The two professions side by side, each a picture and its name.
    auto profession = [&](const char* icon, const char* name, float x) {
        auto* img = image(panel, icon, 100, 100, x, 310, "");
        auto* text = label(panel, name, 120, 50, x + 120, 310, 36, gold);
        text->setAlignment(engine::TextAlign::middleLeft);
        return std::pair{img->ref<engine::Image>(), text->ref<engine::Text>()};
    };
    // std::tie binds the two fields as references, so the returned pair is assigned straight into
    // heroHead. The name's box starts at x + 120 - 60 = x + 60, which is 10 right of the picture's
    // edge at x + 50.
    std::tie(head->pIcon, head->professionName) = profession("pIcon", "professionName", 210);
    std::tie(head->pIcon2, head->professionName2) = profession("pIcon2", "professionName2", 450);
    // Picture and name are both direct children of the dialog, with no parent of their own, so
    // each has to be switched by itself.
    head->pIcon2->gameObject()->setActive(false);
    head->professionName2->gameObject()->setActive(false);
    // `field` points at a member of heroHead, and the loop below stores the new text's reference
    // through it. A new value needs just one more row in the table, as long as the grid still has
    // room above the box.
    struct stat {
        const char* name;
        const char* caption;
        engine::Ref<engine::Text>* field;
    };
    const stat stats[] = {{"hp", "生命", &head->hp},           {"atk", "攻击", &head->atk},
                          {"mp", "初始能量", &head->mp},       {"turnMP", "回能", &head->turnMP},
                          {"startCard", "初始手牌", &head->startCard}, {"drawCard", "抽牌", &head->drawCard},
                          {"shield", "初始护甲", &head->shield}, {"turnHP", "回血", &head->turnHP},
                          {"magicATK", "法强", &head->magicATK}, {"thorny", "反伤", &head->thorny}};
    for (size_t i = 0; i < std::size(stats); ++i) {
        float x = -520.f + 260.f * static_cast<float>(i % 5);
        float y = 160.f - 70.f * static_cast<float>(i / 5);
        label(panel, (std::string(stats[i].name) + "Label").c_str(), 120, 40, x - 60, y, 24)->setText(stats[i].caption);
        *stats[i].field = label(panel, stats[i].name, 120, 40, x + 60, y, 28, gold)->ref<engine::Text>();
    }
    // The builds' box holds one row of the enlarged build views; more rows scroll inside it.
    constexpr float boxW = 1340, boxH = 480, boxY = -190;
    // The background and the scroll view are siblings with the same rectangle, and the scroll view
    // is added later, so the builds are drawn over the background. The notice is a child of the
    // background and disappears with it.
    auto* bg = screenBuild::panel(panel, "ppBGList", boxW, boxH, 0, boxY, Color::rgb(0x2A3448));
    head->ppBGList = bg->ref();
    auto* none = label(bg, "noBuildNotice", 1000, 60, 0, 0, 28, Color::rgb(0xBBBBBB));
    none->setText("尚未获得职业流派");
    none->gameObject()->setActive(false);
    head->noBuildNotice = none->gameObject()->ref();
    auto* scroll = engine::ScrollView::create("ppScroll", panel, {boxW, boxH});
    scroll->gameObject()->transform().setLocalPosition(0, boxY);
    auto* list = scroll->content();
    list->setName("professionPassiveList");
    auto* grid = list->addComponent<engine::GridLayoutGroup>();
    constexpr float scale = heroHead::buildScale, gap = 20;
    const engine::Vec2 cell{selectionModes::itemWidth, selectionModes::itemHeight};
    // Cells of the views' own size, spaced for their scaled size.
    const float growX = cell.x * (scale - 1) / 2, growY = cell.y * (scale - 1) / 2;
    grid->cellSize = cell;
    grid->columnCount = 4;
    // The grid places unscaled cells, while a scaled view reaches growX beyond its cell on either
    // side. With a cell 200 wide and a scale of 1.5, growX is 50 and the spacing 120: the pitch of
    // 320 is a view of 300 plus the gap of 20.
    grid->spacing = {2 * growX + gap, 2 * growY + gap};
    const float rowW = 4 * cell.x * scale + 3 * gap;
    // Centres a full line of four. In the same example rowW is 1200 + 60 = 1260, which leaves 40
    // on each side of the 1340 box. The first cell starts at 40 + 50 = 90, so that its enlarged
    // view begins at 40. Above and below, growY + 14 keeps 14 clear of the enlarged views.
    grid->padding = {(boxW - rowW) / 2 + growX, 0, growY + 14, growY + 14};
    head->professionPassiveList = list->ref();
    head->professionPassivePrefab = [](GameObject* parent) { return ppShowPrefab::create(parent)->gameObject(); };
    // A child of the dialog and not of the box, though it lies within the box's area, so hiding
    // ppBGList does not hide it.
    auto* lock = label(panel, "lockNotice", 1000, 60, 0, -120, 28, Color::rgb(0xBBBBBB));
    lock->setText("更高难度开放职业流派");
    head->lockNotice = lock->gameObject()->ref();
    auto r = panel->ref();
    button(panel, "close", 180, 70, 580, 400, "关闭", [r] {
        if (auto* p = r.get()) p->setActive(false);
    }, Color::rgb(0x555555), 30);
    panel->setActive(false);
}

// The template of one map row, with the step nodes' line on the left and the boss on the right.
// Its height is exactly rowPitch, the distance the map's scroll position is reckoned with. The
// child names are the ones levelMap.h lists, so they can't be changed here alone.
GameObject* bossBlock(GameObject* parent) {
    auto* block = node(parent, "bossInMap", 1700, levelMap::rowPitch);
    screenBuild::row(block, "levelRow", 1300, 320, -180, 0, 10);
    auto* head = image(block, "head", 140, 140, 700, 20, "");
    (void)head;
    auto* name = node(block, "name", 260, 50, 700, -85);
    label(name, "Text", 260, 50, 0, 0, 28, gold);
    // Same centre as the head and 10 larger, and added after it so that it is drawn on top.
    image(block, "finish", 150, 150, 700, 20, "ui/完成", uiStyle::good)->gameObject()->setActive(false);
    // Joins this boss to the next one. It runs from -110, the lower edge of the name, to -230,
    // which is 45 past the block's lower edge at -185. The next head's top is at -370 + 20 + 70 =
    // -280, so the line stops 50 short of it.
    image(block, "route", 8, 120, 700, -170, uiStyle::pathSprite, uiStyle::parchment);
    return block;
}

void buildMapPanel(GameObject* canvas, levelMap* map) {
    auto* panel = screenBuild::panel(canvas, "levelMapPanel", 1920, 1080, 0, 0, Color::rgb(0x10141C));
    map->levelMapPanel = panel->ref();
    uiStyle::dressScreen(panel->getComponent<engine::Image>(), uiStyle::mapSprite);
    // The bar ends at -260 + 450 = 190 and the percent text starts at 340 - 120 = 220. The text is
    // aligned left, so the gap of 30 stays the same however many digits it has.
    map->progress = screenBuild::bar(panel, "progress", 900, 20, -260, 480)->ref<engine::Slider>();
    auto* percent = label(panel, "progressText", 240, 50, 340, 480, 36, gold);
    percent->setAlignment(engine::TextAlign::middleLeft);
    map->progressText = percent->ref<engine::Text>();
    // The map is taller than the screen: a drag anywhere on it scrolls it.
    auto* scroll = engine::ScrollView::create("viewport", panel, {1800, 900});
    scroll->gameObject()->transform().setLocalPosition(0, -60);
    auto* content = scroll->content();
    content->setName("content");
    map->content = content->ref();
    // The first block's top at the content's top.
    auto* list = screenBuild::row(content, "bossList", 1700, 0, 0, -levelMap::rowPitch / 2, 0);
    // Blocks have to touch, since any spacing would add up row by row and move later rows away
    // from the multiples of rowPitch. The list itself sits half a pitch, 185, below the content's
    // top, because a block is placed by its centre.
    if (auto* l = list->getComponent<screenBuild::rowLayout>()) l->rowSpacing = 0;
    map->bossList = list->ref();
    map->bossInMap = bossBlock;
    map->levelInMap = [](GameObject* parent) { return levelInMap::create(parent)->gameObject(); };
    auto r = panel->ref();
    button(panel, "close", 180, 70, 820, 480, "关闭", [r] {
        if (auto* p = r.get()) p->setActive(false);
    }, Color::rgb(0x555555), 30);
    panel->setActive(false);
}

void buildBossPanel(GameObject* canvas, levelSceneControl* level) {
    auto* panel = stepPanel(canvas, "battleLevelPanel");
    level->battleLevelPanel = panel->ref();
    // battleLevel lives on the panel it fills. showLevel activates the panel, then calls setLevel
    // through battleLevel::instance.
    auto* boss = panel->addComponent<battleLevel>();
    auto* bossBackground = image(panel, "background", 1920, stepAreaH, 0, 0, "");
    bossBackground->cropToFill = true;
    boss->background = bossBackground->ref<engine::Image>();
    boss->bossBG = {"level/首领背景1", "level/首领背景2", "level/首领背景3", "level/首领背景4", "level/首领背景5"};
    // Some landscapes have a bright sky where the name sits: a dark plate keeps the gold readable.
    uiStyle::dressPanel(image(panel, "bossNamePlate", 380, 84, 0, 380, ""), Color::rgb(0x1B1F2A, 0.85f));
    boss->bossNameText = label(panel, "bossNameText", 600, 70, 0, 380, 44, gold)->ref<engine::Text>();
    // The boss's view is made once as a child of this node, which has the view's own size, while
    // the monsters beside it are made from the template below.
    auto* head = node(panel, "bossHead", initialMonsterPrefab::width, initialMonsterPrefab::height, -500, 80);
    initialMonsterPrefab::create(head);
    boss->bossHead = head->ref();
    boss->monsterList = screenBuild::row(panel, "monsterList", 1000, 400, 300, 80, 20)->ref();
    boss->initialMonster = [](GameObject* parent) { return initialMonsterPrefab::create(parent)->gameObject(); };
    button(panel, "beginBattle", 320, 100, 0, -340, "开始战斗", call(boss->ref<battleLevel>(), &battleLevel::beginBattle));
}

// The step panels in draw order. Each step screen builds its content into its panel here.
void buildStepScreens(GameObject* canvas, levelSceneControl* level) {
    auto* chooser = stepPanel(canvas, "chooseLevelPanel");
    level->chooseLevelPanel = chooser->ref();
    label(chooser, "title", 800, 70, 0, 340, 44, gold)->setText("选择前进的方向");
    // showLevel enlarges its tiles by 1.2, so a tile of 300 by 360 becomes 360 by 432 and still
    // fits the height of 440.
    level->levelList = screenBuild::row(chooser, "levelList", 1000, 440, 0, 0, 120, true)->ref();
    level->levelOptionPrefab = [](GameObject* parent) { return levelOptionPrefab::create(parent)->gameObject(); };

    // These panels stay empty here, apart from the boss panel. buildScene collects them in a
    // stepPanelSet and passes them to buildStepPanels once all of them exist.
    level->awardNChoose1Panel = stepPanel(canvas, "awardNChoose1Panel")->ref();
    buildBossPanel(canvas, level);
    level->shopPanel = stepPanel(canvas, "shopPanel")->ref();
    level->randomEventPanel = stepPanel(canvas, "randomEventPanel")->ref();
    level->fuseCardPanel = stepPanel(canvas, "fuseCardPanel")->ref();
    level->getAwardPanel = stepPanel(canvas, "getAwardPanel")->ref();
}

// Above the mask: the copy and deletion panels, which stay usable while it is shown.
void buildDeckStepScreens(GameObject* canvas, levelSceneControl* level) {
    // createCurrentLevel starts no fade-in for a copy or deletion step, and the end of a fade-in
    // is what takes the mask away. When such a step opens without a choice, the mask raised by
    // nextLevel is still there, so panels below it could not be used.
    level->copyCardPanel = stepPanel(canvas, "copyCardPanel")->ref();
    level->deleteCardPanel = stepPanel(canvas, "deleteCardPanel")->ref();
}

// The panel covers the whole screen, header included. It is built hidden, and
// levelSceneControl::showInitialCard opens it on the first step of a run.
void buildOpening(GameObject* canvas, levelSceneControl* level) {
    auto* panel = screenBuild::panel(canvas, "initialCardPanel", 1920, 1080, 0, 0, Color::rgb(0x10141C));
    level->initialCardPanel = panel->ref();
    label(panel, "title", 900, 70, 0, 400, 44, gold)->setText("本次冒险的初始卡牌");
    level->initialCardList = screenBuild::row(panel, "initialCardList", 1200, 460, 0, 60, 80, true)->ref();
    level->cardPrefab = [](GameObject* parent) { return cardPrefab::create(parent)->gameObject(); };
    auto l = level->ref<levelSceneControl>();
    // Centred on what is shown: the streak notice stands beside the button only with a streak.
    auto* notice = screenBuild::row(panel, "newOpeningRow", 900, 90, 0, -290, 40, true);
    button(notice, "newOpening", 260, 80, -200, 0, "重新开局", call(l, &levelSceneControl::newOpening),
           Color::rgb(0x6B2A2A), 32);
    // showInitialCard reaches the row as this text's parent, to hide it whole or to lay it out
    // again, so the text has to stay a direct child of the row.
    level->newOpeningTips = label(notice, "newOpeningTips", 420, 60, 160, 0, 28, Color::rgb(0xFF8C6B))->ref<engine::Text>();
    auto r = panel->ref();
    // Only hides the panel. levelSceneControl::start has already called showLevel, so the first
    // step is waiting underneath.
    button(panel, "closeInitialCard", 300, 90, 0, -410, "开始冒险", [r] {
        if (auto* p = r.get()) p->setActive(false);
    });
    panel->setActive(false);
}

// Creation order is drawing order. The mask has to come after the ordinary step panels and before
// the copy and deletion panels, and the full-screen panels after both.
void buildScene() {
    musicControl::create();  // the music player; only the first copy stays
    auto* canvas = engine::Canvas::createRoot("Canvas");
    uiStyle::dressBackground(image(canvas, "background", engine::Canvas::kWidth, engine::Canvas::kHeight, 0, 0, ""),
                             uiStyle::levelBackground);
    auto* controlObj = node(canvas, "levelSceneControl", 0, 0);
    auto* level = controlObj->addComponent<levelSceneControl>();
    auto* map = controlObj->addComponent<levelMap>();
    auto* head = node(canvas, "heroHead", 0, 0)->addComponent<heroHead>();
    head->cardPrefab = [](GameObject* parent) { return cardPrefab::create(parent)->gameObject(); };

    buildHeader(canvas, head, map, level);
    buildStepScreens(canvas, level);
    // The set is filled in two rounds: the copy and deletion panels don't exist until the mask has
    // been created, so their fields are set just before buildCopyDeletePanels.
    stepPanelSet steps;
    steps.awardNChoose1Panel = level->awardNChoose1Panel.get();
    steps.shopPanel = level->shopPanel.get();
    steps.randomEventPanel = level->randomEventPanel.get();
    steps.fuseCardPanel = level->fuseCardPanel.get();
    steps.getAwardPanel = level->getAwardPanel.get();
    buildStepPanels(canvas, steps);
    auto* mask = screenBuild::cover(canvas, "mask", Color::clear());
    level->mask = mask->gameObject()->ref();
    buildDeckStepScreens(canvas, level);
    steps.copyCardPanel = level->copyCardPanel.get();
    steps.deleteCardPanel = level->deleteCardPanel.get();
    buildCopyDeletePanels(canvas, steps);
    buildOpening(canvas, level);
    buildPlayerInfo(canvas, head);
    head->content = gridPanel(canvas, "deckPanel", "牌组", head->deckPanel, {cardPrefab::width, cardPrefab::height}, 6)->ref();
    buildMapPanel(canvas, map);
    buildEnchantingPanels(canvas, level->enchantment.get());
    // Opaque black over the panels built so far, which hides the scene until
    // levelSceneControl::start fades it to 0 in half a second.
    auto* fade = image(canvas, "fadeInOut", engine::Canvas::kWidth, engine::Canvas::kHeight, 0, 0, "", Color::black());
    level->fadeInOut = fade->ref<engine::Image>();
    // The in-run menu, opened from the header; it has no restart here.
    auto* menu = menuPanel::create(canvas, false);
    // Continues the header's pitch of 145 after the button at 720. Its right edge is at 865 + 65 =
    // 930, 30 inside the screen's edge at 960. It is added this late because its callback needs
    // the menu.
    button(head->gameObject(), "menuButton", 130, 70, 865, 0, "菜单", [m = menu->ref<menuPanel>()] {
        if (m) m->open();
    }, Color::rgb(0x4A5568), 30);
    // Last of all, so that tips are drawn over the panels, the fade image and the menu.
    tipsUI::create(canvas);
}

}  // namespace

// The builder runs when the scene is loaded by this name, as levelSceneControl::newOpening does to
// start over with a fresh tree.
void registerLevelScene() { engine::SceneManager::registerScene("levelScene", buildScene); }

}  // namespace game
