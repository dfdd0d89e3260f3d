#pragma once
// The fusion steps "随从融合" and "法术融合": a material card is folded into a main card of the
// same kind; the result keeps the main card and its stones and gains the material as its fused
// second card. A card already fused takes no part in another fusion.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/battleCardClass.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class cardPrefab;

class fuseCardLevel : public engine::Component {
public:
    static inline engine::Ref<fuseCardLevel> instance;

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> notice;
    engine::Ref<engine::GameObject> materialCard;  // the material slot
    engine::Ref<engine::GameObject> targetCard;    // the main-card slot
    engine::Ref<engine::GameObject> buttonFuse;    // the fuse control; its tooltips show at it
    std::function<engine::GameObject*(engine::GameObject* parent)> cardPrefab;  // card view template
    engine::Ref<engine::GameObject> fuseCardPanel; // the candidate list
    engine::Ref<engine::Text> title2;
    engine::Ref<engine::Text> notice2;
    engine::Ref<engine::GameObject> content;       // the candidate views
    engine::Ref<engine::GameObject> emptyNotice;   // "没有可以融合的卡牌" in an empty candidate list
    engine::Ref<game::cardPrefab> selectedCard;    // the candidate last picked in fuse mode
    engine::Ref<engine::GameObject> fuseCardInfoPanel;  // the preview with its confirm
    engine::Ref<engine::GameObject> cardContent;        // the preview's card view
    bool fuseMonster = true;          // minion fusion, or spell fusion
    bool isSelectingMaterial = true;  // the candidate list fills the material slot, or the main slot
    engine::Ref<engine::Text> helpText;  // the rules; its parent is the help panel

    std::shared_ptr<battleCardClass> currentMaterial;  // the material (none at first)
    std::shared_ptr<battleCardClass> currentTarget;    // the main card
    std::shared_ptr<battleCardClass> finalCard;        // the fused result

    bool isOpen = false;  // the fusion is the shown step; its controls act only then

    void awake() override;
    void onDestroy() override;

    // Opens the step for "随从融合" or "法术融合".
    void show(const std::string& type);
    // The slot controls: lists the candidates for the material (true) or the main card (false).
    void selectCard(bool material);
    // The picked candidate goes into its slot.
    void confirmSelect();
    // Builds and shows the preview of the fused card.
    void fuseButton();
    // The preview's confirm: the two cards leave the deck, the fused card joins it, the step ends.
    void confirmFuse();
    // The skip control: the step ends.
    void jump();
    // Shows the rules of the fusion kind.
    void showHelpText();
    // Empty the slots.
    void resetButton();
    void clearMaterialCard();
    void clearTargetCard();
    // Close controls of the candidate list, the preview and the help panel.
    void closeCandidates();
    void closePreview();
    void closeHelp();

    // True when the spell `material` cannot be fused into the spell `target`: a targeted material
    // needs a targeted main card aiming at the same targets or at the minions among them.
    static bool targetTypeJudge(const battleCardClass& material, const battleCardClass& target);
    // A fresh card of the same table row and owner, without the run's changes.
    static std::shared_ptr<battleCardClass> getOriginalCard(const battleCardClass& bCard);
    // The deck cards that may go into a slot, in deck order: unfused, of the kind, not the card in
    // the other slot, and in spell fusion able to pair with it.
    static std::vector<std::shared_ptr<battleCardClass>> candidates(
        const std::vector<std::shared_ptr<battleCardClass>>& deck, bool fuseMonster, bool selectingMaterial,
        const std::shared_ptr<battleCardClass>& other);
    // The fused card: a whole copy of `target` with the plain `material` folded in.
    static std::shared_ptr<battleCardClass> fuse(const battleCardClass& target, const battleCardClass& material,
                                                 bool fuseMonster);
};

}  // namespace game
