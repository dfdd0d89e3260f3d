#pragma once
// The hero tile: a hero's head, name and marked description, with a button that shows the
// hero's special card. In the hero choice (mode award) a tap selects it; elsewhere it only shows.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/heroExcel.h"
#include "game/views/cardSelectType.h"

namespace game {

class showKeywordTips;

class heroShowPrefab : public engine::Component {
public:
    static constexpr float width = 300.f;
    static constexpr float height = 420.f;

    heroInformation hInfo;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> name;
    engine::Ref<engine::Text> des;
    engine::Ref<engine::GameObject> kuang;  // the selection frame
    // Builds the special-card panel under the root canvas (a child "card" holds the card view).
    std::function<engine::GameObject*(engine::GameObject* canvas)> cardInfoPanel;
    // Builds a card view under its parent.
    std::function<engine::GameObject*(engine::GameObject* parent)> card;
    cardSelectType type = cardSelectType::none;
    engine::Ref<engine::GameObject> specialCardBtn;
    engine::Ref<engine::GameObject> lockMask;

    // Builds the tile under `parent`.
    static heroShowPrefab* create(engine::GameObject* parent, const char* objectName = "heroShowPrefab");

    void start() override;
    // Fills the tile for `heroInfo`, shown in mode `t` (none or award).
    void show(const heroInformation& heroInfo, cardSelectType t);
    // A tap: selects the tile in the hero choice; nothing in mode none.
    void click();
    // Opens the special-card panel over the screen.
    void showSpecialCard();
    // The tile's keyword tip column.
    showKeywordTips* keywordTips() const;
};

}  // namespace game
