/*
 * Runs one side's hand from pile to screen. Drawing takes a card record out of the side's draw
 * pile, gives it a view parked past the right edge, and then one layout pass assigns slots, which
 * update() slides the views into. Playing a card goes through discard(), which pays for it and
 * hands over to removeCard(), and that lays out the rest again. awake() has to come before any
 * layout, since it reads the width and spacing the slots are computed from. The same code serves
 * both sides: `playerTeam` decides on dragging, voices, tutorial steps and whether the card back
 * shows.
 */
#include "game/battle/handField.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/actionStaticFunction.h"
#include "game/battle/battlefieldControl.h"
#include "game/battle/bossIconUI.h"
#include "game/battle/broadcastEvent.h"
#include "game/battle/cardDrag.h"
#include "game/battle/cardInHand.h"
#include "game/battle/combatTutorial.h"
#include "game/battle/dealer.h"
#include "game/data/gameParam.h"
#include "game/data/historyAchievement.h"
#include "game/data/unlockProgress.h"
#include "game/views/cardPrefab.h"
#include "game/views/musicControl.h"

namespace game {

namespace {

engine::GameObject* part(engine::GameObject* parent, const char* name, float w, float h, float x, float y) {
    auto* obj = engine::GameObject::create(name, parent);
    obj->transform().setSize(w, h);
    obj->transform().setLocalPosition(x, y);
    return obj;
}

}  // namespace

engine::GameObject* handField::cardView(engine::GameObject* parent, std::shared_ptr<battleCardClass> card) {
    // The name is read here because `card` is moved into show() at the end; after that move the
    // pointer can't be used.
    cardPrefab* view = cardPrefab::create(parent, card->card.name.str());
    engine::GameObject* obj = view->gameObject();
    // The boss's cards are dealt face down; "BG" is shown when one is revealed.
    auto* bg = part(obj, "BG", cardPrefab::width, cardPrefab::height, 0, 0);
    auto* bgImage = bg->addComponent<engine::Image>();
    bgImage->color = engine::Color::rgb(0x3A2A1A, 0.35f);
    bgImage->raycastTarget = false;
    bg->setSiblingIndex(0);
    bg->setActive(false);
    // A little larger than the card: the cost badge stands out past the frame's corner.
    auto* mask = part(obj, "mask", cardPrefab::width + 16.f, cardPrefab::height + 16.f, 0, 0);
    auto* back = mask->addComponent<engine::Image>();
    back->setSprite("profession/卡背");
    back->raycastTarget = false;
    // The card back covers the boss's cards and stays off for the hero, whose hand is face up.
    mask->setActive(!playerTeam);
    view->show(std::move(card), cardSelectType::none);
    return obj;
}

void handField::awake() {
    width = transform().size().x;
    height = transform().size().y;
    // A card width set before creation is kept; the prefab's width fills in when none was given.
    // Spacing is 5 less than the card, so neighbours overlap slightly even in a hand with room to
    // spare.
    if (cardwidth <= 0.f) cardwidth = cardPrefab::width;
    spacing = cardwidth - 5.f;
    cardSpacing = spacing;
}

void handField::start() {
    // Cards dealt before the first frame have already been laid out by drawCard(). Doing it again
    // here would restart their slide.
    if (!laidOut_) adjustPosition();
}

void handField::update() {
    advanceSlide(engine::Time::deltaTime() * static_cast<float>(gameParam::timeScale));
}

handField* handField::of(bool playerTeam) {
    auto* d = dealer::instance.get();
    if (!d) return nullptr;
    return playerTeam ? d->heroHandField.get() : d->bossHandField.get();
}

bossIconUI* handField::leaderPanel() const {
    auto* field = battlefieldControl::instance.get();
    if (!field) return nullptr;
    return playerTeam ? field->heroHead.get() : field->bossHead.get();
}

// Stops early when both piles run dry. With 2 cards in the draw pile, 1 in the discard pile and
// `num` 5, it takes the 2, turns the discard pile over, takes that 1 and ends after 3, provided
// nothing else touches the piles meanwhile.
void handField::drawCard(int32_t num) {
    dealer::pile& draw = dealer::drawDeck(playerTeam);
    dealer::pile& drop = dealer::dropDeck(playerTeam);
    for (int32_t n = 0; n < num; ++n) {
        if (draw.empty()) {
            if (drop.empty()) break;
            auto* d = dealer::instance.get();
            // The pile is turned over in its old order with no shuffle, because the random pick
            // below already decides which card comes out. The flying particles are shown for the
            // hero's side and don't affect the piles.
            for (auto& c : drop) {
                draw.push_back(c);
                if (playerTeam && d) {
                    float x = 0.f, y = 0.f;
                    engine::Random::cosmetic().insideUnitCircle(x, y);
                    d->createDropCardParticle(dealer::dropMarker(), dealer::drawMarker(), {x * 150.f, y * 150.f, 0.f},
                                              nullptr);
                }
            }
            drop.clear();
        }
        // The size is passed as the upper bound, so the pick relies on range() leaving that bound
        // out. This roll uses the game generator while the particle scatter uses the cosmetic one,
        // which keeps visual rolls apart from those that decide play.
        int32_t at = engine::Random::game().range(0, static_cast<int32_t>(draw.size()));
        // Until the combat tutorial is finished, cards come off the front in pile order, so the
        // scripted steps meet the cards they expect. The roll above still takes place.
        if (!unlockProgress::finishCombatTutorial) at = 0;
        // The record is copied out before the erase, so it stays alive after the pile drops its
        // own pointer.
        std::shared_ptr<battleCardClass> card = draw[static_cast<size_t>(at)];
        draw.erase(draw.begin() + at);
        addCard(card);
        // Sent once the card is in cardList, so a listener that looks at the hand finds it there.
        // It has no slot yet: layout waits until the whole draw is done.
        broadcastEvent::drawCardBroadcast(battlefieldControl::leaderOf(playerTeam));
    }
    adjustPosition();
    if (playerTeam) dealer::checkHeroHandCard();
}

cardInHand* handField::addCard(std::shared_ptr<battleCardClass> card) {
    if (!card) return nullptr;
    engine::World::BuildScope scope;
    engine::GameObject* obj = cardTemplate ? cardTemplate(gameObject(), card) : nullptr;
    // A custom template may return null for a card it doesn't build; the standard view then takes
    // its place.
    if (!obj) obj = cardView(gameObject(), card);
    auto* view = obj->addComponent<cardInHand>();
    view->bCardInfo = card;
    view->hand = ref<handField>();
    if (auto* bg = obj->findChild("BG")) view->BG = bg->ref();
    // Only the hero's cards get a cardDrag. Code that handles views of either side must therefore
    // test for the component, as removeCard() and the slide do.
    if (playerTeam) {
        auto* drag = obj->addComponent<cardDrag>();
        // A template may bring its own "available" mark. Otherwise a glow 16 units larger than the
        // card is added as first child, and it starts switched off until the playable check.
        engine::GameObject* mark = obj->findChild("available");
        if (!mark) {
            mark = part(obj, "available", obj->transform().size().x + 16, obj->transform().size().y + 16, 0, 0);
            auto* glow = mark->addComponent<engine::Image>();
            glow->color = engine::Color::rgb(0x5CFF7A, 0.5f);
            glow->raycastTarget = false;
            mark->setSiblingIndex(0);
        }
        drag->available = mark->ref();
        drag->setAvailable(false);
        drag->bCard = card;
        musicControl::voice("战斗-抽牌");
    }
    // Slot positions are centred on x = 0, so half the width plus 10 lies just outside the right
    // edge: 310 for a hand 600 wide. The next layout takes this as the slide's start, which makes
    // the card come in from the right.
    obj->transform().setLocalPosition({width * 0.5f + 10.f, 0.f, 0.f});
    cardList.push_back(view->ref<cardInHand>());
    return view;
}

void handField::discard(cardInHand* view) {
    if (!view || !view->bCardInfo) return;
    // This reference stays valid to the end because the view keeps its record, and the view isn't
    // destroyed here.
    const battleCardClass& card = *view->bCardInfo;
    if (playerTeam) {
        combatTutorial::pass(tutorialInput::cardPlayed, card.card.name.str());
        if (auto* d = dealer::instance.get()) d->clock = 0.f;
        historyAchievement::heroDiscardEvent(card);
        if (card.card.type == "法术") musicControl::voice("战斗-打出法术牌");
    }
    // The cost is stored as a negative amount: the hero's play check adds it to the current energy
    // and refuses a sum below zero. Nothing is checked at this point, so the caller must already
    // know that the card can be paid for.
    actionStaticFunction::changeMP(leaderPanel(), card.cardEnergy.Current());
    // The view is kept on screen because the caller goes on using it, to send a minion to its row
    // or a spell to its show position.
    removeCard(view, false);
    view->beDiscard = true;
}

void handField::removeCard(cardInHand* view, bool destroyView) {
    if (!view) return;
    auto at = std::find_if(cardList.begin(), cardList.end(), [view](const auto& r) { return r.get() == view; });
    // A view that isn't in this hand is ignored, so a second removal changes nothing.
    if (at == cardList.end()) return;
    cardList.erase(at);
    // The shared raised and dragged slots are cleared only when they hold this card, leaving
    // another card's drag undisturbed.
    if (auto* drag = view->getComponent<cardDrag>()) {
        if (dealer::currentUpCard.get() == drag) dealer::currentUpCard.reset();
        if (dealer::currentDragCard.get() == drag) dealer::currentDragCard.reset();
        drag->isUP = false;
        drag->isDraging = false;
    }
    if (auto* shown = view->getComponent<cardPrefab>()) shown->hideKeywordTips();
    // The listener runs after the view has left cardList but before it is destroyed, so it can
    // still read the view it is given.
    if (playerTeam && heroCardRemoved) heroCardRemoved(*view);
    if (destroyView) engine::GameObject::destroy(view->gameObject());
    adjustPosition();
}

float handField::fitSpacing(int32_t n, float handW, float cardW, float natural) {
    // One card (or none) never divides by zero: the natural spacing stays.
    if (n > 1 && cardW + natural * static_cast<float>(n - 1) >= handW)
        return (handW - cardW) / static_cast<float>(n - 1);
    return natural;
}

float handField::slotX(int32_t i, int32_t n, float s) {
    // An even count has no middle card, so the row shifts by half a step to stay centred. At
    // spacing 95, three cards stand at -95, 0, 95 and four at -142.5, -47.5, 47.5, 142.5.
    float offset = (n % 2 == 0) ? s / 2.f : 0.f;
    return offset + s * static_cast<float>(i - n / 2);
}

void handField::adjustPosition() {
    laidOut_ = true;
    std::vector<cardInHand*> list = views();
    const int32_t n = static_cast<int32_t>(list.size());
    const float s = fitSpacing(n, width, cardwidth, spacing);
    cardSpacing = s;
    for (int32_t i = 0; i < n; ++i) {
        cardInHand* c = list[static_cast<size_t>(i)];
        c->index = i;
        c->gameObject()->setSiblingIndex(i);
        engine::Vec3 at = c->transform().localPosition();
        // The slide starts from where the view is now, not from its old slot, so a layout that
        // interrupts a running slide carries on without a jump.
        c->oxposition = at.x;
        c->oyposition = at.y;
        c->xposition = slotX(i, n, s);
        c->yposition = yposition;
        if (playerTeam)
            if (auto* drag = c->getComponent<cardDrag>()) {
                // A raised card is lowered before its scale and stored rest position are
                // overwritten, so the new slot is what remains in the drag component.
                if (drag->isUP) drag->pointerExit();
                c->transform().setLocalScale(c->oScale);
                drag->oLocalPosition = {c->xposition, c->yposition, 0.f};
            }
        if (!playerTeam) c->transform().setLocalScale(c->oScale);
    }
    time0 = 0.f;
    canMove = true;
}

void handField::advanceSlide(float g) {
    if (!canMove) return;
    std::vector<cardInHand*> list = views();
    auto dragged = [](cardInHand* c) {
        auto* drag = c->getComponent<cardDrag>();
        return drag && drag->isDraging;
    };
    // Positions are set before the clock moves on. With duration 0.1 and steps of 0.04 the views
    // are placed at 0, 0.4 and 0.8 of the way; the clock then reads 0.12 and the next call puts
    // them exactly on their slots, so a coarse step can't leave them short.
    if (time0 <= duration) {
        const float t = time0 / duration;
        for (cardInHand* c : list) {
            // A dragged card belongs to the pointer and is passed over both here and in the final
            // placement.
            if (dragged(c)) continue;
            c->targetPos = {c->oxposition + (c->xposition - c->oxposition) * t,
                            c->oyposition + (c->yposition - c->oyposition) * t, 0.f};
            c->transform().setLocalPosition(c->targetPos);
        }
        time0 += g;
        return;
    }
    for (cardInHand* c : list) {
        if (dragged(c)) continue;
        c->transform().setLocalPosition({c->xposition, c->yposition, 0.f});
    }
    time0 = 0.f;
    canMove = false;
}

std::vector<cardInHand*> handField::views() const {
    // Handles whose view is gone are skipped but stay in cardList, so positions in this result can
    // differ from positions there. The result is a separate list, but its raw pointers don't keep
    // the views alive.
    std::vector<cardInHand*> out;
    out.reserve(cardList.size());
    for (const auto& r : cardList)
        if (auto* c = r.get()) out.push_back(c);
    return out;
}

std::vector<std::shared_ptr<battleCardClass>> handField::cards() const {
    std::vector<std::shared_ptr<battleCardClass>> out;
    out.reserve(cardList.size());
    for (const auto& r : cardList)
        if (auto* c = r.get(); c && c->bCardInfo) out.push_back(c->bCardInfo);
    return out;
}

cardInHand* handField::viewOf(const battleCardClass* card) const {
    for (const auto& r : cardList)
        if (auto* c = r.get(); c && c->bCardInfo.get() == card) return c;
    return nullptr;
}

}  // namespace game
