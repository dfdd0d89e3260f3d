#include "game/meta/mainMenuScene.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/GameInfo.h"
#include "game/account/NetworkManager.h"
#include "game/account/SignInDialogs.h"
#include "game/meta/continueGame.h"
#include "game/meta/mainMenuControl.h"
#include "game/meta/screenBuild.h"
#include "game/views/cardImagePrefab.h"
#include "game/views/musicControl.h"
#include "game/views/professionPassivePrefab.h"
#include "game/views/treasurePrefab.h"
#include "game/views/tipsUI.h"
#include "game/views/uiStyle.h"
#include "game/views/viewBuild.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using screenBuild::button;
using viewBuild::label;
using viewBuild::node;

// A question over the menu, hidden until asked: 确定 runs `yes`, 取消 closes it.
GameObject* askFirst(GameObject* canvas, const char* name, const char* question, const char* yesName,
                     std::function<void()> yes, const char* noName, Color yesPlate = uiStyle::bronze) {
    auto* dialog = screenBuild::dialog(canvas, name, 900, 420, 0, 0);
    screenBuild::makeModal(dialog, Color::rgb(0x000000, 0.55f));
    label(dialog, "Text", 800, 160, 0, 80, 36)->setText(question);
    button(dialog, yesName, 240, 90, -160, -120, "确定", std::move(yes), yesPlate);
    auto ref = dialog->ref();
    button(dialog, noName, 240, 90, 160, -120, "取消", [ref] {
        if (auto* d = ref.get()) d->setActive(false);
    }, Color::rgb(0x555555));
    dialog->setActive(false);
    return dialog;
}

void buildSummary(GameObject* panel, mainMenuControl* menu, continueGame* summary) {
    auto* loadGame = screenBuild::panel(panel, "loadGame", 800, 800, -305, -30, Color::rgb(0x2A3448));
    summary->loadGame = loadGame->ref();
    auto* diff = label(loadGame, "difficulty", 600, 50, 0, 345, 36, Color::rgb(0xF2D9A0));
    summary->difficulty = diff->ref<engine::Text>();
    auto* head = viewBuild::image(loadGame, "heroHead", 150, 150, -220, 220, "");
    summary->heroHead = head->ref<engine::Image>();
    auto* name = label(loadGame, "heroName", 300, 50, 20, 260, 36);
    summary->heroName = name->ref<engine::Text>();
    // The professions in a row under the name, each a picture with its name to the right.
    auto profession = [&](const char* objectName, float x) {
        auto* img = viewBuild::image(loadGame, objectName, 70, 70, x, 185, "");
        auto* holder = node(img->gameObject(), "name", 110, 40, 95, 0);
        label(holder, "Text", 110, 40, 0, 0, 28)->setAlignment(engine::TextAlign::middleLeft);
        return img->ref<engine::Image>();
    };
    summary->p1 = profession("p1", -90);
    summary->p2 = profession("p2", 110);
    summary->p2->gameObject()->setActive(false);
    auto* progress = label(loadGame, "progress", 300, 40, 160, 120, 28);
    summary->progress = progress->ref<engine::Text>();
    summary->progressBar = screenBuild::bar(loadGame, "progressBar", 560, 20, 0, 85)->ref<engine::Slider>();
    // Rows from the top: builds (icons with their names under them), cards, treasures, then the
    // button, each clear of the next. The build row holds seven (a run's most) with their names
    // apart; a second row would fall on the names and the cards.
    summary->professionPassiveList = screenBuild::row(loadGame, "professionPassiveList", 760, 80, 0, 20, 24, true)->ref();
    summary->cardList = screenBuild::row(loadGame, "cardList", 640, 120, 0, -125, 8)->ref();
    summary->treasureList = screenBuild::row(loadGame, "treasureList", 640, 80, 0, -240)->ref();
    summary->professionPassivePrefab = [](GameObject* parent, const professionPassiveInformation& pp) {
        if (auto* view = professionPassivePrefab::create(parent)) view->show(pp);
    };
    summary->treasureIcon = [](GameObject* parent, const treasureInformation& t) {
        if (auto* view = treasurePrefab::create(parent)) view->show(t);
    };
    summary->cardImage = [](GameObject* parent, const cardInformation& c) {
        if (auto* view = cardImagePrefab::create(parent)) view->show(c);
    };
    button(loadGame, "continueCommonGame", 300, 80, 0, -340, "继续游戏", [menu = menu->ref<mainMenuControl>()] {
        if (menu) menu->continueCommonGame();
    });
}

void buildCommonGamePanel(GameObject* canvas, mainMenuControl* menu, continueGame* summary) {
    auto m = menu->ref<mainMenuControl>();
    auto* panel = screenBuild::dialog(canvas, "commonGamePanel", 1460, 900, 0, 30);
    menu->commonGamePanel = panel->ref();
    label(panel, "title", 600, 60, 0, 400, 44, Color::rgb(0xF2D9A0))->setText("开始冒险");
    auto* newGame = button(panel, "openNewGameConfirm", 360, 120, 0, 30, "新游戏", [m] {
        if (m) m->openNewGameConfirm();
    });
    menu->newGameImage = newGame->gameObject()->ref();
    buildSummary(panel, menu, summary);
    button(panel, "closeCommonGame", 200, 70, 600, -390, "返回", [m] {
        if (m) viewBuild::setActive(m->commonGamePanel, false);
    }, Color::rgb(0x555555), 32);
    // While it is up, the menu's own buttons (clear save among them) are out of reach.
    screenBuild::makeModal(panel, Color::rgb(0x000000, 0.55f));
    panel->setActive(false);

    menu->newGameConfirm = askFirst(canvas, "newGameConfirm", "开始新游戏将放弃当前的冒险进度，确定吗？",
                                    "newCommonGame", [m] {
                                        if (m) m->newCommonGame();
                                    }, "cancelNewGame")->ref();
}

