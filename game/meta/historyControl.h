#pragma once
// The history screen: three tabs over the profile — the professions with their levels, clears,
// partners and card collection; the cleared runs, newest first, under a line of clears, win
// streak and lifetime kills; and every achievement with the share finished. A cleared run opens
// in the viewer.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace game {

class historyControl : public engine::Component {
public:
    using tileTemplate = std::function<engine::GameObject*(engine::GameObject* parent)>;

    engine::Ref<engine::ScrollView> scrollView;
    engine::Ref<engine::GameObject> content1;  // profession tiles
    engine::Ref<engine::GameObject> content2;  // cleared runs or achievements (a grid)
    tileTemplate professionInfoPrefab, passRecordPrefab, achievementPrefab;
    engine::Ref<engine::Toggle> professionToggle, historyToggle, achievementToggle;
    engine::Ref<engine::Text> passRecordTitle;
    engine::Ref<engine::Text> achievementText;
    engine::Ref<engine::Slider> achievementProgress;  // its parent is the achievement summary
    static inline engine::Ref<historyControl> instance;

    void awake() override;
    // Opens on the cleared runs.
    void start() override;
    void onDestroy() override;
    // Shows the tab "职业", "通关记录" or "成就"; anything else leaves everything hidden.
    void label1Switch(const std::string& type);
    void returnToMain();

    // The title line of the cleared-run tab.
    static std::string passRecordLine();
};

}  // namespace game
