#pragma once
// The choose-one reward step ("宝物多选一", "卡牌多选一", "附魔多选一", "职业流派多选一"): the
// step's pre-rolled offer as item views in award mode, gold for skipping, a reward card either
// added to the deck or exchanged for a deck card, and one suggestion tip per visit.
#include <functional>
#include <memory>

#include <optional>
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

class cardPrefab;
class enchantmentPrefab;
class ppShowPrefab;
class treasureShowPrefab;

class chooseAward : public engine::Component {
public:
    static inline engine::Ref<chooseAward> instance;

    engine::Ref<engine::Text> title;           // title of the offer
    engine::Ref<engine::Text> notice;          // the suggestion tip
    engine::Ref<engine::Text> goldAward;       // the skip gold; its parent row is the skip control
    engine::Ref<engine::GameObject> awardList; // the offered item views
    std::function<engine::GameObject*(engine::GameObject* parent)> card;          // card view template
    std::function<engine::GameObject*(engine::GameObject* parent)> treasureShow;  // treasure view template
    std::function<engine::GameObject*(engine::GameObject* parent)> enchantment;   // stone view template
    std::function<engine::GameObject*(engine::GameObject* parent)> ppShow;        // build view template
    engine::Ref<engine::GameObject> exchangeCardConfirm;  // add the reward card, or exchange it?
    engine::Ref<engine::GameObject> exchangeCardPanel;    // the deck, to pick the card replaced
    engine::Ref<engine::GameObject> content;              // the exchange panel's deck list
    // The views last picked in award mode, and in exchange mode (`cardToExchange`).
    engine::Ref<treasureShowPrefab> selectedTreasure;
    engine::Ref<cardPrefab> selectedCard;
    engine::Ref<cardPrefab> cardToExchange;
    engine::Ref<enchantmentPrefab> selectedEnchantment;
    engine::Ref<ppShowPrefab> selectedPP;

    std::shared_ptr<awardAfterBattleClass> aClass = std::make_shared<awardAfterBattleClass>();  // the step
    awardInformation aInfo;  // the award row
    int gold = 0;            // gold for skipping: the parameter "跳过奖励"

    bool isOpen = false;  // the reward is the shown step; its controls act only then

    void awake() override;
    void onDestroy() override;

    // Fills the choose-one screen for step `a1` and its award row `a2`.
    void setAward(const std::shared_ptr<awardAfterBattleClass>& a1, const awardInformation& a2);
    // The skip control: gold for skipping, and the step ends.
    void notChoose();
    // The exchange question's "add": the picked reward card joins the deck.
    void addNewCard();
    // The exchange question's "exchange": the deck in exchange mode, to pick the card replaced.
    void exchangeCard();
    // The close control of the exchange list and of the question: back to the offer.
    void closeExchange();

    // The next suggestion tip, moving `levelProgress.suggestIndex` on and round; nothing, with the
    // index kept, when the run holds no tips.
    static std::optional<std::string> nextSuggestion();
    // Rewrites a build offer against the hero's builds: a build held at level a is offered at
    // a + 1 (its row), at level 3 as full. True when some entry can be taken.
    static bool rewriteBuildOffer(std::vector<professionPassiveInformation>& offer);
    // A build entry below the top level, which can be taken.
    static bool canTakeBuild(const professionPassiveInformation& pp) { return pp.level < 4; }
};

}  // namespace game
