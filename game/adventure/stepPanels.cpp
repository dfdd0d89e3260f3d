/*
 * Builds the step panels under the canvas and connects them to their screen components.
 * buildStepPanels passes the five fading panels to the stepPanelBuild functions and installs the
 * seams; the copy, deletion and enchanting screens are built here. Panels are switched on and off,
 * while the components sit on children of one shared "stepScreens" object. Button handlers and
 * seams look a screen up through its static instance at the moment of the call and do nothing when
 * there is none. buildCopyDeletePanels searches the holder for the random event screen, so it has
 * to run after buildStepPanels for that screen to receive the deletion panel.
 */
#include "game/adventure/stepPanels.h"
#include "game/adventure/stepViews.h"

#include "engine/core/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/adventure/chooseAward.h"
#include "game/adventure/copyCard.h"
#include "game/adventure/deleteCard.h"
#include "game/adventure/enchantmentControl.h"
#include "game/adventure/fuseCardLevel.h"
#include "game/adventure/getAward.h"
#include "game/adventure/randomEvent.h"
#include "game/adventure/shopLevel.h"
#include "game/adventure/stepPanelKit.h"
#include "game/adventure/stepSeams.h"
#include "game/meta/screenBuild.h"
#include "game/views/cardPrefab.h"
#include "game/views/enchantmentPrefab.h"
#include "game/views/selectionModes.h"
#include "game/views/uiStyle.h"

