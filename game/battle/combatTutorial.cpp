#include "game/battle/combatTutorial.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/account/TAEventControl.h"
#include "game/battle/battlePause.h"
#include "game/battle/tutorialTips.h"
#include "game/data/loadJson.h"
#include "game/data/unlockProgress.h"
#include "game/meta/screenBuild.h"
#include "game/views/viewBuild.h"

namespace game {

namespace {

constexpr const char* pauseReason = "tutorial";
constexpr const char* forbidden = "禁止操作";
constexpr const char* limited = "限定操作";
constexpr const char* free = "自由操作";

std::string rewrite(std::string_view content, const char* open) {
    std::string out;
    const std::string_view l = "【", r = "】";
    for (size_t i = 0; i < content.size();) {
        if (content.substr(i, l.size()) == l) {
            out += open;
            i += l.size();
        } else if (content.substr(i, r.size()) == r) {
            out += "</color>";
            i += r.size();
        } else if (content[i] == 't') {
            out += '\n';
            ++i;
        } else {
            out += content[i++];
        }
    }
    return out;
}

const char* actionOf(tutorialInput input) {
    switch (input) {
        case tutorialInput::endTurn: return "结束回合";
        case tutorialInput::clickCharacter: return "点击图标";
        case tutorialInput::minionTipsClosed: return "按住随从图标";
        default: return "出牌";
    }
}

}  // namespace

gateResult combatTutorial::gate(std::string_view state, tutorialInput input, bool judge) {
    const bool f = state == forbidden, l = state == limited, o = state == free;
    if (!f && !l && !o) return {true, false};
    switch (input) {
        case tutorialInput::endTurn:
            if (f) return {false, false};
            return l ? gateResult{judge, judge} : gateResult{true, judge};
        case tutorialInput::handPress: return {!f, false};
        case tutorialInput::dragOrDoubleTap:
            if (f) return {false, false};
            return {l ? judge : true, false};
        case tutorialInput::cardPlayed:
            if (f) return {true, false};
            return {true, l ? true : judge};
        case tutorialInput::clickCharacter:
            if (f) return {false, false};
            return l ? gateResult{judge, judge} : gateResult{true, false};
        case tutorialInput::minionTipsClosed: return {true, l && judge};
    }
    return {true, false};
}

bool combatTutorial::pass(tutorialInput input, std::string_view name) {
    if (unlockProgress::finishCombatTutorial) return true;
    auto* t = instance.get();
    if (!t) return true;
    const bool judge = t->actionJudge(actionOf(input), input == tutorialInput::endTurn ? std::string_view{} : name);
    const gateResult r = gate(t->tutorialState, input, judge);
    if (r.trigger) t->trigger();
    return r.allow;
}

std::string combatTutorial::stepText(std::string_view content) { return rewrite(content, "<color=#21610B>"); }

std::string combatTutorial::pageText(std::string_view content) { return rewrite(content, "<color=#00FF00>"); }

bool combatTutorial::scripted() const { return !unlockProgress::useImageTutorial; }

void combatTutorial::awake() {
    instance = ref<combatTutorial>();
    if (unlockProgress::finishCombatTutorial) return;
    if (!scripted()) {
        tutorialState = free;
        return;
    }
    tutorialState = forbidden;
    viewBuild::setActive(tContent, true);
    viewBuild::setActive(tMask, true);
    viewBuild::setActive(tTips, true);
    auto collect = [](const engine::Ref<engine::GameObject>& parent, std::vector<engine::Ref<engine::GameObject>>& out) {
        out.clear();
        if (!parent) return;
        for (const auto& c : parent->children()) out.push_back(c->ref());
    };
    collect(tMask, maskList_);
    collect(tTips, tipsList_);
    collect(tContent, contentList_);
}

void combatTutorial::onDestroy() {
    if (instance.get() == this) instance = {};
    battlePause::remove(pauseReason);
}

void combatTutorial::start() {
    if (unlockProgress::finishCombatTutorial) return;
    index = 0;
    if (!scripted()) {
        if (image) image->gameObject()->setActive(true);
        if (imageText && imageText->gameObject()->parent()) imageText->gameObject()->parent()->setActive(true);
        showPage();
        viewBuild::setActive(leftButton, false);
        return;
    }
    clock_ = clock2_ = 0.f;
    loadStep(0);
    for (size_t i = 0; i + 1 < maskList_.size(); ++i) setMask(static_cast<int>(i), 0.f);
    viewBuild::setActive(tMask, false);
    for (auto& p : tipsList_)
        if (p) p->setActive(false);
    for (auto& p : contentList_)
        if (p) p->setActive(false);
    viewBuild::setActive(tContent, false);
    if (image) image->gameObject()->setActive(false);
}

void combatTutorial::loadStep(int i) {
    const auto& steps = loadJson::tutorialAll.allCombatT;
    hasStep_ = i >= 0 && i < static_cast<int>(steps.size());
    if (!hasStep_) return;
    ctInfo_ = steps[static_cast<size_t>(i)];
    delay_ = static_cast<float>(ctInfo_.delay) / 10.f;
    duration_ = static_cast<float>(ctInfo_.contentDuration) / 10.f;
}

engine::GameObject* combatTutorial::element(const std::vector<engine::Ref<engine::GameObject>>& list, int i,
                                            const char* what) {
    if (i < 0) return nullptr;
    if (i >= static_cast<int>(list.size())) {
        engine::Log::warnOnce(std::string("tutorial.") + what + std::to_string(i),
                              std::string("tutorial: step asks for ") + what + " " + std::to_string(i) +
                                  ", the battle screen has " + std::to_string(list.size()) + "; skipped");
        return nullptr;
    }
    return list[static_cast<size_t>(i)].get();
}

void combatTutorial::setMask(int i, float scale) {
    if (auto* m = element(maskList_, i, "mask")) m->transform().setLocalScale({scale, scale, 1.f});
}

void combatTutorial::setActive(const std::vector<engine::Ref<engine::GameObject>>& list, int i, const char* what, bool on) {
    if (auto* o = element(list, i, what)) o->setActive(on);
}

void combatTutorial::update() {
    if (unlockProgress::finishCombatTutorial || !scripted() || !hasStep_) return;
    const float dt = engine::Time::deltaTime();
    if (startTiming_) {
        if (clock_ >= delay_) {
            startTiming_ = false;
            battlePause::add(pauseReason);
            clock_ = 0.f;
            setActive(tipsList_, ctInfo_.tipsIndex, "pointer", true);
            if (duration_ > 0.f) {
                viewBuild::setActive(tContent, true);
                if (auto* panel = element(contentList_, ctInfo_.contentIndex, "text panel")) {
                    panel->setActive(true);
                    if (auto* t = panel->findChild("Text"))
                        if (auto* text = t->getComponent<engine::Text>()) text->setText(stepText(ctInfo_.content.str()));
                }
                viewBuild::setActive(tMask, true);
                setMask(ctInfo_.roundIndex, 1.f);
                if (image) {
                    const bool has = !ctInfo_.image.empty();
                    image->gameObject()->setActive(has);
                    if (has) image->setSprite(ctInfo_.image.str());
                }
                startTiming2_ = true;
                clock2_ = 0.f;
            } else {
                click();
            }
        } else {
            clock_ += dt;
        }
    }
    if (startTiming2_) {
        if (clock2_ > duration_) click();
        else clock2_ += dt;
    }
}

void combatTutorial::click() {
    if (!hasStep_) return;
    startTiming2_ = false;
    battlePause::remove(pauseReason);
    setActive(contentList_, ctInfo_.contentIndex, "text panel", false);
    setMask(ctInfo_.roundIndex, 0.f);
    viewBuild::setActive(tContent, false);
    viewBuild::setActive(tMask, false);
    if (image) image->gameObject()->setActive(false);
    const std::string after = ctInfo_.afterClick.str();
    if (after == "下一步") {
        setActive(tipsList_, ctInfo_.tipsIndex, "pointer", false);
        passLast();
    } else if (after == "等待触发") {
        tutorialState = limited;
    } else if (after == "自由操作") {
        tutorialState = free;
    }
}

void combatTutorial::trigger() {
    if (!hasStep_) return;
    setActive(tipsList_, ctInfo_.tipsIndex, "pointer", false);
    passLast();
}

// index + 1: the next step with its delay clock, or the end of the script.
void combatTutorial::passLast() {
    ++index;
    loadStep(index);
    if (!hasStep_) {
        tutorialState = free;
        sendFinish();
        return;
    }
    startTiming_ = true;
    clock_ = 0.f;
    tutorialState = forbidden;
}

void combatTutorial::sendFinish() {
    if (finishSent_ > 0) return;
    ++finishSent_;
    TAEventControl::finishTutorial(unlockProgress::useImageTutorial);
}

bool combatTutorial::actionJudge(std::string_view action, std::string_view param) const {
    if (!hasStep_ || ctInfo_.action.str() != action) return false;
    return ctInfo_.param.str() == param || (ctInfo_.action == "出牌" && ctInfo_.param == "任意");
}

void combatTutorial::showPage() {
    const auto& pages = loadJson::tutorialAll.allImageT;
    if (index < 0 || index >= static_cast<int>(pages.size())) return;
    const auto& page = pages[static_cast<size_t>(index)];
    if (image) image->setSprite(page.image.str());
    viewBuild::setText(imageText, pageText(page.content.str()));
}

void combatTutorial::clickLeftRightButton(bool left) {
    const int last = static_cast<int>(loadJson::tutorialAll.allImageT.size()) - 1;
    auto caption = [this](const char* s) {
        if (auto* t = rightButton ? rightButton->findChild("Text") : nullptr)
            if (auto* text = t->getComponent<engine::Text>()) text->setText(s);
    };
    if (left) {
        if (index <= 0) return;
        if (index == 1) viewBuild::setActive(leftButton, false);
        --index;
        caption("下一步");
        showPage();
        return;
    }
    if (index >= last) {
        if (image) image->gameObject()->setActive(false);
        if (imageText && imageText->gameObject()->parent()) imageText->gameObject()->parent()->setActive(false);
        sendFinish();
        return;
    }
    ++index;
    viewBuild::setActive(leftButton, true);
    if (index == last) caption("开战！");
    showPage();
}

combatTutorial* combatTutorial::create(engine::GameObject* canvas) {
    using engine::Color;
    auto* layer = viewBuild::node(canvas, "tutorialLayer", 0, 0);
    // Created inactive so awake sees the parts it collects.
    layer->setActive(false);
    auto* t = layer->addComponent<combatTutorial>();
    auto* masks = viewBuild::node(layer, "tMask", 0, 0);
    const float maskAt[][4] = {{0, -400, 1300, 300}, {0, -60, 1100, 240}, {820, -120, 220, 120},
                               {-640, 330, 260, 260}, {640, 330, 260, 260}};
    static_assert(tutorialLayerSize::masks == 5 && tutorialLayerSize::pointers == 5 && tutorialLayerSize::textPanels == 2);
    for (int i = 0; i < tutorialLayerSize::masks; ++i) {
        auto* m = viewBuild::image(masks, ("mask" + std::to_string(i)).c_str(), maskAt[i][2], maskAt[i][3], maskAt[i][0],
                                   maskAt[i][1], "", Color::rgb(0xF2D9A0, 0.25f));
        m->raycastTarget = false;
    }
    viewBuild::image(masks, "maskLast", engine::Canvas::kWidth, engine::Canvas::kHeight, 0, 0, "",
                     Color::rgb(0x000000, 0.0f))->raycastTarget = false;
    t->tMask = masks->ref();
    auto* tips = viewBuild::node(layer, "tTips", 0, 0);
    const float tipAt[][2] = {{-200, -330}, {0, -330}, {820, -40}, {-640, 200}, {640, 200}};
    const tTipsType kinds[] = {tTipsType::discardMagic, tTipsType::discardMonster, tTipsType::upDown,
                               tTipsType::upDown, tTipsType::breathe};
    for (int i = 0; i < tutorialLayerSize::pointers; ++i) {
        auto* p = viewBuild::image(tips, ("tips" + std::to_string(i)).c_str(), 70, 70, tipAt[i][0], tipAt[i][1], "ui/手指",
                                   Color::rgb(0xFFE08A));
        p->raycastTarget = false;
        p->gameObject()->addComponent<tutorialTips>()->type = kinds[i];
    }
    t->tTips = tips->ref();
    auto* texts = viewBuild::node(layer, "tContent", 0, 0);
    for (int i = 0; i < tutorialLayerSize::textPanels; ++i) {
        auto* panel = screenBuild::panel(texts, ("content" + std::to_string(i)).c_str(), 900, 200, i == 0 ? 0 : 450,
                                         i == 0 ? 150 : -150, Color::rgb(0xFFF6DD, 0.95f));
        auto* text = viewBuild::label(panel, "Text", 840, 170, 0, 0, 34, Color::rgb(0x222222));
        text->setWrap(true);
        auto* tap = panel->addComponent<engine::Button>();
        tap->onClick.addListener([r = t->ref<combatTutorial>()] {
            if (r && r->textShown()) r->click();
        });
    }
    t->tContent = texts->ref();
    auto* picture = viewBuild::image(layer, "image", 900, 500, 0, 120, "");
    t->image = picture->ref<engine::Image>();
    picture->gameObject()->setActive(false);
    auto* page = screenBuild::panel(layer, "pagePanel", 1000, 220, 0, -300, Color::rgb(0x1E2838, 0.97f));
    auto* pageText = viewBuild::label(page, "imageText", 940, 150, 0, 20, 32);
    pageText->setWrap(true);
    t->imageText = pageText->ref<engine::Text>();
    auto r = t->ref<combatTutorial>();
    t->leftButton = screenBuild::button(page, "leftButton", 200, 64, -380, -80, "上一步", [r] {
        if (r) r->clickLeftRightButton(true);
    }, Color::rgb(0x555555), 30)->gameObject()->ref();
    t->rightButton = screenBuild::button(page, "rightButton", 200, 64, 380, -80, "下一步", [r] {
        if (r) r->clickLeftRightButton(false);
    }, Color::rgb(0x8A5A2B), 30)->gameObject()->ref();
    page->setActive(false);
    masks->setActive(false);
    tips->setActive(false);
    texts->setActive(false);
    layer->setActive(true);
    return t;
}

}  // namespace game
