#pragma once
// The enemy boss's play. Before it awakens, each of its turns it plays, one by one on a clock,
// the affordable and usable hand card of highest priority, then summons queued minions one by
// one while it may, and ends by dropping its hand, drawing a new one and showing the card it
// will most likely play next. Every summon counts the awakening down; once awake it plays and
// summons nothing but attacks at the end of each of its turns. Published in `instance`.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "game/data/battleCardClass.h"
#include "game/data/characterClass.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

struct bossInformation;
class cardInHand;
class showKeywordTips;

class enemyBossControl : public engine::Component {
public:
    static inline engine::Ref<enemyBossControl> instance;

    engine::Ref<engine::Text> awakeText;  // the awakening countdown on the boss
    int32_t awakeNum = 0;      // summons left before the boss awakens
    std::vector<std::shared_ptr<characterClass>> allMonster;  // the summon queue
    int32_t dieMonsterNum = 4; // minions the boss may summon now
    engine::Ref<engine::Image> bossCard;  // the shown next card's picture
    engine::Ref<engine::Text> cardValue;  // the number on the shown card
    engine::Ref<engine::Text> cardDes;    // its description, in a panel (its parent)
    std::shared_ptr<battleCardClass> shownCard;  // the card shown as the boss's next; none when hidden

    // Publishes the controller and builds the summon queue of the run's boss.
    void awake() override;
    // The shown card starts to bob.
    void start() override;
    void onDestroy() override;
    // Countdown and awakening look always; the two phases while the battle runs.
    void update() override;

    // Builds the summon queue and the gold count from the boss and level tables.
    void initialize();
    // The queue of a boss row: the groups of its cells in order, an empty cell repeating the
    // group before it, the last cell walked again until `awakeTurn` characters are queued (or
    // a pass adds nothing); enemies scaled by the difficulty's minion bonuses.
    static std::vector<std::shared_ptr<characterClass>> summonQueue(const bossInformation& row);

    // The boss's turn starts.
    void bossTurn();
    // One tick of the card-play phase.
    void bossDiscard();
    // Plays one boss hand card.
    void discard(cardInHand* view);
    // Summons the next queued minion.
    void createMonster();
    // Ends the boss's turn.
    void endBossTurn();
    // Drops `n` random hand cards (0: down to the boss's cards kept at turn end).
    void bossDropCard(int32_t n);
    // Shows the boss's next card, the first of its hand.
    void showBossCard();
    // The pointer enters and leaves the shown card.
    void showCardDes();
    void hideCardDes();

    // The boss would play this card now: affordable and usable.
    static bool canPlay(const battleCardClass& card);
    // The card-play and summon phases are running.
    bool discarding() const { return canDiscard; }
    bool summoning() const { return canCreateMonster; }
    // Moves the phases on by `g` seconds of battle time (update calls it).
    void advance(float g);

private:
    // The shown card and its number go; the description closes.
    void hideShownCard();
    // The keyword tips of the shown card's description.
    showKeywordTips* keywordTips();

    engine::TweenHandle cardFadeSequence;
    engine::TweenHandle awakePulse;
    bool canCreateMonster = false;
    bool canDiscard = false;
    float interval1 = 1.2f;
    float interval2 = 0.6f;
    float clock = 0.f;
    int32_t goldMonsterNum = 0;
    bool awakePulseStarted = false;
    bool awakeShown = false;
};

}  // namespace game
