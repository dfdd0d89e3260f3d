/*
 * Turns two deck cards into one through a chain of small steps. selectCard() lists candidates,
 * confirmSelect() puts the pick into the material or main slot, fuseButton() builds a preview in
 * finalCard, and confirmFuse() replaces the two cards in the deck with a copy of it. The slots
 * hold the deck's own card objects, which is how the confirm finds them again, and the deck stays
 * unchanged until then. show() must run first, because it sets isOpen and the fusion kind and
 * empties what an earlier fusion left.
 */
#include "game/adventure/fuseCardLevel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/adventure/stepCalls.h"
#include "game/adventure/stepViews.h"
#include "game/data/player.h"
#include "game/views/musicControl.h"

namespace game {

namespace {

const auto plainMode = cardSelectType::none;
const auto fuseMode = cardSelectType::fuse;

void setActive(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

std::string joinLines(std::initializer_list<const char*> lines) {
    std::string out;
    for (const char* l : lines) {
        if (!out.empty()) out += "\n\n";
        out += l;
    }
    return out;
}

}  // namespace

void fuseCardLevel::awake() { instance = ref<fuseCardLevel>(); }

void fuseCardLevel::onDestroy() {
    if (instance.raw() == this) instance.reset();
}

void fuseCardLevel::show(const std::string& type) {
    isOpen = true;
    resetButton();
    // Without a result confirmFuse() does nothing, so a preview from an earlier step cannot be
    // confirmed in this one.
    finalCard.reset();
    setActive(fuseCardPanel, false);
    setActive(fuseCardInfoPanel, false);
    if (helpText && helpText->gameObject()->parent()) helpText->gameObject()->parent()->setActive(false);
    if (title) title->setText(type);
    // Any type other than the spell fusion is treated as minion fusion.
    fuseMonster = type != "法术融合";
    std::string kind = fuseMonster ? "随从" : "法术";
    if (notice)
        notice->setText("将一张" + kind + "牌作为原料与另一张" + kind +
                        "牌融合，融合后会<b><color=#FA5858>丢弃原料牌上的附魔石</color></b>");
}

void fuseCardLevel::selectCard(bool material) {
    if (!isOpen) return;
    // Remembered for confirmSelect(), which has no other way to know which slot the list is for.
    isSelectingMaterial = material;
    setActive(fuseCardPanel, true);
    stepViews::clear(content.get());
    // A pick made in the list for the other slot must not land in this one.
    selectedCard.reset();
    if (title2) title2->setText(material ? "融合原料" : "融合主体");
    std::string kind = fuseMonster ? "随从" : "法术";
    if (notice2) notice2->setText("请选择1张" + kind + "牌作为" + (material ? "融合原料" : "融合主体"));
    // Hands over the card in the opposite slot, so that it is not offered again and a spell can be
    // tested against its partner. While that slot is empty there is no partner to compare with.
    auto list = candidates(player::deck, fuseMonster, material, material ? currentTarget : currentMaterial);
    for (const auto& c : list) stepViews::cardView(cardPrefab, content.get(), c, fuseMode);
    setActive(emptyNotice, list.empty());
}

void fuseCardLevel::confirmSelect() {
    auto picked = stepViews::cardOf(selectedCard);
    if (!isOpen || !picked) return;
    // The shown slot and the stored card are chosen by the same flag, so the view matches the card
    // that will be fused.
    engine::GameObject* slot = isSelectingMaterial ? materialCard.get() : targetCard.get();
    (isSelectingMaterial ? currentMaterial : currentTarget) = picked;
    stepViews::clear(slot);
    stepViews::cardView(cardPrefab, slot, picked, plainMode);
    setActive(fuseCardPanel, false);
}

void fuseCardLevel::fuseButton() {
    if (!isOpen) return;
    if (!currentMaterial) {
        stepCalls::showTip(buttonFuse.get(), "请选择融合原料卡牌", 1.5f);
        return;
    }
    if (!currentTarget) {
        stepCalls::showTip(buttonFuse.get(), "请选择融合主体卡牌", 1.5f);
        return;
    }
    setActive(fuseCardInfoPanel, true);
    stepViews::clear(cardContent.get());
    // Built from the slots on each press; the cards in the deck are only read.
    finalCard = fuse(*currentTarget, *currentMaterial, fuseMonster);
    stepViews::cardView(cardPrefab, cardContent.get(), finalCard, plainMode);
}

void fuseCardLevel::confirmFuse() {
    if (!isOpen || !finalCard || !currentMaterial || !currentTarget) return;
    auto& deck = player::deck;
    // Cards are found by object, so an identical twin stays in the deck. A card no longer there is
    // simply skipped.
    for (const auto& gone : {currentMaterial, currentTarget}) {
        auto it = std::find(deck.begin(), deck.end(), gone);
        if (it != deck.end()) deck.erase(it);
    }
    // The deck gets its own copy, separate from the object behind the preview. A deck of ten ends
    // with nine cards: two leave and one joins.
    deck.push_back(std::make_shared<battleCardClass>(*finalCard));
    stepCalls::redrawHeader();
    setActive(fuseCardInfoPanel, false);
    jump();
    musicControl::voice("其他-获得奖励");
}

// Serves both as the skip control and as the last part of confirmFuse(); it changes no card
// itself.
void fuseCardLevel::jump() {
    if (!isOpen) return;
    stepCalls::endStep();
}

void fuseCardLevel::showHelpText() {
    if (!helpText) return;
    if (auto* panel = helpText->gameObject()->parent()) panel->setActive(true);
    // The rules shown follow the kind that show() set last.
    if (fuseMonster)
        helpText->setText(joinLines({"融合后的随从：", "·拥有两随从所有特性", "·耗能为参与融合的两张随从牌耗能之和",
                                     "·生命、攻击、反伤、回血为两随从对应属性之和",
                                     "·攻击次数为两随从对应属性较高者数值"}));
    else
        helpText->setText(joinLines({"融合后的法术：", "·拥有两法术的所有效果", "·耗能为参与融合的两张法术牌耗能之和",
                                     "·【消耗】牌和非消耗牌融合后为【消耗】牌",
                                     "·原料牌为指向型法术时，主体牌也必须为指向型法术且法术目标范围不超过原料牌"}));
}

// Each slot drops its card and its view together, so an empty slot does not go on showing a card.
void fuseCardLevel::resetButton() {
    clearMaterialCard();
    clearTargetCard();
}

void fuseCardLevel::clearMaterialCard() {
    currentMaterial.reset();
    stepViews::clear(materialCard.get());
}

void fuseCardLevel::clearTargetCard() {
    currentTarget.reset();
    stepViews::clear(targetCard.get());
}

// Only hides the list; both slots keep the cards they had.
void fuseCardLevel::closeCandidates() { setActive(fuseCardPanel, false); }
void fuseCardLevel::closePreview() { setActive(fuseCardInfoPanel, false); }
void fuseCardLevel::closeHelp() {
    if (helpText && helpText->gameObject()->parent()) helpText->gameObject()->parent()->setActive(false);
}

}  // namespace game
