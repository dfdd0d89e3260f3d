/*
 * Plays the new player's tutorial in one of two modes, chosen in awake and kept in `scripted`;
 * start then prepares that mode, so awake has to run first. In scripted mode advance waits out a
 * step's delay, pauses the battle and shows the step, and click takes it down again. What happens
 * next depends on the step: either the next one loads at once, or `tutorialState` is loosened
 * until pass sees the expected input and calls trigger. In picture mode the timeline stays idle
 * and clickLeftRightButton turns the pages. Both modes share `index` and report their end through
 * finishTutorial.
 */
#include "game/battle/combatTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/account/TAEventControl.h"
#include "game/battle/battlePause.h"
#include "game/data/loadJson.h"
#include "game/data/unlockProgress.h"

namespace game {

namespace {

constexpr const char* kForbid = "禁止操作";
constexpr const char* kLimit = "限定操作";
constexpr const char* kFree = "自由操作";
// Our own pause reason: the tutorial never lets go of another part's pause.
constexpr const char* kPause = "combatTutorial";

void show(engine::GameObject* obj, bool on) {
    if (obj) obj->setActive(on);
}

void scale(engine::GameObject* obj, float s) {
    if (obj) obj->transform().setLocalScale(s);
}

}  // namespace

// A state that is none of the three names, such as the empty string, yields the default result:
// the input goes on and no step is completed. For example, endTurn under kLimit gives {false,
// false} when judge is false and {true, true} when it is true.
gateResult combatTutorial::gate(std::string_view state, tutorialInput input, bool judge) {
    const bool forbid = state == kForbid, limit = state == kLimit, free = state == kFree;
    if (!forbid && !limit && !free) return {};
    switch (input) {
        case tutorialInput::endTurn:
            if (forbid) return {false, false};
            if (limit) return {judge, judge};
            return {true, judge};
        case tutorialInput::handPress:
            return {!forbid, false};
        case tutorialInput::dragOrDoubleTap:
            if (forbid) return {false, false};
            // A drag never completes a step by itself; the step is completed by the cardPlayed
            // that follows.
            return {free || judge, false};
        case tutorialInput::cardPlayed:
            if (forbid) return {true, false};
            // Under kLimit a drag is only let through on a match, so the play that comes of it
            // completes the step without looking at judge again. Under kFree the play is allowed
            // either way, and judge alone decides whether it completes the step.
            return {true, limit || judge};
        case tutorialInput::clickCharacter:
            if (forbid) return {false, false};
            if (limit) return {judge, judge};
            return {true, false};
        case tutorialInput::minionTipsClosed:
            return {true, limit && judge};
        case tutorialInput::shownCardLeft:
            return {};
    }
    return {};
}

bool combatTutorial::pass(tutorialInput input, std::string_view name) {
    combatTutorial* t = instance.get();
    if (unlockProgress::finishCombatTutorial || !t) return true;
    // This input depends on the mask and not on the step, so it is answered before anything is
    // judged.
    if (input == tutorialInput::shownCardLeft) return !t->maskShown();
    bool judge = false;
    switch (input) {
        case tutorialInput::endTurn: judge = t->actionJudge("结束回合", ""); break;
        case tutorialInput::dragOrDoubleTap:
        case tutorialInput::cardPlayed: judge = t->actionJudge("出牌", name); break;
        case tutorialInput::clickCharacter: judge = t->actionJudge("点击图标", name); break;
        case tutorialInput::minionTipsClosed: judge = t->actionJudge("按住随从图标", name); break;
        default: break;
    }
    // The answer is taken before trigger runs. trigger loads the next step and sets kForbid, so
    // asking the gate afterwards would refuse the very input that completed the step.
    gateResult g = gate(t->tutorialState, input, judge);
    if (g.trigger) t->trigger();
    return g.allow;
}

// The parameter must match exactly, except that a step with action "出牌" and parameter "任意" accepts
// a card of whatever name. An end-of-turn step matches only with an empty parameter, because pass
// hands in "".
bool combatTutorial::actionJudge(std::string_view action, std::string_view param) const {
    if (!ctInfo || ctInfo->action.str() != action) return false;
    if (ctInfo->param.str() == param) return true;
    return ctInfo->action == "出牌" && ctInfo->param == "任意";
}

// Copies byte by byte, but steps over a whole bracket at once because each takes several bytes.
// With open "<color=#21610B>", "a【b】tc" becomes "a<color=#21610B>b</color>", a line break, then
// "c". Only the input is scanned, so a letter t inside `open` would be kept.
std::string combatTutorial::rewrite(const std::string& text, std::string_view open) {
    std::string out;
    out.reserve(text.size() + 32);
    static const std::string lb = "【", rb = "】";
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, lb.size(), lb) == 0) {
            out += open;
            i += lb.size();
        } else if (text.compare(i, rb.size(), rb) == 0) {
            out += "</color>";
            i += rb.size();
        } else {
            out += text[i] == 't' ? '\n' : text[i];
            ++i;
        }
    }
    return out;
}

