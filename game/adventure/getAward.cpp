/*
 * Runs the stone reward step from display to end. show draws the stones and leaves ep on the last
 * view, confirm hands that last stone to enchantmentControl, and finish bags the others and ends
 * the step. isOpen ties them together: confirm and finish do nothing unless show has opened the
 * step.
 */
#include "game/adventure/getAward.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/adventure/enchantmentControl.h"
#include "game/adventure/stepCalls.h"
#include "game/adventure/stepViews.h"
#include "game/data/player.h"

namespace game {

void getAward::awake() { instance = ref<getAward>(); }

void getAward::onDestroy() {
    // Cleared only while it still points here, so a newer instance is not dropped.
    if (instance.raw() == this) instance.reset();
}

void getAward::show(const std::shared_ptr<awardAfterBattleClass>& a1, const awardInformation& a2) {
    aClass = a1 ? a1 : std::make_shared<awardAfterBattleClass>();
    aInfo = a2;
    isOpen = true;
    ep.reset();
    stepViews::clear(awardList.get());
    std::string line;
    if (aInfo.awardType == "附魔奖励") {
        if (title) title->setText("附魔石奖励");
        for (const auto& stone : aClass->enchantmentList) {
            auto* view = stepViews::stoneView(ePrefab, awardList.get(), stone, cardSelectType::none, 1.2f);
            ep = stepViews::stoneViewOn(view);
        }
        line = noticeText(aClass->enchantmentList);
    }
    if (notice) notice->setText(line);
}

std::string getAward::noticeText(const std::vector<enchantmentInformation>& stones) {
    if (stones.size() < 2) return {};
    // Stones A, B and C give 使用C，A、B放入背包.
    return "使用" + stones.back().name.str() + "，" + stoneNames(stones, stones.size() - 1) + "放入背包";
}

std::string getAward::stoneNames(const std::vector<enchantmentInformation>& stones, size_t count) {
    std::string names;
    for (size_t i = 0; i < count && i < stones.size(); ++i) names += (i ? "、" : "") + stones[i].name.str();
    return names;
}

void getAward::confirm() {
    if (!isOpen) return;
    auto* ec = enchantmentControl::instance.get();
    if (!(aInfo.awardType == "附魔奖励") || aClass->enchantmentList.empty() || !ec) {
        finish(false);
        return;
    }
    ec->selectedEnchantment = ep;
    // isOpen stays true, so a later finish still passes its guard.
    ec->openCardList(aClass->enchantmentList.back(), 1);
}

void getAward::finish(bool lastApplied) {
    if (!isOpen) return;
    // Cleared first, so a second call cannot bag the stones twice.
    isOpen = false;
    auto* ec = enchantmentControl::instance.get();
    const auto& stones = aClass->enchantmentList;
    // Of three stones, two are bagged if the last was applied, otherwise three. The empty check
    // keeps the unsigned size from wrapping below zero.
    size_t keep = lastApplied && !stones.empty() ? stones.size() - 1 : stones.size();
    for (size_t i = 0; i < keep; ++i) {
        if (ec) ec->stoneToBag(stones[i]);
        else player::enchantmentList.push_back(stones[i]);
    }
    if (std::string bagged = stoneNames(stones, keep); !bagged.empty())
        stepCalls::showTip(stepCalls::gainTipAnchor(gameObject()), bagged + "已放入背包", 2.5f);
    stepCalls::endStep();
}

}  // namespace game
