#pragma once
// The cleared-run viewer: a panel with the run's hero, main profession, difficulty, the hero's
// final attributes, builds, treasures and deck; a deck row opens the full card view. Stands on
// the history and game-over screens.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class battleCardClass;
class passRecord;

class showPassRecord : public engine::Component {
public:
    engine::Ref<engine::GameObject> passRecordPanel;
    engine::Ref<engine::Image> head;
    engine::Ref<engine::Image> p1;  // child "name"/"Text"
    engine::Ref<engine::Text> heroName, difficulty, hp, atk, mp, turnMP, startCard, drawCard, shield, turnHP, magicATK,
        thorny;
    engine::Ref<engine::GameObject> professionPassiveList, treasureList, cardList;
    engine::Ref<engine::GameObject> cardInfoPanel;  // the card panel, child "card"
    std::string heroDes;                            // the hero's description for its tooltip
    static inline engine::Ref<showPassRecord> instance;

    void awake() override;
    void onDestroy() override;
    // Builds the hidden viewer panel under `canvas`.
    static showPassRecord* create(engine::GameObject* canvas);
    // Fills and opens the viewer.
    void show(const passRecord& pr);
    // The full card view of a deck row.
    void showCardInfo(std::shared_ptr<battleCardClass> bCard);
    // The hero's description beside the head, for 99 s / hidden again.
    void showHeroDes();
    void hideHeroDes();
    void close();

private:
    // Stacks the builds, treasures and deck under the attributes by what each holds.
    void placeLists();
};

// One compact deck row of the viewer: minion or spell picture, a plate coloured by quality with
// the name, the fused card's plate and the enchantment icons.
class cardSimplePrefab : public engine::Component {
public:
    engine::Ref<engine::Image> monsterBG, monster, magic, name;
    engine::Ref<engine::Text> fuseCardName;  // its parent is the fused card's plate
    std::vector<engine::Ref<engine::Image>> eList;
    std::shared_ptr<battleCardClass> bCardInfo;

    static cardSimplePrefab* create(engine::GameObject* parent);
    void show(std::shared_ptr<battleCardClass> bCard);
    void click();
    // The plate colour of a quality ("普通", "稀有", "传说").
    static engine::Color plateOf(const std::string& quality);
};

}  // namespace game
