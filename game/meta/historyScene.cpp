/*
 * Builds the history screen and wires it to historyControl. One scroll view carries two contents,
 * a column for professions and a grid shared by cleared runs and achievements, and the control is
 * given templates that make the tiles on demand. The tabs call label1Switch through a shared
 * callback. No list is filled here; that happens when a tab opens.
 */
#include "game/meta/historyScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/data/loadJson.h"
#include "game/meta/achievementPrefab.h"
#include "game/meta/historyControl.h"
#include "game/meta/historyTiles.h"
#include "game/meta/screenBuild.h"
#include "game/meta/showPassRecord.h"
#include "game/meta/tabToggle.h"
#include "game/views/musicControl.h"
#include "game/views/tipsUI.h"
#include "game/views/viewBuild.h"
#include "game/views/uiStyle.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using viewBuild::label;
using viewBuild::node;

void buildHistory() {
    auto* canvas = screenBuild::bookScreen();
    auto* control = node(canvas, "historyControl", 0, 0)->addComponent<historyControl>();
    auto c = control->ref<historyControl>();

    auto* scroll = engine::ScrollView::create("scrollView", canvas, {1800, 760});
    scroll->gameObject()->transform().setLocalPosition(0, -110);
    control->scrollView = scroll->ref<engine::ScrollView>();
    // The scroll view's own content becomes the profession column; the grid is added beside it
    // under the same viewport, and label1Switch chooses which of the two is scrolled.
    auto* list = scroll->content();
    list->setName("content1");
    auto* column = list->addComponent<engine::VerticalLayoutGroup>();
    column->spacing = 16.f;
    column->childAlignment = engine::ChildAlignment::upperCenter;
    control->content1 = list->ref();
    auto* grid = GameObject::create("content2", scroll->viewport());
    // The pivot is at the top centre and y is 380, half the viewport's 760, so the grid's top edge
    // meets the viewport's and rows grow downwards from there.
    grid->transform().setPivot({0.5f, 1.f});
    grid->transform().setSize(1800, 0);
    grid->transform().setLocalPosition(0, 380);
    auto* layout = grid->addComponent<engine::GridLayoutGroup>();
    layout->cellSize = {630, 170};
    layout->spacing = {40, 20};
    layout->columnCount = 2;
    // Two columns of 630 and a gap of 40 take 1300 of the 1800 width, so 250 on the left centres
    // them.
    layout->padding.left = 250;
    control->content2 = grid->ref();

    // A profession partners with the others but not itself, so five professions give four images.
    // The size becomes signed before the subtraction, which lets an empty table end at 0 instead
    // of wrapping round.
    const int partners = std::max<int>(0, static_cast<int>(loadJson::professionPassiveAll.allProfession.size()) - 1);
    // The count is captured by value because the template is called long after this function has
    // returned.
    control->professionInfoPrefab = [partners](GameObject* parent) {
        return professionInfoPrefab::create(parent, partners)->gameObject();
    };
    control->passRecordPrefab = [](GameObject* parent) { return passRecordPrefab::create(parent)->gameObject(); };
    control->achievementPrefab = [](GameObject* parent) { return achievementPrefab::create(parent)->gameObject(); };

    auto* tabs = node(canvas, "tabs", 900, 90, -400, 470);
    auto* group = tabs->addComponent<engine::ToggleGroup>();
    // The strings given to the three tabs below are compared literally in label1Switch, so a
    // changed caption must be changed there too, or its tab opens with nothing shown.
    auto open = [c](const std::string& type) {
        if (c) c->label1Switch(type);
    };
    control->professionToggle = screenBuild::tabToggle(tabs, "professionToggle", 260, 80, -300, 0, "职业", group, open)
                                    ->ref<engine::Toggle>();
    control->historyToggle =
        screenBuild::tabToggle(tabs, "historyToggle", 260, 80, 0, 0, "通关记录", group, open)->ref<engine::Toggle>();
    control->achievementToggle = screenBuild::tabToggle(tabs, "achievementToggle", 260, 80, 300, 0, "成就", group, open)
                                     ->ref<engine::Toggle>();

    // Shares its place with the achievement summary below; label1Switch hides both before showing
    // either, so they do not overlap.
    control->passRecordTitle =
        label(canvas, "passRecordTitle", 1400, 60, 0, 360, 36, Color::rgb(0xF2D9A0))->ref<engine::Text>();
    auto* summary = node(canvas, "achievementSummary", 800, 60, 0, 360);
    control->achievementText = label(summary, "achievementText", 200, 50, -300, 0, 36, Color::rgb(0xF2D9A0))
                                   ->ref<engine::Text>();
    // Must remain a direct child of summary, because label1Switch finds the summary as this
    // slider's parent.
    control->achievementProgress = screenBuild::bar(summary, "achievementProgress", 500, 20, 100, 0)->ref<engine::Slider>();

    screenBuild::button(canvas, "returnToMain", 200, 80, 820, 470, "返回", [c] {
        if (c) c->returnToMain();
    }, Color::rgb(0x555555), 34);
    // Built last to lie above the lists. A cleared-run tile reaches this viewer through
    // showPassRecord::instance, and without it a click would load the record but show nothing.
    showPassRecord::create(canvas);
    tipsUI::create(canvas);
}

}  // namespace

void registerHistoryScene() { engine::SceneManager::registerScene("history", buildHistory); }

}  // namespace game
