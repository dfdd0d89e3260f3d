/*
 * Builds the encyclopedia's node tree and connects it to encyclopediaControl. The control is
 * created first, because the tabs, profession toggles, filters and back button take a reference to
 * it in their callbacks. The builder then stores the toggles, rows and grid in the control's
 * fields. It lists nothing itself: the control's start sets labels and locks and opens the first
 * tab.
 */
#include "game/meta/encyclopediaScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "game/data/loadJson.h"
#include "game/meta/encyclopediaControl.h"
#include "game/meta/screenBuild.h"
#include "game/meta/tabToggle.h"
#include "game/views/musicControl.h"
#include "game/views/tipsUI.h"
#include "game/views/viewBuild.h"
#include "game/views/uiStyle.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using viewBuild::node;

// The toggle count comes from the profession table, so the table must be loaded before the scene
// is built. An empty table leaves the "通用" toggle alone.
void buildProfessionToggles(GameObject* canvas, encyclopediaControl* control) {
    auto c = control->ref<encyclopediaControl>();
    auto* row = node(canvas, "label2", 1800, 70, 0, 370);
    control->label2 = row->ref();
    auto* group = row->addComponent<engine::ToggleGroup>();
    // One toggle for "通用" and one per profession row, labelled at start.
    const size_t count = loadJson::professionPassiveAll.allProfession.size() + 1;
    for (size_t i = 0; i < count; ++i) {
        // Copied for the callback, so each toggle keeps its own number after the loop has moved
        // on.
        const int index = static_cast<int>(i);
        // Toggles stand 220 apart from -800, so toggle 2 is at -360. Their order in the control's
        // list must match the index passed to label2Switch.
        auto* t = screenBuild::tabToggle(row, ("professionToggle" + std::to_string(i)).c_str(), 200, 64,
                                         -800 + 220.f * static_cast<float>(i), 0, i == 0 ? "通用" : "", group,
                                         [c, index](const std::string&) {
                                             if (c) c->label2Switch(index);
                                         }, 28);
        auto* lock = viewBuild::image(t->gameObject(), "lock", 32, 32, 76, 0, "ui/锁", Color::rgb(0xC8CDD8));
        // Hidden until the control's start sets it from the profile.
        lock->gameObject()->setActive(false);
        control->professionToggle.push_back(t->ref<engine::Toggle>());
    }
}

// Makes one filter toggle, with no group, so the filters switch independently of each other. The
// lit plate is the toggle's graphic and marks the on state over the darker plate behind it.
engine::Ref<engine::Toggle> filter(GameObject* row, const char* name, const char* caption, float x,
                                   const engine::Ref<encyclopediaControl>& c) {
    auto* plate = viewBuild::image(row, name, 150, 56, x, 0, "");
    uiStyle::dressButton(plate, Color::rgb(0x33405A));
    plate->raycastTarget = true;
    auto* lit = viewBuild::image(plate->gameObject(), "Checkmark", 150, 56, 0, 0, "");
    uiStyle::dressButton(lit, Color::rgb(0x3C7A5A));
    viewBuild::label(plate->gameObject(), "Label", 150, 56, 0, 0, 24)->setText(caption);
    auto* t = plate->gameObject()->addComponent<engine::Toggle>();
    t->setGraphic(lit);
    // Switched on quietly and before the listener is added, so building the row does not list any
    // cards.
    t->setIsOnWithoutNotify(true);
    // The new value is not needed here, because the control reads the toggles itself. The
    // reference is tested first, in case the control is gone.
    t->onValueChanged.addListener([c](bool) {
        if (c) c->label3Switch();
    });
    return t->ref<engine::Toggle>();
}

void buildEncyclopedia() {
    auto* canvas = screenBuild::bookScreen();
    auto* control = node(canvas, "encyclopediaControl", 0, 0)->addComponent<encyclopediaControl>();
    auto c = control->ref<encyclopediaControl>();

    auto* tabs = node(canvas, "tabs", 1200, 90, -300, 470);
    auto* group = tabs->addComponent<engine::ToggleGroup>();
    auto open = [c](const std::string& type) {
        if (c) c->label1Switch(type);
    };
    // These captions equal the type strings that label1Switch compares with, so the two must
    // change together. A type it does not know would leave the old list standing.
    const char* names[] = {"卡牌", "流派", "宝物", "勇者"};
    const char* objects[] = {"cardTab", "buildTab", "treasureTab", "heroTab"};
    for (int i = 0; i < 4; ++i) {
        // The tabs stand 270 apart, at -450, -180, 90 and 360.
        auto* t = screenBuild::tabToggle(tabs, objects[i], 240, 80, -450 + 270.f * i, 0, names[i], group, open);
        // The control needs just the card tab, which its start opens.
        if (i == 0) control->cardToggle = t->ref<engine::Toggle>();
    }
    buildProfessionToggles(canvas, control);

    auto* filters = node(canvas, "label3", 1000, 60, -350, 295);
    control->label3 = filters->ref();
    control->magicCard = filter(filters, "magicCard", "法术", -400, c);
    control->monsterCard = filter(filters, "monsterCard", "随从", -240, c);
    control->blueCard = filter(filters, "blueCard", "普通", -40, c);
    control->purpleCard = filter(filters, "purpleCard", "稀有", 120, c);
    control->orangeCard = filter(filters, "orangeCard", "传说", 280, c);

    auto* scroll = engine::ScrollView::create("scrollView", canvas, {1800, 740});
    scroll->gameObject()->transform().setLocalPosition(0, -150);
    auto* grid = scroll->content();
    grid->setName("content");
    auto* layout = grid->addComponent<engine::GridLayoutGroup>();
    layout->cellSize = {300, 420};
    layout->spacing = {20, 20};
    layout->columnCount = 5;
    // Five cells of 300 and four gaps of 20 take 1580 of the 1800 width; 110 on the left leaves
    // the same on the right.
    layout->padding.left = 110;
    control->content = grid->ref();

    screenBuild::button(canvas, "returnToMain", 200, 80, 820, 470, "返回", [c] {
        if (c) c->returnToMain();
    }, Color::rgb(0x555555), 34);
    tipsUI::create(canvas);
}

}  // namespace

// Registering hands over the builder under its name; the tables are read when the builder runs,
// not here.
void registerEncyclopediaScene() { engine::SceneManager::registerScene("encyclopedia", buildEncyclopedia); }

}  // namespace game
