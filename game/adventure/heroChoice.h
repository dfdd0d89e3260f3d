#pragma once
// The hero choice of the before-run screen: unlocked heroes first (latest first), then the
// locked ones; tapping an unlocked hero offers its confirm button, a locked one tells how to
// unlock it.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/data/cardUsage.h"
#include "game/data/heroExcel.h"

namespace game {

class heroShowPrefab;

class heroChoice : public engine::Component {
public:
    engine::Ref<heroShowPrefab> selectedHero;  // the tile last tapped
    std::vector<heroInformation> heroList;     // in shown order
    std::vector<heroUsage> hUsageList;         // the matching usage entries
    std::function<heroShowPrefab*(engine::GameObject* parent)> heroPrefab;
    std::function<engine::GameObject*(engine::GameObject* parent, bool locked, const heroInformation& h)> unlockPrefab;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::GameObject> confirmBtn;
    engine::Ref<engine::Text> unlockText;
    static inline engine::Ref<heroChoice> instance;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Builds the tiles of `heroList`.
    void showHeroHead();
    // After a tap on a hero tile: its confirm button, or its unlock condition.
    void chooseHero();

    // Whether hero row `i` may be chosen: its usage entry says so; the first hero always may.
    static bool heroUnlocked(size_t i);
};

}  // namespace game
