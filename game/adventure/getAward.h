#pragma once
// The "附魔奖励" step: the pre-rolled stones are shown and the one shown last is applied to a
// card at once through enchanting (mode 1), which ends the step.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/awardAfterBattleClass.h"
#include "game/data/levelExcel.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class enchantmentPrefab;

class getAward : public engine::Component {
public:
    static inline engine::Ref<getAward> instance;

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> notice;           // which stone is applied and which go to the bag
    engine::Ref<engine::GameObject> awardList;  // the stone views
    std::function<engine::GameObject*(engine::GameObject* parent)> ePrefab;  // stone view template

    std::shared_ptr<awardAfterBattleClass> aClass = std::make_shared<awardAfterBattleClass>();  // the step
    awardInformation aInfo;                      // the award row
    engine::Ref<enchantmentPrefab> ep;           // the stone view shown last

    bool isOpen = false;  // the stone reward is the shown step; its controls act only then

    void awake() override;
    void onDestroy() override;

    // Opens the stone reward of step `a1` with award row `a2`.
    void show(const std::shared_ptr<awardAfterBattleClass>& a1, const awardInformation& a2);
    // The confirm control: the stone shown last goes to enchanting in reward mode; a reward
    // without a stone ends the step.
    void confirm();
    // Ends the step; every stone shown and not applied joins the stone bag, so none is lost,
    // and a tip names them.
    void finish(bool lastApplied);

    // "使用X，Y放入背包" for a reward of more than one stone; empty otherwise.
    static std::string noticeText(const std::vector<enchantmentInformation>& stones);
    // The names of the first `count` stones, joined with "、".
    static std::string stoneNames(const std::vector<enchantmentInformation>& stones, size_t count);
};

}  // namespace game