bool combatTutorial::maskShown() const {
    auto* m = tMask.get();
    return m && m->activeSelf();
}

// Returns null for a negative index and for one past the end. Callers pass the result to show and
// scale, which ignore null, so a step can leave out its pointer, panel or mask.
engine::GameObject* combatTutorial::element(std::vector<engine::Ref<engine::GameObject>>& list, int32_t i,
                                            const char* what) {
    if (i < 0) return nullptr;
    if (static_cast<size_t>(i) < list.size()) return list[static_cast<size_t>(i)].get();
    std::string key = std::string(what) + " " + std::to_string(i);
    // insert reports true only for a new key, so an index that is looked up both when a step opens
    // and when it closes is logged once.
    if (reported.insert(key).second)
        engine::Log::warn("combatTutorial: the layer has no " + key + " (it has " + std::to_string(list.size()) +
                          "); skipped");
    return nullptr;
}

void combatTutorial::awake() {
    instance = ref<combatTutorial>();
    if (unlockProgress::finishCombatTutorial) return;
    if (unlockProgress::useImageTutorial) {
        tutorialState = kFree;
        return;
    }
    scripted = true;
    tutorialState = kForbid;
    show(tContent.get(), true);
    show(tMask.get(), true);
    show(tTips.get(), true);
    auto collect = [](engine::GameObject* parent, std::vector<engine::Ref<engine::GameObject>>& list) {
        list.clear();
        if (!parent) return;
        for (const auto& c : parent->children()) list.push_back(c->ref());
    };
    // The lists follow child order, so a step's tipsIndex, contentIndex and roundIndex are child
    // positions within these containers.
    collect(tContent.get(), contentList);
    collect(tMask.get(), maskList);
    collect(tTips.get(), tipsList);
}

void combatTutorial::start() {
    if (unlockProgress::finishCombatTutorial) return;
    index = 0;
    if (!scripted) {
        const auto& pages = loadJson::tutorialAll.allImageT;
        if (pages.empty()) {
            engine::Log::warn("combatTutorial: no picture pages; the battle runs without them");
            return;
        }
        if (auto* img = image.get()) img->gameObject()->setActive(true);
        if (auto* t = imageText.get(); t && t->gameObject()->parent()) t->gameObject()->parent()->setActive(true);
        itInfo = pages.front();
        showPage();
        show(leftButton.get(), false);
        // With a single page the first page is also the last. clickLeftRightButton changes the
        // label only when the page changes, so the closing label has to be set here.
        if (pages.size() == 1)
            if (auto* b = rightButton.get())
                if (auto* label = b->findChild("Text"))
                    if (auto* t = label->getComponent<engine::Text>()) t->setText("开战！");
        return;
    }
    clock = clock2 = 0.f;
    // Shrinks every mask but the last child, which keeps its scale: of four masks, 0 to 2 go to
    // zero. Writing i + 1 < size instead of i < size - 1 avoids unsigned wrap-around when the list
    // is empty.
    for (size_t i = 0; i + 1 < maskList.size(); ++i) scale(maskList[i].get(), 0.f);
    show(tMask.get(), false);
    for (auto& p : tipsList) show(p.get(), false);
    for (auto& p : contentList) show(p.get(), false);
    show(tContent.get(), false);
    if (auto* img = image.get()) img->gameObject()->setActive(false);
    // ctInfo stays empty here, so advance returns early, and kFree keeps the gate from holding the
    // player in a tutorial that has no steps.
    if (loadJson::tutorialAll.allCombatT.empty()) {
        engine::Log::warn("combatTutorial: no tutorial steps; everything is allowed");
        startTiming = false;
        tutorialState = kFree;
        return;
    }
    loadStep(0);
}

// `i` must be a valid step index. Both times are stored in tenths of a second, so a delay of 15
// becomes 1.5 seconds.
void combatTutorial::loadStep(size_t i) {
    ctInfo = loadJson::tutorialAll.allCombatT[i];
    delay = static_cast<float>(ctInfo->delay) / 10.f;
    duration = static_cast<float>(ctInfo->contentDuration) / 10.f;
}

void combatTutorial::update() { advance(engine::Time::deltaTime()); }

