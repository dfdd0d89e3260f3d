#pragma once
// The level screen's player header: attack, health, treasures, gold and deck size, with the
// player-info panel (hero, profession, every leader value and the builds) and the deck panel.
// It only reads the run state; every screen that changes gold, health, the deck or the
// treasures calls show().
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class heroHead : public engine::Component {
public:
    using objectTemplate = std::function<engine::GameObject*(engine::GameObject* parent)>;

    engine::Ref<engine::Text> atkBelowHead, atkTimesBelowHead, hpBelowHead;
    engine::Ref<engine::GameObject> treasureList;
    objectTemplate treasurePrefab;  // a treasure icon
    engine::Ref<engine::GameObject> playerInfo;
    engine::Ref<engine::Image> head, pIcon;
    engine::Ref<engine::Text> heroName, heroDes, professionName, hp, atk, mp, turnMP, startCard, drawCard, shield,
        turnHP, magicATK, thorny;
    // The second profession (a difficulty may draw one), beside the first; hidden without one.
    engine::Ref<engine::Image> pIcon2;
    engine::Ref<engine::Text> professionName2;
    engine::Ref<engine::GameObject> professionPassiveList;
    objectTemplate professionPassivePrefab;  // a build view (ppShowPrefab)
    engine::Ref<engine::GameObject> lockNotice;
    engine::Ref<engine::GameObject> ppBGList;
    engine::Ref<engine::GameObject> noBuildNotice;  // in the builds' box while it holds none
    engine::Ref<engine::GameObject> deckPanel;
    engine::Ref<engine::GameObject> content;
    objectTemplate cardPrefab;
    engine::Ref<engine::Text> gold, cardNum;
    static inline engine::Ref<heroHead> instance;

    // Health below its run value is shown in this colour.
    static constexpr const char* woundedColor = "#FF3E4D";
    // The player-info panel's build views are drawn this much larger.
    static constexpr float buildScale = 1.2f;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Redraws the header.
    void show();
    // Fills and opens the player-info panel.
    void openPlayerInfo();
    // One card view per deck card, then the deck panel.
    void openDeckPanel();
};

}  // namespace game
