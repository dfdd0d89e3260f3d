/*
 * Builds the object tree of the game-over screen and fills the references gameOverControl works
 * through. buildGameOver lays down the background and the control first, then the title, boss bar,
 * profession panel, buttons and pop-up column. The four stage groups and the unlock panel start
 * inactive, so nothing of the result shows until other code turns it on. Build order matters,
 * because later objects are drawn above earlier ones. Button callbacks hold a Ref and test it
 * before calling back into the control or the profession component.
 */
#include "game/meta/gameOverScene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/meta/gameOverControl.h"
#include "game/meta/professionExp.h"
#include "game/meta/progressBar.h"
#include "game/meta/screenBuild.h"
#include "game/meta/showPassRecord.h"
#include "game/views/musicControl.h"
#include "game/views/tipsUI.h"
#include "game/views/viewBuild.h"
#include "game/views/uiStyle.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using screenBuild::button;
using viewBuild::label;
using viewBuild::node;

// The achievement pop-ups' column at the right edge, and the unlock panel beside it.
constexpr float popUpColumnWidth = 600, popUpColumnX = 640;
// The centre works out as 640 - 300 - 50 - 620 = -330, so the panel covers x from -950 to 290 and
// the column starts at 340, leaving a gap of 50 between them.
constexpr float unlockPanelWidth = 1240, unlockPanelX = popUpColumnX - popUpColumnWidth / 2 - 50 - unlockPanelWidth / 2;

// The unlock panel's tiles: in as many centred rows as let them be drawn largest (never above
// their own size), so a long list of mastered cards still fits inside the panel.
class fitTiles : public engine::LayoutGroup {
public:
    float gap = 20.f;
    // Lays out by the largest child, so mixed sizes share one pitch. With six tiles of 250 x 370
    // in a box of 1140 x 770, one row is 1600 wide and scales to 0.71, while two rows of three
    // measure 790 x 760 and keep scale 1. Two rows win, with x at -270, 0 and 270 and y at 195 and
    // -195.
    void layout() override {
        auto kids = layoutChildren();
        if (kids.empty()) return;
        engine::Vec2 box = transform().size();
        engine::Vec2 cell{0, 0};
        for (auto* c : kids) {
            cell.x = std::max(cell.x, c->transform().size().x);
            cell.y = std::max(cell.y, c->transform().size().y);
        }
        const int n = static_cast<int>(kids.size());
        int bestRows = 1;
        float best = 0.f;
        for (int rows = 1; rows <= n; ++rows) {
            // Rounds up, so that the given number of rows always has room for n tiles; seven tiles
            // in two rows need four to a row.
            int perRow = (n + rows - 1) / rows;
            float w = static_cast<float>(perRow) * cell.x + static_cast<float>(perRow - 1) * gap;
            float h = static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * gap;
            float scale = std::min({1.f, box.x / w, box.y / h});
            // A tie keeps the smaller number of rows, and the margin stops float noise from
            // counting as a gain. A row count with the same perRow as an earlier one is only
            // taller and cannot win, so the chosen rows are all really filled.
            if (scale > best + 1e-4f) {
                best = scale;
                bestRows = rows;
            }
        }
        const int perRow = (n + bestRows - 1) / bestRows;
        // The gap shrinks with the tiles, as it was part of the width and height that the scale
        // was computed from.
        const float pitchX = (cell.x + gap) * best, pitchY = (cell.y + gap) * best;
        for (int i = 0; i < n; ++i) {
            int row = i / perRow, col = i % perRow;
            // The last row may be short and is centred on its own count: with five tiles, three to
            // a row, the second row holds two, half a pitch either side of the middle.
            int inRow = std::min(perRow, n - row * perRow);
            float x = (static_cast<float>(col) - static_cast<float>(inRow - 1) / 2) * pitchX;
            float y = (static_cast<float>(bestRows - 1) / 2 - static_cast<float>(row)) * pitchY;
            kids[static_cast<size_t>(i)]->transform().setLocalScale(best);
            kids[static_cast<size_t>(i)]->transform().setLocalPosition(x, y);
        }
    }
};

// The ten frames run from -730 to 729.8 in steps of 162.2, so the first and last are centred on
// the two ends of the 1460 wide bar.
void buildBossBar(GameObject* canvas, gameOverControl* control) {
    auto* group = node(canvas, "progressBarG", 1600, 300, 0, 200);
    control->progressBarG = group->ref();
    auto* bar = group->addComponent<progressBar>();
    bar->bar = screenBuild::bar(group, "bar", 1460, 24, 0, -40, Color::rgb(0xD9A441))->ref<engine::Slider>();
    for (int i = 0; i < 10; ++i) {
        auto* frame = viewBuild::image(group, ("boss" + std::to_string(i)).c_str(), 120, 120, -730 + 162.2f * i, 60, "");
        auto* mark = viewBuild::image(frame->gameObject(), "finish", 60, 60, 40, -40, "ui/完成", uiStyle::good);
        mark->gameObject()->setActive(false);
        // Marks are stored in boss order, so index i belongs to frame i; they start hidden.
        bar->bossFinishList.push_back(mark->gameObject()->ref());
    }
    // Kept as a factory because each call makes a new pop under the parent it is given. The number
    // goes into the child named "Text".
    bar->expText = [](GameObject* parent) {
        auto* pop = node(parent, "expText", 160, 60);
        label(pop, "Text", 160, 60, 0, 0, 36, Color::rgb(0xF2D9A0));
        return pop;
    };
    group->setActive(false);
}

