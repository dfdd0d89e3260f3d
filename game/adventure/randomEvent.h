#pragma once
// The "随机事件" step: one event drawn at run set-up, with a picture, a text and one option
// whose effect depends on the event's type. Treasure, stone and gold events may be used several
// times, each use costing hit points; "换牌" opens the deletion screen on a record of its own.
#include <functional>
#include <memory>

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

    void awake() override;
    void onDestroy() override;
};

}  // namespace game
