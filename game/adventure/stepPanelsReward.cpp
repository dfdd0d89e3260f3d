// Panels of the choose-one reward and the stone reward.
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/adventure/chooseAward.h"
#include "game/adventure/getAward.h"
#include "game/adventure/stepPanelKit.h"
#include "game/adventure/stepPanels.h"
#include "game/adventure/stepViews.h"
#include "game/views/cardPrefab.h"
#include "game/views/enchantmentPrefab.h"
#include "game/views/ppShowPrefab.h"
#include "game/views/treasureShowPrefab.h"
#include "game/views/uiStyle.h"

namespace game::stepPanelBuild {

namespace kit = stepPanelKit;

namespace {

// Turns an action on the choose-one screen into a button handler that finds the screen when tapped
// and does nothing if there is none.
template <class F>
std::function<void()> onAward(F f) {
    return [f] {
        if (auto* s = chooseAward::instance.get()) f(*s);
    };
}

}  // namespace

void chooseAwardPanel(engine::GameObject* canvas, engine::GameObject* holder, stepPanelSet& out) {
    auto* panel = kit::stepPanel(canvas, out.awardNChoose1Panel, "awardNChoose1Panel");
    auto* ca = engine::GameObject::create("chooseAward", holder)->addComponent<chooseAward>();
    ca->title = kit::text(panel, "title", 1200, 90, 0, 380, 56, "", 0xF2D9A0)->ref<engine::Text>();
    ca->notice = kit::text(panel, "notice", 1500, 70, 0, 310, 28, "", 0xC8D2DC)->ref<engine::Text>();
    ca->awardList = kit::row(panel, "awardList", 0, 380)->ref();
    ca->card = stepViews::cardTemplate;
    // These factories all return the view's GameObject, so views of different kinds can stand in
    // the one awardList row.
    ca->treasureShow = [](engine::GameObject* p) { return treasureShowPrefab::create(p)->gameObject(); };
    ca->enchantment = [](engine::GameObject* p) { return enchantmentPrefab::create(p)->gameObject(); };
    ca->ppShow = [](engine::GameObject* p) { return ppShowPrefab::create(p)->gameObject(); };
    auto* skip = kit::button(panel, "notChoose", "跳过奖励", 0, -380, onAward([](chooseAward& s) { s.notChoose(); }), 320, 80);
    // Makes room for the gold amount in the same button. The button spans x = -160 to 160 and the
    // amount, 120 wide around 100, takes 40 to 160, so the caption is centred at -50 instead of 0.
    skip->findChild("label")->transform().setLocalPosition(-50.f, 0.f);
    ca->goldAward = kit::text(skip, "goldAward", 120, 80, 100, 0, 28, "", 0xFFD94A)->ref<engine::Text>();

    // The cover takes the pointer, so the rewards and the skip button beneath cannot be tapped
    // while the question is open.
    auto* question = kit::cover(panel, "exchangeCardConfirm", 0.8f);
    // A solid dialog under the question, so the cards behind do not show through its text.
    auto* dialog = engine::GameObject::create("dialog", question);
    dialog->transform().setSize(1200.f, 460.f);
    // 460 high around -10, the dialog spans y = 220 to -240, which holds the question at 120 and
    // the lowest button, whose lower edge is at -176.
    dialog->transform().setLocalPosition(0.f, -10.f);
    auto* plate = dialog->addComponent<engine::Image>();
    uiStyle::dressDialog(plate);
    // Has to follow dressDialog, so that whatever alpha the dressing leaves, the plate ends up
    // opaque.
    plate->color.a = 1.f;
    kit::text(question, "question", 1000, 80, 0, 120, 36, "把这张卡牌加入牌组，还是替换牌组中的一张牌？");
    kit::button(question, "addNewCard", "加入牌组", -200, -20, onAward([](chooseAward& s) { s.addNewCard(); }));
    kit::button(question, "exchangeCard", "替换卡牌", 200, -20, onAward([](chooseAward& s) { s.exchangeCard(); }));
    kit::button(question, "closeExchange", "取消", 0, -140, onAward([](chooseAward& s) { s.closeExchange(); }));
    question->setActive(false);
    ca->exchangeCardConfirm = question->ref();

    auto* exchange = kit::solidCover(panel, "exchangeCardPanel");
    kit::text(exchange, "title", 1200, 80, 0, 390, 44, "选择要被替换的卡牌", 0xF2D9A0);
    ca->content = kit::cardGrid(exchange, "cardList", 1800, 620, 0, 0)->ref();
    // Calls the same closeExchange() as the cancel button of the question, so that method has to
    // serve both layers.
    kit::button(exchange, "closeExchange", "返回", 0, -390, onAward([](chooseAward& s) { s.closeExchange(); }));
    exchange->setActive(false);
    ca->exchangeCardPanel = exchange->ref();

    out.awardNChoose1Panel = panel;
}

// Simpler than the choose-one panel: the stones stand in one row and the only button runs
// confirm(), with no way to skip. The title and notice are built empty and handed to the screen as
// references, as are the row and the function that makes a stone view.
void getAwardPanel(engine::GameObject* canvas, engine::GameObject* holder, stepPanelSet& out) {
    auto* panel = kit::stepPanel(canvas, out.getAwardPanel, "getAwardPanel");
    auto* ga = engine::GameObject::create("getAward", holder)->addComponent<getAward>();
    ga->title = kit::text(panel, "title", 1200, 90, 0, 380, 56, "", 0xF2D9A0)->ref<engine::Text>();
    ga->notice = kit::text(panel, "notice", 1500, 70, 0, 310, 28, "", 0xC8D2DC)->ref<engine::Text>();
    ga->awardList = kit::row(panel, "awardList", 20, 380)->ref();
    ga->ePrefab = [](engine::GameObject* p) { return enchantmentPrefab::create(p)->gameObject(); };
    kit::button(panel, "confirm", "使用", 0, -380, [] {
        if (getAward::instance) getAward::instance->confirm();
    });
    out.getAwardPanel = panel;
}

}  // namespace game::stepPanelBuild
