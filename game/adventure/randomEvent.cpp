/*
 * Runs one random event: show loads the step's event and resets the visit, clickOption1 carries it
 * out by its type, and confirm or giveUp settles a drawn treasure or stone. The event's type text
 * selects the branch everywhere, and the meaning of its parameters changes with it. Drawn items
 * come from the front of the lists in the step record, which shrink as items are taken. The flags
 * isOpen and awardShown keep the controls from acting outside their moment, and leaving or gaining
 * an attribute ends the step through stepCalls.
 */
#include "game/adventure/randomEvent.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/adventure/deleteCard.h"
#include "game/adventure/enchantmentControl.h"
#include "game/adventure/stepCalls.h"
#include "game/adventure/stepViews.h"
#include "game/battle/actionStaticFunction.h"
#include "game/data/historyAchievement.h"
#include "game/data/player.h"
#include "game/data/textHelper.h"
#include "game/views/musicControl.h"

namespace game {

namespace {

const auto plainMode = cardSelectType::none;
const auto universalCardMode = cardSelectType::universalCard;

void setActive(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

// These types can be used several times: they charge hit points, count num down and show the
// remaining uses in the label.
bool isChanceEvent(const optText& type) { return type == "特殊宝物" || type == "特殊附魔" || type == "加钱"; }

// Has to list the same types as the branches of clickOption1: a type missing here has its option
// hidden by show, and one without a branch would show an option that does nothing.
bool knownType(const optText& type) { return isChanceEvent(type) || type == "换牌" || type == "通用牌" || type == "加属性"; }

}  // namespace

void randomEvent::awake() { instance = ref<randomEvent>(); }

void randomEvent::onDestroy() {
    if (instance.raw() == this) instance.reset();
}

// "5" gives 5 and "-2" gives 0, while empty text or a word gives 3.
int randomEvent::usesOf(const std::string& text) {
    if (!textHelper::isInt(text)) return 3;
    return std::max(0, textHelper::toInt(text));
}

void randomEvent::chargeHitPoints(int cost) {
    auto& hero = player::playerCharacter;
    if (!hero) return;
    // A cost of 4 takes 10 hit points to 6; a cost of 5 at 3 hit points leaves 1 instead of -2.
    // The use is still granted in full, so low health does not block an event.
    int left = hero->hp.Current() - cost;
    hero->hp.setCurrent(left <= 0 ? 1 : left);
}

std::string randomEvent::chanceLabel(const std::string& option, int n) {
    return option + "（" + std::to_string(n) + "次机会）";
}

// Points into the step record, so the result holds only while aClass keeps that record and its
// event. Null means the step has no event.
const randomEventInformation* randomEvent::event() const {
    return aClass && aClass->randomEvent ? &*aClass->randomEvent : nullptr;
}

void randomEvent::show(const std::shared_ptr<awardAfterBattleClass>& a) {
    // A null step is replaced by an empty record, so the other methods can read aClass without a
    // null check.
    aClass = a ? a : std::make_shared<awardAfterBattleClass>();
    isOpen = true;
    // The flags and the drawn stone belong to one visit; left over from an earlier event, they
    // would block the deletion option or let confirm act on an old award.
    deleteOpened = false;
    awardShown = false;
    ep.reset();
    epStone.reset();
    setActive(main, true);
    setActive(chooseCardPanel, false);
    setActive(awardBG, false);
    setActive(giveUpBtn, false);
    setActive(exchangeCardPanel, false);
    stepViews::clear(award.get());
    const randomEventInformation* e = event();
    // Without its event, or of a kind this screen does not know, only the leave control acts.
    bool runnable = e && knownType(e->type);
    if (!runnable)
        engine::Log::warn(e ? "random event \"" + e->name.str() + "\" has an unknown type \"" + e->type.str() + "\""
                            : std::string("random event step without its event"));
    setActive(optionBtn, runnable);
    if (image) image->setSprite(e ? e->image.str() : std::string());
    if (des) des->setText(e ? e->des.str() : std::string());
    if (option1) option1->setText(e ? e->option1.str() : std::string());
    if (!runnable) return;
    // Treasure and stone events keep their uses in param2. Gold events keep them in param3,
    // because param2 there is the gold given. Stone uses are also capped by the stones in the
    // step: "3" with two stones gives 2.
    if (e->type == "特殊宝物") num = usesOf(e->param2.str());
    else if (e->type == "特殊附魔")
        num = std::min(usesOf(e->param2.str()), static_cast<int>(aClass->enchantmentInRE.size()));
    else if (e->type == "加钱") num = usesOf(e->param3.str());
    // Replaces the plain label set above, now that num is known.
    if (isChanceEvent(e->type) && option1) option1->setText(chanceLabel(e->option1.str(), num));
}

void randomEvent::countDown() {
    num -= 1;
    if (option1 && event()) option1->setText(chanceLabel(event()->option1.str(), num));
}

void randomEvent::clickOption1() {
    const randomEventInformation* e = event();
    if (!isOpen || !e) return;
    const optText& type = e->type;
    if (type == "换牌") {
        // A second tap would open the screen again at a price of 0.
        if (deleteOpened) return;
        deleteOpened = true;
        setActive(deleteCardPanel, true);
        // The deletion screen gets a fresh record, so whatever it changes there, such as the
        // price, leaves this step's record alone.
        if (auto* d = deleteCard::instance.get()) d->openPanel(std::make_shared<awardAfterBattleClass>());
    } else if (type == "通用牌") {
        setActive(main, false);
        setActive(chooseCardPanel, true);
        // Forgets the earlier pick before the views are rebuilt, so a choice cannot carry over
        // from the previous list.
        selectedCard.reset();
        stepViews::clear(cardList.get());
        for (const auto& c : aClass->cardInRE) stepViews::cardView(cardPrefab, cardList.get(), c, universalCardMode, 1.2f);
    } else if (type == "特殊宝物") {
        // Checked before the charge, so a tap with nothing left to give costs no hit points.
        if (num <= 0 || aClass->treasureInRE.empty()) return;
        chargeHitPoints(textHelper::toInt(e->param1.str()));
        stepCalls::redrawHeader();
        setActive(awardBG, true);
        stepViews::clear(award.get());
        stepViews::treasureView(treasurePrefab, award.get(), aClass->treasureInRE.front(), plainMode);
        awardShown = true;
        countDown();
        historyAchievement::randomEventEvent(type.str());
        musicControl::voice("其他-获得奖励2");
    } else if (type == "特殊附魔") {
        if (num <= 0 || aClass->enchantmentInRE.empty()) return;
        chargeHitPoints(textHelper::toInt(e->param1.str()));
        stepCalls::redrawHeader();
        setActive(awardBG, true);
        setActive(giveUpBtn, true);
        stepViews::clear(award.get());
        // The row is copied before the front entry is erased, and from then on epStone is the
        // event's only hold on it. The next draw therefore shows the following stone.
        epStone = aClass->enchantmentInRE.front();
        ep = stepViews::stoneViewOn(stepViews::stoneView(ePrefab, award.get(), *epStone, plainMode));
        aClass->enchantmentInRE.erase(aClass->enchantmentInRE.begin());
        awardShown = true;
        countDown();
        historyAchievement::randomEventEvent(type.str());
    } else if (type == "加钱") {
        if (num <= 0) return;
        chargeHitPoints(textHelper::toInt(e->param1.str()));
        // The hit points in param1 are paid first, then param2 is added as gold; there is no award
        // to confirm, so the use is complete at once.
        player::gold += textHelper::toInt(e->param2.str());
        // By the option just used, under the picture and the story.
        stepCalls::showTip(optionBtn.get() ? optionBtn.get() : main.get(), "扣除生命，获得金钱", 2.f);
        countDown();
        stepCalls::redrawHeader();
        musicControl::voice("战斗-额外金钱");
    } else if (type == "加属性") {
        if (aClass->attrInRE.empty()) return;
        // Taken as a copy, so the tip below does not depend on the list staying unchanged while
        // the attribute is applied.
        const attrShopInformation row = aClass->attrInRE.front();
        if (player::playerCharacter)
            actionStaticFunction::changeAttr(*player::playerCharacter, row.name.str(), "基础", row.value);
        stepCalls::redrawHeader();
        stepCalls::showTip(stepCalls::gainTipAnchor(main.get()), row.name.str() + "+" + std::to_string(row.value), 3.f);
        // This type works once: the gain ends the step. The tip and header come before it, and
        // nothing of the event is read after it.
        stepCalls::endStep();
        musicControl::voice("其他-获得奖励3");
    }
}

void randomEvent::confirm() {
    const randomEventInformation* e = event();
    if (!isOpen || !e || !awardShown) return;
    if (e->type == "特殊宝物") {
        if (aClass->treasureInRE.empty()) return;
        // Cleared before the treasure is given, so a second confirm returns at the top and cannot
        // give it twice.
        awardShown = false;
        stepCalls::giveTreasure(aClass->treasureInRE.front());
        stepCalls::redrawHeader();
        aClass->treasureInRE.erase(aClass->treasureInRE.begin());
        setActive(awardBG, false);
    } else if (e->type == "特殊附魔") {
        auto* ec = enchantmentControl::instance.get();
        // Without the enchantment screen or a drawn stone nothing changes, and the award stays on
        // show.
        if (!ec || !epStone) return;
        // The view is handed over before the card list opens, so the screen already knows which
        // stone is being applied. awardShown stays set, since the stone is not yet on a card.
        ec->selectedEnchantment = ep;
        ec->openCardList(epStone, 3);
    }
}

// Nothing is refunded: the hit points, the use and the stone's place in the list all went at the
// draw, so dropping epStone discards the stone for good.
void randomEvent::giveUp() {
    if (!isOpen) return;
    awardShown = false;
    setActive(giveUpBtn, false);
    setActive(awardBG, false);
    ep.reset();
    epStone.reset();
}

void randomEvent::jump() {
    if (!isOpen) return;
    stepCalls::endStep();
}

}  // namespace game