void combatTutorial::advance(float dt) {
    if (!scripted || unlockProgress::finishCombatTutorial || !ctInfo) return;
    if (startTiming) {
        // The clock is compared before dt is added, so a step with delay 0 opens on the first
        // call.
        if (clock >= delay) {
            startTiming = false;
            // Paired with the remove in click, which every opened step reaches through its timer,
            // a tap or the branch without a duration.
            battlePause::add(kPause);
            clock = 0.f;
            show(element(tipsList, ctInfo->tipsIndex, "pointer"), true);
            if (duration > 0.f) {
                show(tContent.get(), true);
                if (auto* panel = element(contentList, ctInfo->contentIndex, "text panel")) {
                    panel->setActive(true);
                    if (auto* label = panel->findChild("Text"))
                        if (auto* t = label->getComponent<engine::Text>())
                            t->setText(stepText(ctInfo->content.str()));
                }
                show(tMask.get(), true);
                scale(element(maskList, ctInfo->roundIndex, "mask"), 1.f);
                if (!ctInfo->image.isNull() && !ctInfo->image.empty()) showPicture(ctInfo->image.str());
                else if (auto* img = image.get()) img->gameObject()->setActive(false);
                startTiming2 = true;
                clock2 = 0.f;
            } else {
                // A step without a duration shows only its pointer. Calling click at once releases
                // the pause just taken and applies the step's afterClick.
                click();
            }
        } else {
            clock += dt;
        }
        return;
    }
    if (startTiming2) {
        if (clock2 > duration) click();
        else clock2 += dt;
    }
}

void combatTutorial::showPicture(const std::string& path) {
    auto* img = image.get();
    if (!img) return;
    img->setSprite(path);
    img->gameObject()->setActive(true);
}

void combatTutorial::click() {
    if (!ctInfo) return;
    startTiming2 = false;
    battlePause::remove(kPause);
    show(element(contentList, ctInfo->contentIndex, "text panel"), false);
    scale(element(maskList, ctInfo->roundIndex, "mask"), 0.f);
    show(tContent.get(), false);
    show(tMask.get(), false);
    if (auto* img = image.get()) img->gameObject()->setActive(false);
    // "下一步" hides the pointer and moves on. "等待触发" and kFree leave the pointer up and stay on this
    // step, so that the player's matching input can complete it through trigger.
    const std::string after = ctInfo->afterClick.str();
    if (after == "下一步") {
        show(element(tipsList, ctInfo->tipsIndex, "pointer"), false);
        nextStep();
    } else if (after == "等待触发") {
        tutorialState = kLimit;
    } else if (after == kFree) {
        tutorialState = kFree;
    }
}

void combatTutorial::trigger() {
    if (!ctInfo) return;
    show(element(tipsList, ctInfo->tipsIndex, "pointer"), false);
    nextStep();
}

void combatTutorial::nextStep() {
    index += 1;
    const auto& steps = loadJson::tutorialAll.allCombatT;
    // With five steps, index going from 4 to 5 ends the tutorial. Clearing ctInfo turns advance,
    // click, trigger and actionJudge into no-ops.
    if (index < 0 || static_cast<size_t>(index) >= steps.size()) {
        ctInfo.reset();
        startTiming = false;
        tutorialState = kFree;
        finishTutorial();
        return;
    }
    loadStep(static_cast<size_t>(index));
    // The new step's delay starts from zero, and input is forbidden until its click sets another
    // state.
    clock = 0.f;
    startTiming = true;
    tutorialState = kForbid;
}

void combatTutorial::finishTutorial() {
    // The right button can be pressed again on the last page, so the flag keeps the event from
    // being sent twice.
    if (finished) return;
    finished = true;
    TAEventControl::finishTutorial(unlockProgress::useImageTutorial);
}

void combatTutorial::showPage() {
    if (!itInfo) return;
    showPicture(itInfo->image.str());
    if (auto* t = imageText.get()) t->setText(pageText(itInfo->content.str()));
}

// With three pages, pressing right goes 0, 1, 2 and the label changes on reaching 2; one more
// press closes the book. Going left restores the label, and hides the left button when leaving
// page 1 for page 0.
void combatTutorial::clickLeftRightButton(bool left) {
    const auto& pages = loadJson::tutorialAll.allImageT;
    if (scripted || pages.empty()) return;
    auto setRight = [this](const char* text) {
        if (auto* b = rightButton.get())
            if (auto* label = b->findChild("Text"))
                if (auto* t = label->getComponent<engine::Text>()) t->setText(text);
    };
    const int32_t last = static_cast<int32_t>(pages.size()) - 1;
    if (left) {
        if (index <= 0) return;
        if (index == 1) show(leftButton.get(), false);
        index -= 1;
        setRight("下一步");
        itInfo = pages[static_cast<size_t>(index)];
        showPage();
        return;
    }
    if (index >= last) {
        if (auto* img = image.get()) img->gameObject()->setActive(false);
        if (auto* t = imageText.get(); t && t->gameObject()->parent()) t->gameObject()->parent()->setActive(false);
        finishTutorial();
        return;
    }
    index += 1;
    show(leftButton.get(), true);
    if (index == last) setRight("开战！");
    itInfo = pages[static_cast<size_t>(index)];
    showPage();
}

void combatTutorial::onDestroy() {
    // Leaving in the middle of a step would otherwise keep this pause reason set after the
    // component is gone.
    battlePause::remove(kPause);
    // A newer tutorial may already have registered itself in awake, so only our own registration
    // is cleared.
    if (instance.get() == this) instance.reset();
}

}  // namespace game
