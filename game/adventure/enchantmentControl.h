#pragma once
// The enchanting screen of the level scene: the stone bag, and the list of deck cards that can
// take a stone. A stone comes from the bag, a stone reward, the stone shop or the event
// "特殊附魔"; its mode (`type`) says what follows once the stone is on a card.
#include <functional>
#include <memory>
#include <optional>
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
class enchantmentPrefab;

class enchantmentControl : public engine::Component {
public:
    static inline engine::Ref<enchantmentControl> instance;

    engine::Ref<engine::GameObject> enchantmentPanel;      // the stone bag
    engine::Ref<engine::GameObject> content;               // the bag's stone views
    std::function<engine::GameObject*(engine::GameObject* parent)> ePrefab;  // stone view template
    engine::Ref<engine::GameObject> cardEnchantmentPanel;  // the cards that can take the stone
    engine::Ref<engine::GameObject> ceContent;             // its card views
    std::function<engine::GameObject*(engine::GameObject* parent)> cardPrefab;  // card view template
    engine::Ref<engine::Text> notice;                      // the instruction above the card list
    // The stone being applied: a bag view, a shop slot, a reward or an event view.
    engine::Ref<game::enchantmentPrefab> selectedEnchantment;
    engine::Ref<game::cardPrefab> selectedCard;            // the card picked in enchantment mode
    engine::Ref<engine::GameObject> redDot;                // on the bag button; hidden at start

    std::vector<std::shared_ptr<battleCardClass>> canEnchantmentCardList;  // the eligible cards
    int type = 0;  // 0 bag, 1 stone reward, 2 shop, 3 random event

    engine::Ref<engine::GameObject> emptyNotice;  // "没有可以附魔的卡牌" in an empty card list
    engine::Ref<engine::GameObject> putInBagBtn;  // "放入背包": a stone reward no card can take
    std::vector<engine::Ref<engine::GameObject>> bagViews;  // the bag's stone views, by bag position
    bool listOpen = false;  // the card list is open; its confirms act only then
    std::optional<enchantmentInformation> stone;  // the stone the card list is open for

    void awake() override;
    void onDestroy() override;

    // The stone-bag button: shows the stones owned and not yet applied.
    void openEnchantmentPanel();
    // Sets the mode and lists the deck cards that can take `selectedEnchantment`.
    void openCardEnchantmentPanel(int etype);
    // Lists the deck cards that can take `s` in mode `etype` (no stone: an empty list).
    void openCardList(const std::optional<enchantmentInformation>& s, int etype);
    // Applies `selectedEnchantment` to `selectedCard`'s card, then the mode's follow-up.
    void enchantmentCard();
    // Applies the listed stone to the deck card `card`, then the mode's follow-up; false when the
    // list is closed or the card is not on it.
    bool applyToCard(const std::shared_ptr<battleCardClass>& card);
    // The close control of the card list: nothing changes.
    void closeCardPanel();
    // The close control of the stone bag.
    void closeEnchantmentPanel();
    // "放入背包": a stone reward that no card can take goes into the bag and the step ends.
    void putInBag();
    // A stone joins the bag; the red dot tells the player.
    void stoneToBag(const enchantmentInformation& stone);

    // A bag stone put on the deck card at `deckAt` (saved as `cardBefore` before it) is written
    // into the stored run at once, alone: the stored card and bag entry that match get the same
    // change. False when the stored run cannot take it (then the step's end stores it).
    static bool keepBagUse(size_t deckAt, const std::string& cardBefore, size_t bagAt,
                           const enchantmentInformation& stone);

    // The name of the slot opener: the first row of the stone table.
    static constexpr const char* slotOpener = "开槽器";

    // Whether `card` can take `stone` now: free slots, the card kind, the repeat rule and the
    // stone's condition; the slot opener only needs a locked last slot.
    static bool canTake(const battleCardClass& card, const enchantmentInformation& stone);
    // The cards of `deck` that can take `stone`, in deck order.
    static std::vector<std::shared_ptr<battleCardClass>> eligibleCards(
        const std::vector<std::shared_ptr<battleCardClass>>& deck, const enchantmentInformation& stone);
    // Puts `stone` on `card`: the slot opener unlocks the first locked slot; any other stone
    // carries out its action words on the card's own records and fills the next slot.
    static void applyStone(battleCardClass& card, const enchantmentInformation& stone);
};

}  // namespace game
