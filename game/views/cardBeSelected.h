#pragma once
// The selection part of a card view, on the same object as its cardPrefab: the mode the card
// is shown in, its selection frame and its confirm button. Picking and confirming carry out the
// mode (the step screens' selection rules).
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/views/cardSelectType.h"

namespace game {

class cardBeSelected : public engine::Component {
public:
    cardSelectType type = cardSelectType::none;  // set by cardPrefab::show
    engine::Ref<engine::GameObject> kuang;       // the selection frame
    engine::Ref<engine::Text> confirmBtnText;    // its parent is the confirm button
};

}  // namespace game
