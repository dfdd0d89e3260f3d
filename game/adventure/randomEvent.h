#pragma once
// The "随机事件" step: one event drawn at run set-up, with a picture, a text and one option
// whose effect depends on the event's type. Treasure, stone and gold events may be used several
// times, each use costing hit points; "换牌" opens the deletion screen on a record of its own.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/awardAfterBattleClass.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class cardPrefab;
class enchantmentPrefab;

class randomEvent : public engine::Component {
public:
    static inline engine::Ref<randomEvent> instance;

    engine::Ref<engine::GameObject> main;     // the event panel
    engine::Ref<engine::Image> image;         // the event's picture
    engine::Ref<engine::Text> des;            // its text
    engine::Ref<engine::Text> option1;        // its option label
    std::function<engine::GameObject*(engine::GameObject* parent)> cardPrefab;      // card view template
    std::function<engine::GameObject*(engine::GameObject* parent)> treasurePrefab;  // treasure view template
    std::function<engine::GameObject*(engine::GameObject* parent)> ePrefab;         // stone view template
    engine::Ref<engine::GameObject> exchangeCardPanel;  // the card exchange; never opened
    engine::Ref<engine::GameObject> deleteCardPanel;    // the deletion panel opened by "换牌"
    engine::Ref<engine::GameObject> content;            // part of the exchange panel
    engine::Ref<game::cardPrefab> selectedCard;         // the card last picked in universal-card mode
    engine::Ref<engine::GameObject> chooseCardPanel;    // the card choice of "通用牌"
    engine::Ref<engine::GameObject> cardList;           // its card views
    engine::Ref<engine::GameObject> awardBG;            // the award area
    engine::Ref<engine::GameObject> giveUpBtn;          // gives up a drawn stone
    engine::Ref<engine::GameObject> award;              // the one item shown in the award area

    std::shared_ptr<awardAfterBattleClass> aClass = std::make_shared<awardAfterBattleClass>();  // the step
    int num = 3;                        // uses left
    engine::Ref<enchantmentPrefab> ep;  // the stone shown last
    std::optional<enchantmentInformation> epStone;  // and its row, which left the event's list

    engine::Ref<engine::GameObject> optionBtn;  // the option control (hidden for an event it cannot run)
    bool isOpen = false;        // the event is the shown step; its controls act only then
    bool deleteOpened = false;  // "换牌" opened its deletion screen on this visit
    bool awardShown = false;    // a drawn treasure or stone waits in the award area

    void awake() override;
    void onDestroy() override;

    // Opens the step's event.
    void show(const std::shared_ptr<awardAfterBattleClass>& a);
    // The option control: carries out the event by its type.
    void clickOption1();
    // The award area's confirm: takes the drawn treasure, or applies the drawn stone to a card.
    void confirm();
    // Gives up the drawn stone.
    void giveUp();
    // The leave control: the step ends.
    void jump();

    // Uses of a chance event: a whole number (never below 0), or 3 when empty or not a number.
    static int usesOf(const std::string& text);
    // Charges the hero `cost` hit points; an event never brings the hero below 1.
    static void chargeHitPoints(int cost);
    // The option label with its chances: option1 + "（" + N + "次机会）".
    static std::string chanceLabel(const std::string& option, int n);

private:
    const randomEventInformation* event() const;
    void countDown();
};

}  // namespace game
