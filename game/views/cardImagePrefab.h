#pragma once
// The small card view: only a card's picture, on the minion background for a minion card
// (the stored-run summary of the main menu).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/data/cardExcel.h"

namespace game {

class cardImagePrefab : public engine::Component {
public:
    static constexpr float width = 120.f;
    static constexpr float height = 120.f;

    cardInformation cInfo;                  // a copy of the card's row
    engine::Ref<engine::Image> monsterBG;   // minion background; the minion picture sits on it
    engine::Ref<engine::Image> monster;     // minion picture
    engine::Ref<engine::Image> magic;       // spell picture

    // Builds the small view under `parent`.
    static cardImagePrefab* create(engine::GameObject* parent, const std::string& objectName = "cardImage");
    // Shows the picture of `c`; a kind other than "随从" and "法术" changes nothing.
    void show(const cardInformation& c);
};

}  // namespace game
