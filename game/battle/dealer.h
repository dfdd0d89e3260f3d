#pragma once
// The battle's nine card piles. They are static, so the pile actions and the pile viewer reach
// them directly; they exist from program start and are emptied when a battle scene's dealer is
// created. The cards are the run's own card records, shared, never copied.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/data/battleCardClass.h"

namespace game {

class dealer : public engine::Component {
public:
    using pile = std::vector<std::shared_ptr<battleCardClass>>;

    static inline pile heroDrawDeck;
    static inline pile heroDropDeck;
    static inline pile bossDrawDeck;
    static inline pile bossDropDeck;
    static inline pile heroReturnCard;     // hero spells that come back at the next turn start
    static inline pile playerMonsterDeck;  // cards of the player's minions on the field
    static inline pile enemyMonsterDeck;   // cards of the enemy's minions on the field
    static inline pile heroConsumeDeck;
    static inline pile bossConsumeDeck;

    // A battle scene's dealer empties the nine piles.
    void awake() override { clearPiles(); }
    // Empties the nine piles.
    static void clearPiles();
};

}  // namespace game
