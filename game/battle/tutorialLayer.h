#pragma once
// The battle screen's tutorial layer: the text panels, highlight masks, hint pointers, the
// step picture and the page panel that the tutorial table's steps index by child number.
#include "game/data/tutorialExcel.h"

namespace engine {
class GameObject;
}

namespace game {

class combatTutorial;

struct tutorialLayer {
    static constexpr int textPanels = tutorialLayerSize::textPanels;  // contentIndex
    static constexpr int stepMasks = tutorialLayerSize::masks;        // roundIndex
    static constexpr int masks = stepMasks + 1;  // the last, the dimming, stays at scale 1
    static constexpr int pointers = tutorialLayerSize::pointers;      // tipsIndex

    // Builds "tutorial" under `canvas` and wires it into `tutorial` (before its awake).
    static void build(engine::GameObject* canvas, combatTutorial* tutorial);
};

}  // namespace game
