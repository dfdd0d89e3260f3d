#pragma once
// The profession choice of the before-run screen: eight icons matched by position with the
// profession table and the profile's usage entries, the chosen profession's level and
// experience, and its description.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/data/cardUsage.h"

namespace game {

class professionChoice : public engine::Component {
public:
    static constexpr size_t iconCount = 8;

    // Each icon has children "lock", "kuang" and "name"/"Text".
    std::array<engine::Ref<engine::GameObject>, iconCount> iconArray;
    // An image with "name"/"Text", "level"/"Text" and the slider "expBarBG" with a child "Text".
    engine::Ref<engine::GameObject> professionInfo;
    int32_t choiceIndex = -1;  // position of the chosen profession; -1 before the first choice
    engine::Ref<engine::Text> professionDes;
    static inline engine::Ref<professionChoice> instance;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void showProfessionIcon();
    // Chooses profession `index`, or refuses a locked one with a tooltip.
    void chooseProfession(int index);
    void showSelectedProfession(int index);
    void showProfessionDes(int index);
    void hideProfessionDes();

    // Whether profession row `i` is locked: its usage entry says so, a missing entry is locked;
    // the first profession never is.
    static bool professionLocked(size_t i);
    // The usage entry of profession row `i` (a fresh one when the list is short).
    static professionUsage usageOf(size_t i);
};

}  // namespace game