// The professionExp component sits on the group, but the unlock panel it also drives hangs from
// the canvas. Turning the group on or off therefore leaves the panel alone, and the panel is
// placed relative to the screen.
void buildProfessionPanel(GameObject* canvas, gameOverControl* control) {
    auto* group = node(canvas, "professionExpG", 1200, 240, 0, -110);
    control->professionExpG = group->ref();
    auto* exp = group->addComponent<professionExp>();
    auto* icon = viewBuild::image(group, "p1ExpBar", 150, 150, -480, 0, "");
    auto* nameNode = node(icon->gameObject(), "name", 220, 44, 0, -100);
    label(nameNode, "Text", 220, 44, 0, 0, 28);
    exp->p1ExpBar = icon->ref<engine::Image>();
    label(group, "levelCaption", 120, 50, -300, 40, 28, Color::rgb(0xBBBBBB))->setText("等级");
    exp->levelText = label(group, "levelText", 100, 60, -200, 40, 44, Color::rgb(0xF2D9A0))->ref<engine::Text>();
    exp->expBar = screenBuild::bar(group, "expBar", 700, 28, 150, -20)->ref<engine::Slider>();
    exp->expText = label(group, "expText", 300, 44, 150, 30, 28)->ref<engine::Text>();

    // The unlock panel: title, notice, the tiles and confirm. It stands left of the achievement
    // pop-ups' column, which may fill while it is up.
    // Nearly the screen's height, so that two rows of cards (six mastered cards) keep their full
    // size and their rules stay readable in a small window.
    auto* panel = screenBuild::dialog(canvas, "unlockPanel", unlockPanelWidth, 1040, unlockPanelX, 0);
    exp->title = label(panel, "title", 900, 70, 0, 470, 44, Color::rgb(0xF2D9A0))->ref<engine::Text>();
    auto* notice = label(panel, "notice", unlockPanelWidth - 100, 50, 0, 405, 28, Color::rgb(0xE0C080));
    exp->notice = notice->ref<engine::Text>();
    // The view reaches from y 370 down to -410, between the lower edge of the notice at 380 and
    // the upper edge of the confirm button at -420.
    auto* view = node(panel, "tiles", unlockPanelWidth - 100, 780, 0, -20);
    auto* content = node(view, "content", unlockPanelWidth - 100, 770, 0, 0);  // clear of the notice
    content->addComponent<fitTiles>();
    exp->content = content->ref();
    button(panel, "confirm", 300, 90, 0, -465, "确定", [e = exp->ref<professionExp>()] {
        if (e) e->confirm();
    });
    // The screen behind is dimmed; the pop-ups, built later, stay bright above it.
    screenBuild::makeModal(panel, Color::rgb(0x000000, 0.55f));
    // Hidden separately from the group, as it is not one of its children.
    panel->setActive(false);
    group->setActive(false);
}

void buildButtons(GameObject* canvas, gameOverControl* control) {
    auto c = control->ref<gameOverControl>();
    // Centred on what is shown: the deck button appears only after a cleared run.
    auto* group = screenBuild::row(canvas, "buttonListG", 1200, 120, 0, -400, 60, true);
    control->buttonListG = group->ref();
    button(group, "returnToMain", 320, 100, -380, 0, "返回主菜单", [c] {
        if (c) c->returnToMain();
    });
    button(group, "newCommonGame", 320, 100, 0, 0, "新的冒险", [c] {
        if (c) c->newCommonGame();
    });
    // This is the one button whose object is kept, since its visibility depends on the run.
    control->buttonDeck = button(group, "buttonDeck", 320, 100, 380, 0, "查看卡组", [c] {
        if (c) c->showPassDeck();
    })->gameObject()->ref();
    group->setActive(false);
}

void buildGameOver() {
    // A time scale left over from the scene before could otherwise slow or stop the timed stages.
    engine::Time::setTimeScale(1.f);
    musicControl::create();
    auto* canvas = engine::Canvas::createRoot("Canvas");
    uiStyle::dressBackground(
        viewBuild::image(canvas, "background", engine::Canvas::kWidth, engine::Canvas::kHeight, 0, 0, ""),
        uiStyle::resultBackground);
    auto* controlNode = node(canvas, "gameOverControl", 0, 0);
    // The control is added before the objects it drives, so its references are still empty at this
    // point and are filled in as the parts below are built.
    auto* control = controlNode->addComponent<gameOverControl>();

    auto* titleG = node(canvas, "titleG", 1400, 140, 0, 420);
    control->titleG = titleG->ref();
    auto* title = label(titleG, "titleText", 1400, 140, 0, 0, 80, Color::rgb(0xF2D9A0));
    title->setBold(true);
    control->titleText = title->ref<engine::Text>();
    titleG->setActive(false);

    buildBossBar(canvas, control);
    buildProfessionPanel(canvas, control);
    buildButtons(canvas, control);

    // Has to stay after buildProfessionPanel, or the dimming behind the unlock panel would cover
    // the pop-ups.
    auto* pops = node(canvas, "achievementList", popUpColumnWidth, 800, popUpColumnX, 80);
    auto* layout = pops->addComponent<engine::VerticalLayoutGroup>();
    layout->spacing = 10.f;
    control->achievementList = pops->ref();

    // The record viewer and the tips come last so that they lie above the rest of the screen.
    showPassRecord::create(canvas);
    tipsUI::create(canvas);
}

}  // namespace

void registerGameOverScene() { engine::SceneManager::registerScene("gameOver", buildGameOver); }

}  // namespace game
