#pragma once
// The stored run's summary in the main menu's new/continue panel: difficulty and position,
// hero, professions, progress, and a few of its builds, cards and treasures.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/cardExcel.h"
#include "game/data/professionPassiveExcel.h"
#include "game/data/treasureExcel.h"

namespace game {

class continueGame : public engine::Component {
public:
    // A tile template: builds the tile of one row under the container.
    template <class Row>
    using tileTemplate = std::function<void(engine::GameObject* parent, const Row& row)>;

    engine::Ref<engine::GameObject> loadGame;  // the summary panel
    engine::Ref<engine::Text> difficulty;
    engine::Ref<engine::Image> heroHead;
    engine::Ref<engine::Image> p1;  // main profession; child "name" holds "Text"
    engine::Ref<engine::Image> p2;  // the second profession, the same way; hidden without one
    engine::Ref<engine::Text> heroName;
    engine::Ref<engine::Text> progress;
    engine::Ref<engine::Slider> progressBar;
    engine::Ref<engine::GameObject> professionPassiveList;
    engine::Ref<engine::GameObject> cardList;
    engine::Ref<engine::GameObject> treasureList;
    tileTemplate<professionPassiveInformation> professionPassivePrefab;  // a build icon
    tileTemplate<cardInformation> cardImage;                            // a small card picture
    tileTemplate<treasureInformation> treasureIcon;                     // a treasure icon
    static inline engine::Ref<continueGame> instance;

    // Shown at most: treasures and cards of the summary.
    static constexpr size_t maxTreasures = 7;
    static constexpr size_t maxCards = 5;

    void awake() override;
    void onDestroy() override;
    // Fills the summary from the loaded run state.
    void showSave();
};

}  // namespace game
