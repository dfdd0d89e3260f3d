/*
 * Presents one reward step and applies the player's answer to the run. setAward resets the screen,
 * picks the offer list by the award type and fills it with views; the picked view is then kept in
 * a selected reference. From there the step ends by skipping for gold or by adding the card, while
 * exchangeCard only opens the deck list for a further pick. Both endings change the player's data
 * first, then redraw the header and end the step.
 */
#include "game/adventure/chooseAward.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/adventure/stepCalls.h"
#include "game/adventure/stepViews.h"
#include "game/data/levelProgress.h"
#include "game/data/loadJson.h"
#include "game/data/player.h"
#include "game/views/musicControl.h"

namespace game {

namespace {

const auto awardMode = cardSelectType::award;
const auto exchangeMode = cardSelectType::exchange;
constexpr float offerScale = 1.2f;

void setActive(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

void chooseAward::awake() {
    instance = ref<chooseAward>();
    // Without the parameter, skipping is still possible but pays 0.
    gold = loadJson::paramInt("跳过奖励").value_or(0);
}

void chooseAward::onDestroy() {
    if (instance.raw() == this) instance.reset();
}

void chooseAward::setAward(const std::shared_ptr<awardAfterBattleClass>& a1, const awardInformation& a2) {
    stepViews::clear(awardList.get());
    // A null step becomes an empty one, so the loops below run over empty lists.
    aClass = a1 ? a1 : std::make_shared<awardAfterBattleClass>();
    aInfo = a2;
    isOpen = true;
    setActive(exchangeCardConfirm, false);
    setActive(exchangeCardPanel, false);
    engine::GameObject* skipRow = goldAward ? goldAward->gameObject()->parent() : nullptr;
    // Switched on at every visit, because an earlier build offer may have hidden it.
    if (skipRow) skipRow->setActive(true);
    if (goldAward) goldAward->setText("+" + std::to_string(gold));

    // Called even when there is no notice to write to, so the tip index moves on regardless.
    auto tip = nextSuggestion();
    if (notice) {
        notice->gameObject()->setActive(tip.has_value());
        if (tip) notice->setText("<b>小提示：</b>" + *tip);
    }

    engine::GameObject* list = awardList.get();
    const auto& type = aInfo.awardType;
    if (type == "宝物多选一") {
        selectedTreasure.reset();
        if (title) title->setText("宝物选择");
        for (const auto& t : aClass->treasureList) stepViews::treasureView(treasureShow, list, t, awardMode, offerScale);
    } else if (type == "卡牌多选一") {
        selectedCard.reset();
        if (title) title->setText("卡牌三选一");
        for (const auto& c : aClass->cardList) stepViews::cardView(card, list, c, awardMode, offerScale);
    } else if (type == "附魔多选一") {
        selectedEnchantment.reset();
        if (title) title->setText(aInfo.param1 == "法术" ? "法术附魔石奖励" : aInfo.param1 == "随从" ? "随从附魔石奖励" : "附魔石奖励");
        for (const auto& e : aClass->enchantmentList) stepViews::stoneView(enchantment, list, e, awardMode, offerScale);
    } else if (type == "职业流派多选一") {
        selectedPP.reset();
        if (title) title->setText("职业流派选择");
        // Must precede the views, which show the rewritten levels. The list is changed in place,
        // so the step record passed in changes too. A build held at level 2 is offered at 3; one
        // held at 3 becomes level 4, which canTakeBuild refuses.
        bool takeable = rewriteBuildOffer(aClass->professionPassiveList);
        // The build choice offers no skip, unless nothing on offer can be taken.
        if (skipRow) skipRow->setActive(!takeable);
        for (const auto& pp : aClass->professionPassiveList) stepViews::buildView(ppShow, list, pp, awardMode, offerScale);
    } else {
        engine::Log::warn("reward step of unknown kind \"" + type.str() + "\": only the skip is offered");
    }
}

void chooseAward::notChoose() {
    if (!isOpen) return;
    // Only skipped card offers are counted, not the other kinds.
    if (aInfo.awardType == "卡牌多选一") levelProgress::notChooseCard += 1;
    player::gold += gold;
    stepCalls::redrawHeader();
    stepCalls::endStep();
}

void chooseAward::addNewCard() {
    auto reward = stepViews::cardOf(selectedCard);
    if (!isOpen || !reward) return;
    setActive(exchangeCardConfirm, false);
    // The deck receives the offered object itself, not a copy, so the owner set here is the deck
    // card's owner.
    reward->owner = player::playerCharacter;
    player::deck.push_back(reward);
    stepCalls::redrawHeader();
    stepCalls::endStep();
    musicControl::voice("其他-获得奖励");
}

void chooseAward::exchangeCard() {
    if (!isOpen) return;
    setActive(exchangeCardPanel, true);
    // The old views are about to be cleared, so a pick from an earlier opening must not carry
    // over.
    cardToExchange.reset();
    stepViews::clear(content.get());
    for (const auto& c : player::deck) stepViews::cardView(card, content.get(), c, exchangeMode);
}

// selectedCard is left alone, so the picked reward is still known back at the offer.
void chooseAward::closeExchange() {
    setActive(exchangeCardPanel, false);
    setActive(exchangeCardConfirm, false);
}

}  // namespace game
