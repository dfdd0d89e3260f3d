#pragma once
// The "删牌" step, also opened by the event "换牌": deck cards are removed for gold, the price
// kept in the step record and raised after each removal. It ends only through its end control.
#include <functional>
#include <memory>

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/awardAfterBattleClass.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class cardPrefab;

class deleteCard : public engine::Component {
public:
    static inline engine::Ref<deleteCard> instance;

    engine::Ref<engine::Text> notice;          // price and gold left
    engine::Ref<engine::GameObject> content;   // the deck's card views
    std::function<engine::GameObject*(engine::GameObject* parent)> cardPrefab;  // card view template
    engine::Ref<game::cardPrefab> selectedCard;  // the card view last picked in delete mode
    // The record whose `deleteCardPrice` is charged.
    std::shared_ptr<awardAfterBattleClass> aClass = std::make_shared<awardAfterBattleClass>();

    bool isOpen = false;  // the deletion screen is the shown step; its controls act only then

    void awake() override;
    void onDestroy() override;

    // Opens the deletion screen on step `a`, whose price is charged.
    void openPanel(const std::shared_ptr<awardAfterBattleClass>& a);
    // Rewrites the notice with the price and the gold left.
    void freshNotice();
    // The end control: the step ends.
    void closePanel();

    // The price of the step's next deletion (never below 0).
    static int priceOf(const awardAfterBattleClass& step);
    // Pays the step's deletion price and raises it by "删牌价格增长"; false, changing nothing,
    // when the hero's gold is short.
    static bool chargeDeletion(awardAfterBattleClass& step);
    // The notice: price and gold left, each number yellow and bold.
    static std::string noticeText(int price, int gold);
    // Takes the card out of the deck by identity; false when it is not there.
    static bool removeFromDeck(const std::shared_ptr<battleCardClass>& card);
};

}  // namespace game
