#pragma once
// The run's map: the mini-map slider of the level screen with the bosses' heads, and the map
// panel of boss blocks, each holding its row's step nodes (chosen, passed and covered options).
// Rebuilt from the run state whenever it is drawn; it changes nothing.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/awardAfterBattleClass.h"
#include "game/data/levelExcel.h"

namespace game {

class levelMap : public engine::Component {
public:
    using objectTemplate = std::function<engine::GameObject*(engine::GameObject* parent)>;

    engine::Ref<engine::Slider> progressBar;
    // One child per boss in row order; its image is the boss's head, its first child the defeated mark.
    engine::Ref<engine::GameObject> bossLevel;
    engine::Ref<engine::GameObject> levelMapPanel;
    // A boss block with children "finish", "name" (its first child a text), "head", "levelRow", "route".
    objectTemplate bossInMap;
    objectTemplate levelInMap;
    engine::Ref<engine::GameObject> content;  // scrolled by a drag too; its pivot is at its top
    engine::Ref<engine::GameObject> bossList;
    engine::Ref<engine::Slider> progress;
    engine::Ref<engine::Text> progressText;
    static inline engine::Ref<levelMap> instance;

    // Row pitch and offset of the map's scroll position (viewport units, the content's top edge):
    // the block before the current row, whose boss opens that row, stands at the top of the view,
    // the current row's steps under it.
    static constexpr float rowPitch = 370.f, rowOffset = -80.f;
    // A row of fewer nodes is filled up to this many.
    static constexpr int minNodes = 5;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // The mini-map slider alone.
    void setMiniMapProgress();
    // Builds and opens the map panel.
    void showLevelMap();

    // The mini-map's value: the step the player stands on counts as done.
    static float miniMapValue();
};

// A step node of the map.
class levelInMap : public engine::Component {
public:
    std::vector<awardInformation> awardList;
    engine::Ref<engine::GameObject> level1, level2;  // each with a child "name" whose first child is a text
    engine::Ref<engine::GameObject> mask1, mask2;
    engine::Ref<engine::GameObject> finish1, finish2;
    engine::Ref<engine::GameObject> route1, route2;
    bool pass = false;

    static levelInMap* create(engine::GameObject* parent);
    // Fills the node from its step; none for a filler node.
    void initialize(const std::shared_ptr<awardAfterBattleClass>& step);
};

}  // namespace game
