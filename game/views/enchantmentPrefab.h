#pragma once
// The item view of one enchantment stone: picture, name on its quality background and marked description. Shown in a selection mode, a tap
// picks it into its screen and its confirm button carries the mode out.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/enchantmentExcel.h"
#include "game/views/cardSelectType.h"

namespace game {

class enchantmentPrefab : public engine::Component {
public:
    enchantmentInformation eInfo;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> name;
    std::vector<std::string> qualityBG = {"ui/品质-普通", "ui/品质-稀有", "ui/品质-传说"};  // "普通", "稀有", "传说"
    engine::Ref<engine::Text> des;
    engine::Ref<engine::GameObject> kuang;  // the selection frame
    engine::Ref<engine::Text> useBtn;       // the confirm button's text; its parent is the button
    cardSelectType type = cardSelectType::none;

    // Builds the view under `parent`.
    static enchantmentPrefab* create(engine::GameObject* parent);

    // The frame and the confirm button start hidden.
    void awake() override;
    // Draws the item in mode `t`.
    void show(const enchantmentInformation& einfo, cardSelectType t);
    // A tap: picks the item into its mode's screen.
    void click();
    // The confirm button: carries the mode out.
    void confirm();
};

}  // namespace game