namespace game {

namespace kit = stepPanelKit;

namespace {

// The always-active object that carries the step screens' components.
engine::GameObject* holderOf(engine::GameObject* canvas) {
    // Found by name, so whichever builder runs first makes the holder and the others reuse it. The
    // name here and in the create call below must stay the same, or each builder would get a
    // holder of its own.
    if (auto* h = canvas->findChild("stepScreens")) return h;
    auto* h = engine::GameObject::create("stepScreens", canvas);
    h->transform().setSize(0.f, 0.f);
    return h;
}

}  // namespace

void buildStepPanels(engine::GameObject* canvas, stepPanelSet& out) {
    engine::GameObject* holder = holderOf(canvas);
    stepPanelBuild::chooseAwardPanel(canvas, holder, out);
    stepPanelBuild::shopPanel(canvas, holder, out);
    stepPanelBuild::randomEventPanel(canvas, holder, out);
    stepPanelBuild::fusePanel(canvas, holder, out);
    stepPanelBuild::getAwardPanel(canvas, holder, out);
    // The copy, deletion and enchanting screens need not exist yet: their seams do nothing until
    // the later builders have made them.
    installStepSeams();
}

void buildCopyDeletePanels(engine::GameObject* canvas, stepPanelSet& out) {
    engine::GameObject* holder = holderOf(canvas);

    auto* copyPanel = kit::stepPanel(canvas, out.copyCardPanel, "copyCardPanel");
    // The component goes under the holder and not on the panel, so hiding the panel does not
    // switch the screen off.
    auto* copy = engine::GameObject::create("copyCard", holder)->addComponent<copyCard>();
    kit::text(copyPanel, "title", 1200, 80, 0, 390, 44, "选择1张卡牌复制", 0xF2D9A0);
    copy->content = kit::cardGrid(copyPanel, "cardList", 1800, 640, 0, 0)->ref();
    copy->cardPrefab = stepViews::cardTemplate;
    copy->leaveBtn = kit::button(copyPanel, "leave", "离开", 0, -390, [] {
                         // The handler captures nothing and asks for the instance when tapped, so
                         // it holds no pointer to a screen that may be gone by then.
                         if (copyCard::instance) copyCard::instance->leave();
                     })->ref();
    out.copyCardPanel = copyPanel;

    auto* deletePanel = kit::stepPanel(canvas, out.deleteCardPanel, "deleteCardPanel");
    auto* del = engine::GameObject::create("deleteCard", holder)->addComponent<deleteCard>();
    kit::text(deletePanel, "title", 1200, 80, 0, 390, 44, "删除卡牌", 0xF2D9A0);
    del->notice = kit::text(deletePanel, "notice", 1400, 60, 0, 330, 36)->ref<engine::Text>();
    // 580 high around -20, the list spans y = 270 to -310. That keeps it clear of the notice,
    // whose lower edge is at 300, and of the button, whose upper edge is at -354.
    del->content = kit::cardGrid(deletePanel, "cardList", 1800, 580, 0, -20)->ref();
    del->cardPrefab = stepViews::cardTemplate;
    kit::button(deletePanel, "closePanel", "完成", 0, -390, [] {
        if (deleteCard::instance) deleteCard::instance->closePanel();
    });
    out.deleteCardPanel = deletePanel;
    // "换牌" opens the same deletion screen.
    if (auto* ev = holder->findChild("randomEvent"))
        if (auto* r = ev->getComponent<randomEvent>()) r->deleteCardPanel = deletePanel->ref();
}

void buildEnchantingPanels(engine::GameObject* canvas, engine::GameObject* bagButton) {
    engine::GameObject* holder = holderOf(canvas);
    auto* ec = engine::GameObject::create("enchantmentControl", holder)->addComponent<enchantmentControl>();

    // The bag stands on a dialog of its own over the dimmed screen; more stones than a row holds
    // scroll inside it.
    auto* bag = kit::panel(canvas, "enchantmentPanel");
    screenBuild::dialog(bag, "box", 1640, 780, 0, -40);
    kit::text(bag, "title", 1200, 80, 0, 300, 44, "附魔石背包", 0xF2D9A0);
    auto* stones = kit::itemGrid(bag, "stoneList", 1560, 560, 0, -10,
                                 {selectionModes::itemWidth, selectionModes::itemHeight}, 5);
    // itemGrid returned the grid inside the scroll view, so this renames the inner object; the
    // scroll view around it keeps the name "stoneList".
    stones->setName("content");
    if (auto* grid = stones->getComponent<engine::GridLayoutGroup>()) grid->centreShortRows = true;
    ec->content = stones->ref();
    auto* empty = kit::text(bag, "emptyNotice", 1000, 80, 0, 20, 36, "背包是空的", 0xBBBBBB);
    // The watcher sits on the bag and not on the notice it switches. Until both references below
    // are set its lateUpdate returns early.
    auto* watch = bag->addComponent<kit::emptyListNotice>();
    watch->list = stones->ref();
    watch->notice = empty->gameObject()->ref();
    ec->enchantmentPanel = bag->ref();
    // The screen gets a function that makes a stone view under a given parent and returns it as a
    // plain GameObject, so it need not know the prefab's class.
    ec->ePrefab = [](engine::GameObject* p) { return enchantmentPrefab::create(p)->gameObject(); };
    kit::button(bag, "closeEnchantmentPanel", "关闭", 0, -360, [] {
        if (enchantmentControl::instance) enchantmentControl::instance->closeEnchantmentPanel();
    });
    bag->setActive(false);

    // Solid: it opens over the stone bag, whose own controls must not show through.
    auto* list = kit::solidPanel(canvas, "cardEnchantmentPanel");
    ec->notice = kit::text(list, "notice", 1600, 80, 0, 470, 36)->ref<engine::Text>();
    ec->ceContent = kit::cardGrid(list, "cardList", 1800, 800, 0, -10)->ref();
    ec->cardPrefab = stepViews::cardTemplate;
    // No emptyListNotice watches this list, unlike the bag's: the notice is built active and
    // handed to the screen.
    ec->emptyNotice = kit::text(list, "emptyNotice", 1000, 80, 0, 60, 36, "没有可以附魔的卡牌")->gameObject()->ref();
    auto* putIn = kit::button(list, "putInBag", "放入背包", -160, -470, [] {
        if (enchantmentControl::instance) enchantmentControl::instance->putInBag();
    });
    ec->putInBagBtn = putIn->ref();
    auto* close = kit::button(list, "closeCardPanel", "关闭", 160, -470, [] {
        if (enchantmentControl::instance) enchantmentControl::instance->closeCardPanel();
    });
    // With both shown, the buttons stand at -160 and 160, where they were built. If putInBag is
    // hidden, the close button slides to x = 0, and it moves back once the other returns.
    kit::centreShown(list, {putIn, close}, 320.f);
    ec->cardEnchantmentPanel = list->ref();
    list->setActive(false);

    // Without a bag button no dot is made and ec->redDot stays unset.
    if (bagButton) {
        auto* dot = engine::GameObject::create("redDot", bagButton);
        dot->transform().setSize(24.f, 24.f);
        // The dot's centre lies 8 inside the button's top right corner on both axes. On a 100 x 60
        // button that is (42, 22), so the dot, 12 from centre to edge, reaches 4 past the corner's
        // two sides.
        dot->transform().setLocalPosition(bagButton->transform().size().x / 2.f - 8.f,
                                          bagButton->transform().size().y / 2.f - 8.f);
        auto* img = dot->addComponent<engine::Image>();
        img->setSprite(uiStyle::tileSprite);
        img->color = engine::Color::rgb(0xE0302A);
        // The dot takes no pointer, so a tap on that corner still reaches the bag button.
        img->raycastTarget = false;
        dot->setActive(false);
        ec->redDot = dot->ref();
    }
}

// Each assignment replaces what the seam held, so calling this again is harmless. The lambdas
// capture nothing and test the instance on every call: a seam used while its screen is absent
// returns quietly, and the caller gets no sign that nothing was opened.
void installStepSeams() {
    stepSeams::setAward = [](const stepSeams::stepRecord& step, const awardInformation& option) {
        if (chooseAward::instance) chooseAward::instance->setAward(step, option);
    };
    stepSeams::setItem = [](const stepSeams::stepRecord& step, const awardInformation& option) {
        if (shopLevel::instance) shopLevel::instance->setItem(step, option);
    };
    stepSeams::copyOpenPanel = [] {
        if (copyCard::instance) copyCard::instance->openPanel();
    };
    stepSeams::deleteOpenPanel = [](const stepSeams::stepRecord& step) {
        if (deleteCard::instance) deleteCard::instance->openPanel(step);
    };
    stepSeams::deleteFreshNotice = [] {
        if (deleteCard::instance) deleteCard::instance->freshNotice();
    };
    stepSeams::randomEventShow = [](const stepSeams::stepRecord& step) {
        if (randomEvent::instance) randomEvent::instance->show(step);
    };
    stepSeams::fuseShow = [](const std::string& type) {
        if (fuseCardLevel::instance) fuseCardLevel::instance->show(type);
    };
    stepSeams::fuseConfirmSelect = [] {
        if (fuseCardLevel::instance) fuseCardLevel::instance->confirmSelect();
    };
    stepSeams::getAwardShow = [](const stepSeams::stepRecord& step, const awardInformation& option) {
        if (getAward::instance) getAward::instance->show(step, option);
    };
    stepSeams::openEnchantmentPanel = [] {
        if (enchantmentControl::instance) enchantmentControl::instance->openEnchantmentPanel();
    };
    stepSeams::openCardEnchantmentPanel = [](int etype) {
        if (enchantmentControl::instance) enchantmentControl::instance->openCardEnchantmentPanel(etype);
    };
    stepSeams::enchantmentCard = [] {
        if (enchantmentControl::instance) enchantmentControl::instance->enchantmentCard();
    };
}

}  // namespace game
