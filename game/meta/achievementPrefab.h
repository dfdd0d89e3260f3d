#pragma once
// One achievement tile: its picture, name, description with the row's parameters and target
// filled in, and the finished mark. The settlement pops them up; the history screen lists them.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class achievementData;

class achievementPrefab : public engine::Component {
public:
    static constexpr float width = 600.f;
    static constexpr float height = 200.f;

    engine::Ref<engine::Image> im;
    engine::Ref<engine::Text> name;
    engine::Ref<engine::Text> des;
    engine::Ref<engine::GameObject> finish;  // the finished mark

    // Builds a tile under `parent`.
    static achievementPrefab* create(engine::GameObject* parent);
    // Fills the tile from `ad`.
    void show(const achievementData& ad);
    // The description of `ad`: "{0}".."{2}" from its parameters, then "{n}" the target, or
    // progress/target for achievements that never reset.
    static std::string describe(const achievementData& ad);
};

}  // namespace game
