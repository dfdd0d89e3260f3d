/*
 * Keeps a character's icon in step with its record by polling: every update works the texts out of
 * the record again and writes them to the widgets, skipping texts, pictures and marks that already
 * match. Changing the record is therefore enough to change the display. Stat pops and removal run
 * on clocks counted in the same update, while the bounce of a hit and the shrink of a death share
 * one tween handle. destroySelf only starts the countdown; update destroys the object once the
 * time is up and no projectile is in flight, and onDestroy then resets a minion's record.
 */
#include "game/battle/monsterIconUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/player.h"
#include "game/battle/actionControl.h"
#include "game/battle/buffControl.h"
#include "game/battle/monsterExtraFunc.h"
#include "game/battle/passiveControl.h"
#include "game/battle/timerManage.h"
#include "game/battle/triggerControl.h"
#include "game/views/musicControl.h"

namespace game {

namespace {

// The names attrTextPlayAnimation accepts. textOf in update must know the same names: one missing
// there would run its clock without scaling a text.
constexpr std::string_view kPoppingStats[] = {"生命", "攻击", "反伤", "回血", "攻击次数"};

// The ghost used when no template is set. The picture sits on a child because ghostAppear places
// the root and then moves and fades child 0.
engine::GameObject* plainGhost(engine::GameObject* parent) {
    auto* g = engine::GameObject::create("ghost", parent);
    auto* body = engine::GameObject::create("body", g);
    body->transform().setSize(120, 160);
    auto* picture = body->addComponent<engine::Image>();
    picture->color = engine::Color::rgb(0xE8F0FF, 0.8f);
    picture->raycastTarget = false;
    return g;
}

}  // namespace

template <class T>
T* monsterIconUI::sibling(engine::Ref<T>& cache) const {
    // A failed search leaves the cache empty, so the next call searches again and finds a
    // component added later.
    if (T* c = cache.get()) return c;
    T* found = getComponent<T>();
    cache = found ? found->template ref<T>() : engine::Ref<T>();
    return found;
}

buffControl* monsterIconUI::buffs() const { return sibling(buffs_); }
passiveControl* monsterIconUI::passives() const { return sibling(passives_); }
actionControl* monsterIconUI::actions() const { return sibling(actions_); }
timerManage* monsterIconUI::timers() const { return sibling(timers_); }
triggerControl* monsterIconUI::trigger() const { return sibling(trigger_); }
monsterExtraFunc* monsterIconUI::extra() const { return sibling(extra_); }

bool monsterIconUI::haveBuff(std::string_view buffName) const {
    auto* b = buffs();
    return b && b->haveBuff(buffName);
}

void monsterIconUI::attrTextPlayAnimation(std::string_view attr) {
    for (auto stat : kPoppingStats)
        if (stat == attr) {
            // A stat that is already popping gets a second entry with its own clock. Both lists
            // must grow and shrink together, since they are matched by index.
            attrList.emplace_back(attr);
            clockList.push_back(0.f);
            return;
        }
}

iconTexts monsterIconUI::setInfoTexts(const characterClass& c) {
    iconTexts t;
    // The sign of `colour` picks the tag: above 0 green, below 0 red, 0 leaves the bare number.
    auto wrap = [](int32_t v, int colour) {
        std::string s = std::to_string(v);
        if (colour > 0) return "<color=#00FF19>" + s + "</color>";
        if (colour < 0) return "<color=#FF3E4D>" + s + "</color>";
        return s;
    };
    // Attack is compared with its base value: with base 5, a 7 is green, a 3 red and a 5 plain.
    int32_t a = c.atk.Current();
    t.atk = wrap(a, a > c.atk.Basic() ? 1 : a < c.atk.Basic() ? -1 : 0);
    t.atkTimesShown = c.atkTimes.Current() > 1;
    t.atkTimes = t.atkTimesShown ? "x" + std::to_string(c.atkTimes.Current()) : "";
    // With base 20 and passive 5, 25 is green and 22 is red although it is above the base; without
    // a bonus, 20 of 20 stays plain.
    int32_t h = c.hp.Current(), full = c.hp.Basic() + c.hp.Passive();
    // Green only when full with a bonus; red while hurt. An overkill leaves the record below 0,
    // but a player reads "0" as dead.
    t.hp = wrap(std::max(h, 0), h > c.hp.Basic() && h == full ? 1 : h < full ? -1 : 0);
    // The 0.1 keeps the division valid when the full value is 0. It also leaves a full bar just
    // short of 1: 20 of 20 gives about 0.995.
    t.hpBar = static_cast<float>(std::max(h, 0)) / (static_cast<float>(full) + 0.1f);
    t.shieldShown = c.shield.Current() > 0;
    t.shield = std::to_string(c.shield.Current());
    t.turnHPShown = c.turnHP.Current() > 0;
    t.turnHP = "+" + std::to_string(c.turnHP.Current());
    t.thornyShown = c.thorny.Current() > 0;
    t.thorny = std::to_string(c.thorny.Current());
    return t;
}

namespace {

// A number badge widens for a number that outgrows it (a boss's 121) and narrows back.
void fitBadge(engine::Text* text) {
    // A text whose parent carries no image has no badge to fit and is left alone.
    engine::GameObject* badge = text->gameObject()->parent();
    if (!badge || !badge->getComponent<engine::Image>()) return;
    constexpr float least = 44.f, margin = 10.f;
    // A text 60 wide gives a badge of 70 and a text box of 86; a text 20 wide falls back to 44 and
    // 60, the sizes the prefab starts with.
    const float w = std::max(least, text->preferredWidth() + margin);
    engine::RectTransform& b = badge->transform();
    if (b.size().x == w) return;
    b.setSize(w, b.size().y);
    text->transform().setSize(w + 16.f, text->transform().size().y);
}

// `inParent` chooses what is switched on and off: the badge with its number for shield and thorns,
// the text alone for the others. A badge is measured again only when its string changes, as this
// runs every frame.
void showText(const engine::Ref<engine::Text>& t, const std::string& s, bool shown, bool inParent, bool badged = false) {
    auto* text = t.get();
    if (!text) return;
    if (text->text() != s) {
        text->setText(s);
        if (badged) fitBadge(text);
    }
    engine::GameObject* holder = inParent && text->gameObject()->parent() ? text->gameObject()->parent() : text->gameObject();
    if (holder->activeSelf() != shown) holder->setActive(shown);
}

void showMark(const engine::Ref<engine::GameObject>& mark, bool on) {
    if (auto* m = mark.get(); m && m->activeSelf() != on) m->setActive(on);
}

}  // namespace

void monsterIconUI::setInfo() {
    if (!character) return;
    if (auto* picture = icon.get()) {
        // The hero's picture comes from player::hero when that is set; everyone else uses the
        // image of their own record.
        const std::string& sprite = character->name == "勇者" && player::hero ? player::hero->image.str() : character->image.str();
        if (picture->sprite() != sprite) picture->setSprite(sprite);
        // Mirroring uses the x scale of the picture alone, so the numbers stay readable and the
        // scale tweens on the whole object are not disturbed.
        float sx = character->playerTeam ? 1.f : -1.f;
        auto& t = picture->gameObject()->transform();
        if (t.localScale().x != sx) t.setLocalScale({sx, t.localScale().y, 1});
    }
    if (auto* tips = extra())
        if (auto* frame = tips->currentTargetKuang.get())
            if (auto* halo = frame->getComponent<engine::Image>()) {
                // Picture and colour of the halo change together, and only when the side's picture
                // differs. Whether the frame is visible is not decided here.
                const std::string& want = character->playerTeam ? tips->friendTarget : tips->enemyTarget;
                if (halo->sprite() != want) {
                    halo->setSprite(want);
                    halo->color = character->playerTeam ? engine::Color::rgb(0x7CFF8A) : engine::Color::rgb(0xFF5A4A);
                }
            }
    iconTexts t = setInfoTexts(*character);
    showText(atk, t.atk, true, false, true);
    showText(atkTimes, t.atkTimes, t.atkTimesShown, false);
    showText(hp, t.hp, true, false, true);
    showText(shield, t.shield, t.shieldShown, true, true);
    showText(turnHP, t.turnHP, t.turnHPShown, false);
    showText(thorny, t.thorny, t.thornyShown, true, true);
    if (auto* bar = hpSlider.get()) bar->setValueWithoutNotify(t.hpBar);
    // This bar is put back to 0 on every refresh, so a value set elsewhere lasts only until the
    // next update.
    if (auto* bar = barSlider.get()) bar->setValueWithoutNotify(0.f);
}

void monsterIconUI::setFeature() {
    if (!character) return;
    showMark(swipe, character->swipe.InBattle());
    showMark(crush, character->crush.InBattle());
    showMark(reborn, character->dieState.InBattle() == "重生");
    // Charge overrides the waiting state: such a character shows no mark even while isPreparing is
    // true.
    showMark(preparing, isPreparing && !character->charge.InBattle());
}

void monsterIconUI::update() {
    setInfo();
    setFeature();
    // A negative clock means no removal is pending. Once it reaches 0 it stays there, so the
    // projectile check repeats each frame until the last one lands.
    if (removeClock >= 0.f) {
        removeClock = std::max(removeClock - engine::Time::deltaTime(), 0.f);
        if (removeClock <= 0.f && projectilesInFlight <= 0) {
            // Back to -1 so that destruction is requested once.
            removeClock = -1.f;
            engine::GameObject::destroy(gameObject());
        }
    }
    auto textOf = [this](const std::string& stat) -> engine::Text* {
        if (stat == "生命") return hp.get();
        if (stat == "攻击") return atk.get();
        if (stat == "反伤") return thorny.get();
        if (stat == "回血") return turnHP.get();
        if (stat == "攻击次数") return atkTimes.get();
        return nullptr;
    };
    // Runs backwards so that erasing an entry does not shift those still to be visited. When a
    // stat has two entries, the older one writes its scale last and wins for that frame.
    for (size_t i = clockList.size(); i-- > 0;) {
        engine::Text* text = textOf(attrList[i]);
        if (clockList[i] >= animationTime) {
            if (text) text->gameObject()->transform().setLocalScale(1.f);
            clockList.erase(clockList.begin() + static_cast<std::ptrdiff_t>(i));
            attrList.erase(attrList.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            // The scale falls in a straight line from 2 to 1: 2 at 0 s, 1.5 at 0.2 s, and at 0.4 s
            // the branch above sets exactly 1.
            if (text) text->gameObject()->transform().setLocalScale(enlargeScale - (enlargeScale - 1.f) * clockList[i] / animationTime);
            clockList[i] += engine::Time::deltaTime();
        }
    }
}

void monsterIconUI::beHit() {
    // A bounce now would kill the death shrink and bring the character back to full size.
    if (isDying) return;
    engine::GameObject* obj = gameObject();
    // The old bounce is stopped and the scale reset first, otherwise a hit in mid-bounce would
    // take the reduced size as its start and return to that.
    scaleTween.kill();
    // One tween there and back: a bounce on every hit must stay cheap.
    transform().setLocalScale(1.f);
    scaleTween = engine::Tweens::scale(obj, 0.75f, 0.1f).setLoops(2, engine::LoopType::yoyo);
}

void monsterIconUI::destroySelf() {
    // Set before anything else, so beHit can no longer replace the shrink started below.
    isDying = true;
    // Its tips close with it; the tip component takes no more input.
    if (auto* tips = extra()) {
        tips->hideKeywordTips();
        tips->setEnabled(false);
    }
    engine::GameObject* obj = gameObject();
    scaleTween.kill();
    scaleTween = engine::Tweens::scale(obj, 0.f, 0.2f);
    // Longer than the 0.2 s shrink, so the object is already invisible when it goes.
    removeClock = 0.9f;  // and later still while one of its projectiles flies
}

void monsterIconUI::ghostAppear() {
    if (!(character && character->dieState.InBattle() == "重生")) {
        // The ghost hangs under the icon's parent, so the shrink and removal of the icon do not
        // take it along.
        engine::GameObject* parent = gameObject()->parent();
        engine::GameObject* g = ghost ? ghost(parent) : plainGhost(parent);
        if (g) {
            engine::Vec3 at = transform().localPosition();
            g->transform().setLocalPosition({at.x, at.y + 400.f, at.z});
            // A template must keep its picture on child 0: that child alone rises and fades.
            if (engine::GameObject* body = g->child(0)) {
                engine::Tweens::localMoveY(body, 150.f, 0.8f).setSnapping();
                if (auto* picture = body->getComponent<engine::Image>()) engine::Tweens::fade(picture, 0.f, 0.8f);
            }
            // The same 0.8 s as the rise and the fade, so the ghost goes as they end.
            engine::GameObject::destroy(g, 0.8f);
        }
    }
    if (character) musicControl::voice(character->dieVoice.str());
}

void monsterIconUI::onDestroy() {
    // A leader's record is left untouched here, whatever its values were when the icon went.
    if (!character || character->isBoss) return;
    character->clearTempAttr();
    character->freshCurrentAttr(false);
}

}  // namespace game