void buildTutorialParts(GameObject* canvas, mainMenuControl* menu) {
    auto m = menu->ref<mainMenuControl>();
    auto* fade = screenBuild::cover(canvas, "fadeInOut", Color::rgb(0x05070B, 0.85f));
    auto* fadeObj = fade->gameObject();
    menu->fadeInOut = fadeObj->ref();
    auto* tap = fadeObj->addComponent<engine::Button>();
    tap->onClick.addListener([m] {
        if (m) m->clickFadeInOut();
    });
    // Low on the screen, clear of the dimmed menu buttons under the overlay.
    auto* jump = label(fadeObj, "jumpTips", 800, 60, 0, -470, 28, Color::rgb(0xBBBBBB));
    jump->setText("再次点击跳过");
    menu->jumpTips = jump->gameObject()->ref();

    // Opens right after signing in, so its top edge stays under the account toasts (200 above the
    // centre, 96 high) that say the sign-in went through.
    auto* choose = screenBuild::dialog(canvas, "chooseTutorialPanel", 1000, 440, 0, -95);
    menu->chooseTutorialPanel = choose->ref();
    label(choose, "Text", 900, 80, 0, 120, 44, Color::rgb(0xF2D9A0))->setText("初次冒险，请选择教学方式");
    button(choose, "chooseTutorialImage", 380, 120, -220, -60, "图文教学", [m] {
        if (m) m->chooseTutorial(true);
    });
    button(choose, "chooseTutorialPlain", 380, 120, 220, -60, "直接战斗", [m] {
        if (m) m->chooseTutorial(false);
    });
    choose->setActive(false);
}

void buildMenu() {
    engine::Time::setTimeScale(1.f);
    NetworkManager::create();  // the account client; only the first copy stays
    musicControl::create();    // the music player; likewise
    auto* canvas = engine::Canvas::createRoot("Canvas");
    auto* bg = viewBuild::image(canvas, "background", engine::Canvas::kWidth, engine::Canvas::kHeight, 0, 0, "");
    uiStyle::dressBackground(bg, uiStyle::menuBackground);
    auto* title = label(canvas, "title", 1200, 200, 0, 280, 120, Color::rgb(0xF2D9A0));
    title->setBold(true);
    title->setText(workingTitle());

    auto* control = node(canvas, "mainMenuControl", 0, 0);
    auto* menu = control->addComponent<mainMenuControl>();
    auto* summary = control->addComponent<continueGame>();
    auto m = menu->ref<mainMenuControl>();

    // Between the title and the buttons; shown only when the install cannot play a run.
    auto* notice = label(canvas, "installNotice", 1500, 100, 0, 110, uiStyle::size::large, Color::rgb(0xFF6B5B));
    notice->gameObject()->setActive(false);
    menu->installNotice = notice->ref<engine::Text>();

    // Stacked, so the buttons close up while 图鉴 and 历史 are hidden (no boss killed yet).
    auto* buttons = node(canvas, "menuButtons", 420, 600, 0, -160);
    auto* stack = buttons->addComponent<engine::VerticalLayoutGroup>();
    stack->childAlignment = engine::ChildAlignment::upperCenter;
    stack->padding.top = 90;
    stack->spacing = 12;
    button(buttons, "commonGame", 400, 100, 0, 160, "开始游戏", [m] {
        if (m) m->commonGame();
    });
    menu->encyclopaediaButton = button(buttons, "toEncyclopedia", 400, 90, 0, 50, "图鉴", [m] {
        if (m) m->toEncyclopedia();
    })->gameObject()->ref();
    menu->historyButton = button(buttons, "toHistory", 400, 90, 0, -50, "历史", [m] {
        if (m) m->toHistory();
    })->gameObject()->ref();
    button(buttons, "quitGame", 400, 90, 0, -150, "退出游戏", [m] {
        if (m) m->quitGame();
    }, Color::rgb(0x555555));
    // In the corner below the adventure panel, apart from it, so it never reads as part of it.
    button(canvas, "clearSave", 200, 64, 830, -485, "清除存档", [m] {
        if (m) m->openClearSaveConfirm();
    }, Color::rgb(0x6B2A2A), 28);
    // Clearing deletes every run, unlock, achievement and cleared-run list: never on one tap.
    menu->clearSaveConfirm = askFirst(canvas, "clearSaveConfirm",
                                      "清除存档将删除全部冒险进度、解锁、成就与通关记录，并退出游戏。确定吗？",
                                      "confirmClearSave", [m] {
                                          if (m) m->clearSave();
                                      }, "cancelClearSave", Color::rgb(0x6B2A2A))->ref();

    buildCommonGamePanel(canvas, menu, summary);
    buildTutorialParts(canvas, menu);
    tipsUI::create(canvas);

    // The sign-in flow and its dialogs, above everything else on the menu.
    buildSignInDialogs(canvas, [m] {
        if (m) m->startAnime();
    });
}

}  // namespace

void registerMainMenuScene() { engine::SceneManager::registerScene("mainMenu", buildMenu); }

}  // namespace game
