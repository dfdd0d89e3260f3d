#pragma once
// A goods tile of the attribute shop: a permanent gain of one hero attribute.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/attrShopExcel.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class attrInShopPrefab : public engine::Component {
public:
    attrShopInformation aInfo;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> name;
    engine::Ref<engine::Image> nameBG;
    std::array<std::string, 2> qualityBG;  // pictures for "普通" and "稀有"

    // Fills the tile from `aInfo`: picture, name + "+" + value, and the quality background.
    void show();
};

}  // namespace game
