#pragma once
// The difficulty choice of the before-run screen: the chosen difficulty's name and description,
// arrows to move within the difficulties the chosen profession has opened, and a notice of the
// systems the next difficulties open.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class difficultyChoice : public engine::Component {
public:
    engine::Ref<engine::Text> difText;
    engine::Ref<engine::GameObject> left;
    engine::Ref<engine::GameObject> right;
    engine::Ref<engine::Text> des;
    engine::Ref<engine::Text> unlockNewText;  // its parent is the notice
    int32_t currentDifficulty = 0;            // position in the difficulty table
    static inline engine::Ref<difficultyChoice> instance;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void showDifficulty();
    void showLeftRight();
    void clickLeft();
    // One step harder, or a tooltip when the chosen profession has not opened it.
    void clickRight();

    // A stored difficulty position kept inside the table.
    static int32_t clampDifficulty(int32_t d);
};

}  // namespace game
