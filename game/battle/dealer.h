#pragma once
// The battle's nine card piles and the small card traffic around them. The piles are static,
// so the pile actions and the pile viewer reach them directly; they exist from program start
// and are emptied when a battle scene's dealer is created. The cards are the run's own card
// records, shared, never copied. The dealer also counts the hero's draw and discard piles on
// screen, marks which hero hand cards can be paid, lights the end-turn button when none can,
// shows the boss's played minion card and flies cards and card backs between hand and piles.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/data/battleCardClass.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class cardDrag;
class cardInHand;
class handField;

class dealer : public engine::Component {
public:
    using pile = std::vector<std::shared_ptr<battleCardClass>>;
    // Builds a flying card back under `parent`.
    using backTemplate = std::function<engine::GameObject*(engine::GameObject* parent)>;

    static inline engine::Ref<dealer> instance;
    static inline engine::Ref<cardDrag> currentUpCard;    // the hero's raised hand card
    static inline engine::Ref<cardDrag> currentDragCard;  // the hero's hand card being dragged or played

    static inline pile heroDrawDeck;
    static inline pile heroDropDeck;
    static inline pile bossDrawDeck;
    static inline pile bossDropDeck;
    static inline pile heroReturnCard;     // hero spells that come back at the next turn start
    static inline pile playerMonsterDeck;  // cards of the player's minions on the field
    static inline pile enemyMonsterDeck;   // cards of the enemy's minions on the field
    static inline pile heroConsumeDeck;
    static inline pile bossConsumeDeck;

    engine::Ref<handField> heroHandField;
    engine::Ref<handField> bossHandField;
    engine::Ref<engine::GameObject> magicArrow;        // the targeting arrow
    engine::Ref<engine::GameObject> cardShowPosition;  // where played cards are shown
    engine::Ref<engine::Text> drawCardNum;             // counts the hero's draw pile
    engine::Ref<engine::Text> dropCardNum;             // counts the hero's discard pile
    backTemplate dropCardParticle;                     // a flying card back; a plain one when unset
    float clock = 0.f;                                 // the end-turn highlight clock

    // Publishes the dealer, clears the raised and dragged cards and empties the nine piles.
    void awake() override;
    void onDestroy() override;
    // The pile counters and the end-turn highlight clock, whether or not the battle runs.
    void update() override;

    // Empties the nine piles.
    static void clearPiles();
    // Marks each hero hand card playable when its cost fits the hero's energy.
    static void checkHeroHandCard();
    // Lights the end-turn button when no hero hand card is playable.
    void checkTurnEndAvailable();
    // Shows the minion card the boss just played, for a moment, at the show position.
    void showBossMonsterCard(std::shared_ptr<battleCardClass> card);
    // Flies `card` (a new card back when none) from `startPosition` to `endPosition`, bending
    // through startPosition + toMiddle, in 0.4 s of real time; then it goes.
    void createDropCardParticle(engine::Vec3 startPosition, engine::Vec3 endPosition, engine::Vec3 toMiddle,
                                cardInHand* card);
    // The local positions of the pile markers ("drawCard" and "dropCard" plus "bottomBG").
    static engine::Vec3 drawMarker();
    static engine::Vec3 dropMarker();

    // A side's draw, discard and field-minion piles.
    static pile& drawDeck(bool playerTeam) { return playerTeam ? heroDrawDeck : bossDrawDeck; }
    static pile& dropDeck(bool playerTeam) { return playerTeam ? heroDropDeck : bossDropDeck; }
    static pile& monsterDeck(bool playerTeam) { return playerTeam ? playerMonsterDeck : enemyMonsterDeck; }

private:
    float interval = 1.5f;
};

}  // namespace game
