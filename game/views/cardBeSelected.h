#pragma once
// The selection part of a card view, on the same object as its cardPrefab: the mode the card
// is shown in, its selection frame and its confirm button. Picking and confirming carry out the
// mode (the step screens' selection rules).
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/views/cardSelectType.h"

namespace game {

class cardPrefab;

class cardBeSelected : public engine::Component {
public:
    cardSelectType type = cardSelectType::none;  // set by cardPrefab::show
    engine::Ref<engine::GameObject> kuang;       // the selection frame
    engine::Ref<engine::Text> confirmBtnText;    // its parent is the confirm button

    // Gives a card view its frame, its hidden confirm button and the tap that picks it.
    static cardBeSelected* attach(cardPrefab* view);
    // A card view with its selection part under `parent`: the card template of the step screens.
    static engine::GameObject* selectableCard(engine::GameObject* parent);

    // The frame and the confirm button start hidden.
    void awake() override;
    // A tap on the card: picks it into its mode's screen.
    void beSelected();
    // The confirm button: carries the mode out.
    void confirm();
    // The reward card joins the deck and the step ends.
    void intoDeck();


private:
    cardPrefab* view() const;
};

}  // namespace game
