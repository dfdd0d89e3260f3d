#include "game/battle/dealer.h"

namespace game {

void dealer::clearPiles() {
    for (pile* p : {&heroDrawDeck, &heroDropDeck, &bossDrawDeck, &bossDropDeck, &heroReturnCard, &playerMonsterDeck,
                    &enemyMonsterDeck, &heroConsumeDeck, &bossConsumeDeck})
        p->clear();
}

}  // namespace game
