/*
 * Lets a card view be picked and confirmed in the adventure's card screens. A tap runs
 * beSelected(), which stores the card in the slot of the current mode's screen and moves the mark
 * from the previous pick; the button runs confirm(), which branches on the same `type`. Some modes
 * change player::deck here, while others call stepSeams or open the exchange confirmation. An
 * exchange needs two picks, the reward in `selectedCard` and the deck card in `cardToExchange`.
 */
#include "game/views/cardBeSelected.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/adventure/chooseAward.h"
#include "game/adventure/copyCard.h"
#include "game/adventure/deleteCard.h"
#include "game/adventure/enchantmentControl.h"
#include "game/adventure/fuseCardLevel.h"
#include "game/adventure/heroHead.h"
#include "game/adventure/levelSceneControl.h"
#include "game/adventure/randomEvent.h"
#include "game/adventure/stepSeams.h"
#include "game/data/historyAchievement.h"
#include "game/data/loadJson.h"
#include "game/data/player.h"
#include "game/meta/screenBuild.h"
#include "game/views/cardPrefab.h"
#include "game/views/musicControl.h"
#include "game/views/selectionModes.h"
#include "game/views/tipsUI.h"
#include "game/views/viewBuild.h"
#include "game/views/uiStyle.h"

namespace game {

namespace {

void markCard(cardPrefab* card, bool on) {
    if (!card) return;
    if (auto* sel = card->getComponent<cardBeSelected>()) selectionModes::mark(sel->kuang, sel->confirmBtnText, on);
}

// The slot of the mode's screen that keeps the picked card, or none.
engine::Ref<cardPrefab>* slotFor(cardSelectType mode) {
    // Hands out the address of the screen's own reference, so the caller can read the previous
    // pick and then overwrite it. Award and exchange share chooseAward but use separate slots, so
    // picking the card to give up does not lose the chosen reward.
    switch (mode) {
        case cardSelectType::enchantment:
            if (auto s = enchantmentControl::instance) return &s->selectedCard;
            break;
        case cardSelectType::copy:
            if (auto s = copyCard::instance) return &s->selectedCard;
            break;
        case cardSelectType::delete_:
            if (auto s = deleteCard::instance) return &s->selectedCard;
            break;
        case cardSelectType::award:
            if (auto s = chooseAward::instance) return &s->selectedCard;
            break;
        case cardSelectType::fuse:
            if (auto s = fuseCardLevel::instance) return &s->selectedCard;
            break;
        case cardSelectType::exchange:
            if (auto s = chooseAward::instance) return &s->cardToExchange;
            break;
        case cardSelectType::universalCard:
            if (auto s = randomEvent::instance) return &s->selectedCard;
            break;
        default: break;
    }
    return nullptr;
}

// Removes the card itself (by identity, not by name) from the deck.
void removeFromDeck(const std::shared_ptr<battleCardClass>& card) {
    // Pointers are compared, so of two equal copies exactly the picked one goes. A card that is
    // not in the deck leaves it unchanged.
    auto& deck = player::deck;
    auto at = std::find(deck.begin(), deck.end(), card);
    if (at != deck.end()) deck.erase(at);
}

void redrawHeader() {
    if (auto head = heroHead::instance) head->show();
}

void endStep() {
    if (auto level = levelSceneControl::instance) level->nextLevel();
}

}  // namespace

cardBeSelected* cardBeSelected::attach(cardPrefab* view) {
    auto* root = view->gameObject();
    auto* sel = root->addComponent<cardBeSelected>();
    // The frame is 16 larger than the card both ways, so it reaches 8 past each edge.
    auto* frame = viewBuild::image(root, "kuang", cardPrefab::width + 16, cardPrefab::height + 16, 0, 0, "");
    uiStyle::dressSelection(frame, engine::Color::rgb(0xFFD24A));
    frame->gameObject()->setSiblingIndex(0);
    sel->kuang = frame->gameObject()->ref();
    // The listeners hold this reference and resolve it on each click, so a click after the
    // component is gone does nothing.
    auto r = sel->ref<cardBeSelected>();
    auto* btn = screenBuild::button(root, "confirmBtn", 180, 60, 0, -cardPrefab::height / 2 - 45, "", [r] {
        if (auto* s = r.get()) s->confirm();
    });
    sel->confirmBtnText = screenBuild::caption(btn->gameObject())->ref<engine::Text>();
    auto* tap = root->getComponent<engine::Button>();
    // Reuses a Button the card already has, so one tap is not handled by two of them.
    if (!tap) tap = root->addComponent<engine::Button>();
    tap->onClick.addListener([r] {
        if (auto* s = r.get()) s->beSelected();
    });
    selectionModes::mark(sel->kuang, sel->confirmBtnText, false);
    return sel;
}

engine::GameObject* cardBeSelected::selectableCard(engine::GameObject* parent) {
    auto* view = cardPrefab::create(parent);
    attach(view);
    return view->gameObject();
}

void cardBeSelected::awake() { selectionModes::mark(kuang, confirmBtnText, false); }

cardPrefab* cardBeSelected::view() const { return getComponent<cardPrefab>(); }

void cardBeSelected::beSelected() {
    if (type == cardSelectType::none) return;
    auto* card = view();
    if (!card) return;
    if (auto* slot = slotFor(type)) {
        // Has to run before the slot is overwritten, or the old pick would stay marked. Tapping
        // the same card again keeps its mark.
        if (auto* previous = slot->get(); previous && previous != card) markCard(previous, false);
        *slot = card->ref<cardPrefab>();
    }
    viewBuild::setText(confirmBtnText, selectionModes::buttonText(type, selectionModes::item::card));
    selectionModes::mark(kuang, confirmBtnText, true);
    // A card low in a list would hide its button below the view's edge.
    if (auto* list = engine::ScrollView::enclosing(gameObject())) list->reveal(gameObject());
    musicControl::voice("UI-选中");
}

// Cases that `break` reach the shared hideKeywordTips() at the end; a `return` skips it.
void cardBeSelected::confirm() {
    auto* card = view();
    if (!card) return;
    // This shared pointer keeps the card's data alive even when the view is destroyed below.
    auto bCard = card->bCardInfo;
    switch (type) {
        case cardSelectType::enchantment: stepSeams::callEnchantmentCard(); break;
        case cardSelectType::award:
            // The reward does not enter the deck yet; this only opens the confirmation.
            if (auto s = chooseAward::instance) viewBuild::setActive(s->exchangeCardConfirm, true);
            break;
        case cardSelectType::delete_: {
            if (!levelSceneControl::stepOpen() || !bCard) break;
            auto screen = deleteCard::instance;
            if (!screen || !screen->aClass) break;
            // The price (never below 0) is paid and raised by the deletion screen's rule.
            if (!deleteCard::chargeDeletion(*screen->aClass)) {
                if (auto* tips = tipsUI::get()) tips->showTips("金钱不足", gameObject(), 1.5f);
                return;  // the tip columns stay as they are
            }
            stepSeams::callDeleteFreshNotice();
            removeFromDeck(bCard);
            redrawHeader();
            // Done here because the `return` below skips the shared call, and it must come before
            // the view is destroyed. No endStep() follows, so a deletion does not itself move on
            // to the next level.
            card->hideKeywordTips();
            engine::GameObject::destroy(gameObject());
            historyAchievement::deleteCardEvent();
            return;
        }
        case cardSelectType::copy:
            if (!levelSceneControl::stepOpen() || !bCard) break;
            // A new object rather than a second pointer to the same one, so the two deck entries
            // stay separate cards and removeFromDeck() can tell them apart.
            player::deck.push_back(std::make_shared<battleCardClass>(*bCard));
            redrawHeader();
            endStep();
            musicControl::voice("其他-获得奖励");
            break;
        case cardSelectType::fuse: stepSeams::callFuseConfirmSelect(); break;
        case cardSelectType::exchange: {
            if (!levelSceneControl::stepOpen() || !bCard) break;
            auto screen = chooseAward::instance;
            if (!screen) break;
            viewBuild::setActive(screen->exchangeCardPanel, false);
            viewBuild::setActive(screen->exchangeCardConfirm, false);
            // The reward view picked earlier finishes the exchange: its own intoDeck() adds the
            // card, redraws the header and ends the step once the old card is out.
            auto reward = screen->selectedCard;
            removeFromDeck(bCard);
            if (reward)
                if (auto* sel = reward->getComponent<cardBeSelected>()) sel->intoDeck();
            break;
        }
        case cardSelectType::universalCard:
            if (!levelSceneControl::stepOpen() || !bCard) break;
            // The shown card itself goes into the deck, not a copy, so it needs its owner set. The
            // steps match intoDeck(), with the random event recorded as well.
            bCard->owner = player::playerCharacter;
            player::deck.push_back(bCard);
            historyAchievement::randomEventEvent("卡牌");
            redrawHeader();
            endStep();
            musicControl::voice("其他-获得奖励");
            break;
        default: break;
    }
    card->hideKeywordTips();
}

// Every check comes before the first change, so a call after the step has closed neither adds a
// card nor ends another step.
void cardBeSelected::intoDeck() {
    auto* card = view();
    if (!card || !card->bCardInfo || !levelSceneControl::stepOpen()) return;
    card->bCardInfo->owner = player::playerCharacter;
    player::deck.push_back(card->bCardInfo);
    redrawHeader();
    endStep();
    musicControl::voice("其他-获得奖励");
}

}  // namespace game
