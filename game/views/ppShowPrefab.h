#pragma once
// The item view of one profession passive (a build level): picture, build name and level, marked description. Shown in a selection mode, a tap
// picks it into its screen and its confirm button carries the mode out.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/professionPassiveExcel.h"
#include "game/views/cardSelectType.h"

namespace game {

class ppShowPrefab : public engine::Component {
public:
    professionPassiveInformation ppInfo;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> name;
    engine::Ref<engine::Text> des;
    engine::Ref<engine::GameObject> kuang;  // the selection frame
    engine::Ref<engine::Text> useBtn;       // the confirm button's text; its parent is the button
    cardSelectType type = cardSelectType::none;

    // Builds the view under `parent`.
    static ppShowPrefab* create(engine::GameObject* parent);

    // The frame and the confirm button start hidden.
    void awake() override;
    // Draws the item in mode `t`.
    void show(const professionPassiveInformation& pp, cardSelectType t);
    // A tap: picks the item into its mode's screen.
    void click();
    // The confirm button: carries the mode out.
    void confirm();
};

}  // namespace game
