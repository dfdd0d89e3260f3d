// Panels of the random event and of the fusion step.
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/adventure/fuseCardLevel.h"
#include "game/adventure/randomEvent.h"
#include "game/adventure/stepPanelKit.h"
#include "game/adventure/stepPanels.h"
#include "game/adventure/stepViews.h"
#include "game/views/cardPrefab.h"
#include "game/views/enchantmentPrefab.h"
#include "game/views/treasureShowPrefab.h"
#include "game/views/uiStyle.h"

namespace game::stepPanelBuild {

namespace kit = stepPanelKit;

namespace {

// Turns an action on the random event screen into a button handler. `f` is copied into the
// closure, and the screen is looked up when the button is tapped; if there is none, the tap does
// nothing.
template <class F>
std::function<void()> onEvent(F f) {
    return [f] {
        if (auto* s = randomEvent::instance.get()) f(*s);
    };
}

// The same guard for the fusion screen. `f` is held by value because it outlives the builder:
// cardSlot, for one, passes a lambda that carries its own copy of `material`.
template <class F>
std::function<void()> onFuse(F f) {
    return [f] {
        if (auto* s = fuseCardLevel::instance.get()) f(*s);
    };
}

// A card slot of the fusion panel: a frame that lists candidates when tapped.
engine::GameObject* cardSlot(engine::GameObject* parent, const char* name, const char* caption, float x, bool material) {
    // The frame is the button itself, 30 wider and higher than a card, so a rim of 15 stays
    // visible round the card inside. `material` tells selectCard which of the two slots was
    // tapped.
    auto* slot = kit::button(parent, name, caption, x, 40, onFuse([material](fuseCardLevel& s) { s.selectCard(material); }),
                             cardPrefab::width + 30.f, cardPrefab::height + 30.f, 0x2B3444);
    // The button centres its label, where a card would cover it. Its centre is moved to 40 above
    // the card's upper edge, which is 25 above the frame.
    slot->findChild("label")->transform().setLocalPosition(0.f, cardPrefab::height / 2.f + 40.f);
    auto* holder = engine::GameObject::create(material ? "materialCard" : "targetCard", slot);
    holder->transform().setSize(cardPrefab::width, cardPrefab::height);
    // The caller gets the inner holder and not the button, so cards can be put in and cleared out
    // without touching the frame or its caption.
    return holder;
}

}  // namespace

void randomEventPanel(engine::GameObject* canvas, engine::GameObject* holder, stepPanelSet& out) {
    auto* panel = kit::stepPanel(canvas, out.randomEventPanel, "randomEventPanel");
    auto* ev = engine::GameObject::create("randomEvent", holder)->addComponent<randomEvent>();
    ev->cardPrefab = stepViews::cardTemplate;
    ev->treasurePrefab = [](engine::GameObject* p) { return treasureShowPrefab::create(p)->gameObject(); };
    ev->ePrefab = [](engine::GameObject* p) { return enchantmentPrefab::create(p)->gameObject(); };

    // The event's own view is grouped under one object, a sibling of the card choice below, so
    // either can be shown without the other.
    auto* main = engine::GameObject::create("main", panel);
    main->transform().setSize(panel->transform().size());
    ev->main = main->ref();
    // The event's picture is a square emblem: it sits on a framed backing of its own and keeps its
    // shape instead of being stretched to the wide box.
    auto* frame = engine::GameObject::create("imageFrame", main);
    // 40 wider than the picture box on every side (640 x 420 against 560 x 340), and centred on
    // the same point; move the two together.
    frame->transform().setSize(640.f, 420.f);
    frame->transform().setLocalPosition(-420.f, 110.f);
    auto* frameLook = frame->addComponent<engine::Image>();
    frameLook->raycastTarget = false;
    uiStyle::dressPanel(frameLook, engine::Color::rgb(0x2A3A2A));
    auto* picture = engine::GameObject::create("image", main);
    picture->transform().setSize(560.f, 340.f);
    picture->transform().setLocalPosition(-420.f, 110.f);
    ev->image = picture->addComponent<engine::Image>()->ref<engine::Image>();
    ev->image->raycastTarget = false;
    // A square picture comes out as 340 x 340 in this 560 x 340 box.
    ev->image->preserveAspect = true;
    ev->des = kit::text(main, "des", 760, 420, 360, 110, 28)->ref<engine::Text>();
    // Low enough that a tip over it stays under the picture's frame.
    auto* option = kit::button(main, "clickOption1", "", 0, -225, onEvent([](randomEvent& s) { s.clickOption1(); }), 640, 80);
    // The button is built with an empty caption. The screen receives the button and, separately,
    // the Text of its label, so the wording can be set for each event.
    ev->optionBtn = option->ref();
    ev->option1 = option->findChild("label")->getComponent<engine::Text>()->ref<engine::Text>();
    kit::button(main, "jump", "离开", 0, -380, onEvent([](randomEvent& s) { s.jump(); }));

    // The award area leaves the option and the leave control reachable: a further use or leaving
    // is the player's choice while an item waits.
    // The area is a solid panel of its own over the event's picture and text, not a dimming that
    // stops half way.
    auto* awardArea = kit::cover(main, "awardBG", 1.f);
    // cover gave the area the size of `main`; this cuts it to 600 around y = 140, from 440 down to
    // -160. The option's upper edge is at -185 and the leave button's at -344, so neither is
    // covered. Making the area taller or lower would take the pointer from them.
    awardArea->transform().setSize(1920.f, 600.f);
    awardArea->transform().setLocalPosition(0.f, 140.f);
    uiStyle::dressPanel(awardArea->getComponent<engine::Image>(), uiStyle::panel);
    ev->award = kit::row(awardArea, "award", 60, 340)->ref();
    auto* take = kit::button(awardArea, "confirm", "获得", -160, -240, onEvent([](randomEvent& s) { s.confirm(); }));
    auto* drop = kit::button(awardArea, "giveUp", "放弃", 160, -240, onEvent([](randomEvent& s) { s.giveUp(); }));
    ev->giveUpBtn = drop->ref();
    // Only the give-up button is handed to the screen. When it is hidden, the confirm button moves
    // from -160 to the middle.
    kit::centreShown(awardArea, {take, drop}, 320.f);
    awardArea->setActive(false);
    ev->awardBG = awardArea->ref();

    auto* choose = engine::GameObject::create("chooseCardPanel", panel);
    choose->transform().setSize(panel->transform().size());
    kit::text(choose, "title", 1200, 80, 0, 380, 44, "选择1张卡牌加入牌组", 0xF2D9A0);
    ev->cardList = kit::row(choose, "cardList", 20, 380)->ref();
    // A second leave button, because the one in `main` is out of reach while `main` is hidden;
    // both run the same jump().
    kit::button(choose, "jump", "离开", 0, -380, onEvent([](randomEvent& s) { s.jump(); }));
    choose->setActive(false);
    ev->chooseCardPanel = choose->ref();

    // The card exchange is not offered; its panel stays hidden.
    auto* exchange = engine::GameObject::create("exchangeCardPanel", panel);
    exchange->transform().setSize(panel->transform().size());
    // The screen still gets real objects for `content` and the panel, so its references are filled
    // even though the panel is hidden.
    ev->content = engine::GameObject::create("content", exchange)->ref();
    exchange->setActive(false);
    ev->exchangeCardPanel = exchange->ref();

    out.randomEventPanel = panel;
}

void fusePanel(engine::GameObject* canvas, engine::GameObject* holder, stepPanelSet& out) {
    auto* panel = kit::stepPanel(canvas, out.fuseCardPanel, "fuseCardPanel");
    auto* fc = engine::GameObject::create("fuseCardLevel", holder)->addComponent<fuseCardLevel>();
    fc->cardPrefab = stepViews::cardTemplate;
    fc->title = kit::text(panel, "title", 1000, 90, 0, 390, 56, "", 0xF2D9A0)->ref<engine::Text>();
    fc->notice = kit::text(panel, "notice", 1500, 70, 0, 325, 28)->ref<engine::Text>();
    // Both fields point at the holder inside the slot, as returned by cardSlot, and not at the
    // tappable frame.
    fc->materialCard = cardSlot(panel, "selectCardMaterial", "融合原料", -360, true)->ref();
    fc->targetCard = cardSlot(panel, "selectCardTarget", "融合主体", 360, false)->ref();
    kit::button(panel, "clearMaterialCard", "清空原料", -360, -270, onFuse([](fuseCardLevel& s) { s.clearMaterialCard(); }));
    kit::button(panel, "clearTargetCard", "清空主体", 360, -270, onFuse([](fuseCardLevel& s) { s.clearTargetCard(); }));
    kit::text(panel, "plus", 120, 120, 0, 40, 80, "+", 0xF2D9A0);
    // The one button of this row that the screen gets a reference to. The row has fixed places at
    // -260, 0 and 260 and no centredGroup, so hiding a button would leave a gap.
    fc->buttonFuse = kit::button(panel, "fuseButton", "融合", -260, -380, onFuse([](fuseCardLevel& s) { s.fuseButton(); }))->ref();
    kit::button(panel, "resetButton", "重置", 0, -380, onFuse([](fuseCardLevel& s) { s.resetButton(); }));
    kit::button(panel, "jump", "跳过", 260, -380, onFuse([](fuseCardLevel& s) { s.jump(); }));
    kit::button(panel, "showHelpText", "?", 840, 380, onFuse([](fuseCardLevel& s) { s.showHelpText(); }), 72, 72);

    auto* candidates = kit::solidCover(panel, "fuseCardPanel");
    // Renamed because a step panel made above is itself called "fuseCardPanel", and a search by
    // that name could meet either.
    candidates->setName("candidatePanel");
    fc->title2 = kit::text(candidates, "title2", 1000, 80, 0, 390, 44, "", 0xF2D9A0)->ref<engine::Text>();
    fc->notice2 = kit::text(candidates, "notice2", 1200, 60, 0, 330, 28)->ref<engine::Text>();
    fc->content = kit::cardGrid(candidates, "cardList", 1800, 580, 0, -10)->ref();
    fc->emptyNotice = kit::text(candidates, "emptyNotice", 1000, 80, 0, 60, 36, "没有可以融合的卡牌")->gameObject()->ref();
    kit::button(candidates, "closeCandidates", "返回", 0, -390, onFuse([](fuseCardLevel& s) { s.closeCandidates(); }));
    candidates->setActive(false);
    // Mind the two fields of one name: here fuseCardPanel is the candidate list laid over the
    // step, while out.fuseCardPanel below is the whole step panel.
    fc->fuseCardPanel = candidates->ref();

    auto* preview = kit::solidCover(panel, "fuseCardInfoPanel");
    kit::text(preview, "title", 1000, 80, 0, 390, 44, "融合结果", 0xF2D9A0);
    auto* shown = engine::GameObject::create("cardContent", preview);
    shown->transform().setSize(cardPrefab::width, cardPrefab::height);
    shown->transform().setLocalPosition(0.f, 20.f);
    // The scale is on the container, so a card view made inside it at its normal size shows 1.2
    // times as large.
    shown->transform().setLocalScale(1.2f);
    fc->cardContent = shown->ref();
    kit::button(preview, "confirmFuse", "确认融合", -160, -380, onFuse([](fuseCardLevel& s) { s.confirmFuse(); }));
    kit::button(preview, "closePreview", "返回", 160, -380, onFuse([](fuseCardLevel& s) { s.closePreview(); }));
    preview->setActive(false);
    fc->fuseCardInfoPanel = preview->ref();

    auto* help = kit::solidCover(panel, "helpPanel");
    // The screen is given the text but not the cover round it, which is the text's parent. Keep
    // that nesting and the name "helpPanel" unless the screen's help methods are changed with
    // them.
    fc->helpText = kit::text(help, "helpText", 1200, 600, 0, 40, 36)->ref<engine::Text>();
    kit::button(help, "closeHelp", "关闭", 0, -380, onFuse([](fuseCardLevel& s) { s.closeHelp(); }));
    help->setActive(false);

    out.fuseCardPanel = panel;
}

}  // namespace game::stepPanelBuild
