#pragma once
// The tiles of the history screen: a profession with its level, clears, partners and card cells,
// and one cleared run of the list.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/cardUsage.h"
#include "game/data/passRecordData.h"
#include "game/data/professionPassiveExcel.h"

namespace game {

class professionInfoPrefab : public engine::Component {
public:
    static constexpr float width = 1500.f;
    static constexpr float height = 300.f;

    engine::Ref<engine::Image> pIcon;
    engine::Ref<engine::Text> name, level;
    engine::Ref<engine::Slider> expBar;  // child "Text"
    engine::Ref<engine::Text> successTimes;
    std::vector<engine::Ref<engine::Image>> pList;  // partners; children "lock" and "Text"
    engine::Ref<engine::GameObject> grids;          // card cells; its parent is the card area
    engine::Color lockSprite = engine::Color::rgb(0x3A3F4A);
    engine::Color unlockSprite = engine::Color::rgb(0x4F8FD1);
    engine::Color masterSprite = engine::Color::rgb(0xE0A030);
    engine::Ref<engine::Text> masterNum, unlockNum, unlockDes;
    professionInformation pInfo;
    professionUsage pUsage;

    // A tile with `partners` partner images.
    static professionInfoPrefab* create(engine::GameObject* parent, int partners);
    void show(const professionInformation& pi, const professionUsage& pu);
    // The cells' kinds in order: 2 mastered, 1 unlocked, 0 locked (tests).
    std::vector<int> cellKinds() const;

private:
    std::vector<int> cells_;
};

class passRecordPrefab : public engine::Component {
public:
    static constexpr float width = 630.f;
    static constexpr float height = 170.f;

    engine::Ref<engine::Image> heroHead;
    engine::Ref<engine::Image> p1;  // child "name"/"Text"
    engine::Ref<engine::Text> time;
    prBrief prb;

    static passRecordPrefab* create(engine::GameObject* parent);
    void show(const prBrief& record);
    // Reads the record file and opens the viewer; a missing file logs "存档丢失".
    void click();
};

}  // namespace game
