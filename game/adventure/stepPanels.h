#pragma once
// Builders of the step screens' panels in the level scene, with their components and controls
// (each control named after the operation it calls), and the installation of the step seams.
namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// The panels the level screen shows and fades, one per kind of step. Those it leaves empty are
// made by the builders.
struct stepPanelSet {
    engine::GameObject* awardNChoose1Panel = nullptr;
    engine::GameObject* shopPanel = nullptr;
    engine::GameObject* randomEventPanel = nullptr;
    engine::GameObject* fuseCardPanel = nullptr;
    engine::GameObject* getAwardPanel = nullptr;
    engine::GameObject* deleteCardPanel = nullptr;
    engine::GameObject* copyCardPanel = nullptr;
};

// Fills the fading step panels (below the level screen's mask) and installs the step seams.
void buildStepPanels(engine::GameObject* canvas, stepPanelSet& out);
// Fills the copy and deletion panels, which open above the mask.
void buildCopyDeletePanels(engine::GameObject* canvas, stepPanelSet& out);
// The stone bag and the card list of a stone, above everything; the red dot goes on the
// stone-bag button when there is one.
void buildEnchantingPanels(engine::GameObject* canvas, engine::GameObject* bagButton);
// Points every step seam at the screens of this scene.
void installStepSeams();

namespace stepPanelBuild {
void chooseAwardPanel(engine::GameObject* canvas, engine::GameObject* holder, stepPanelSet& out);
void getAwardPanel(engine::GameObject* canvas, engine::GameObject* holder, stepPanelSet& out);
void shopPanel(engine::GameObject* canvas, engine::GameObject* holder, stepPanelSet& out);
void randomEventPanel(engine::GameObject* canvas, engine::GameObject* holder, stepPanelSet& out);
void fusePanel(engine::GameObject* canvas, engine::GameObject* holder, stepPanelSet& out);
}  // namespace stepPanelBuild

}  // namespace game
