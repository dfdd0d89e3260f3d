#pragma once
// The battle screen's tutorial layer: the text panels, highlight masks, hint pointers, the
// step picture and the page panel that the tutorial table's steps index by child number.
namespace engine {
class GameObject;
}

namespace game {

class combatTutorial;

struct tutorialLayer {
    static constexpr int textPanels = 2;  // contentIndex 0..1
    static constexpr int masks = 6;       // roundIndex 0..4; the last, the dimming, stays at scale 1
    static constexpr int stepMasks = masks - 1;
    static constexpr int pointers = 5;    // tipsIndex 0..4

    // Builds "tutorial" under `canvas` and wires it into `tutorial` (before its awake).
    static void build(engine::GameObject* canvas, combatTutorial* tutorial);
};

}  // namespace game
