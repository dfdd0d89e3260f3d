#pragma once
// The card view every screen uses: frame by kind and mastery, the minion's numbers with bonus
// colours, the description with its damage placeholders filled in and its keywords in bold,
// the four enchantment slots, and on request two tip columns beside the card (enchantments,
// fusion and battle-granted features; keywords) kept on screen. While it shows a card it
// redraws the description and the cost every frame, so battle bonuses show at once.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/battleCardClass.h"
#include "game/data/cardExcel.h"
#include "game/views/cardSelectType.h"
#include "game/views/tipsEntryPrefab.h"

namespace game {

// How findKeyword marks keywords; the card view, item views and character tips differ.
struct keywordMarking {
    std::string open = "<b>";   // put before each keyword found
    std::string close = "</b>";
    // Leave a key alone when its marked form is already in the text (the card view's rule, so
    // marking a marked text changes nothing); otherwise every occurrence is marked again.
    bool skipMarked = true;
    // Append a row only when the list does not hold it yet (one entry per keyword across the
    // several texts of one view); otherwise every call appends what it found.
    bool listOnce = true;
};

class cardPrefab : public engine::Component {
public:
    static constexpr float width = 250.f;
    static constexpr float height = 366.f;

    std::shared_ptr<battleCardClass> bCardInfo;  // the card shown (the deck's or pile's record)
    engine::Ref<engine::GameObject> magicBG;     // spell frame
    engine::Ref<engine::GameObject> monsterBG;   // minion frame
    engine::Ref<engine::Text> des;
    engine::Ref<engine::Image> monsterImage;     // minion background by quality
    engine::Ref<engine::Image> monsterHead;      // minion picture
    engine::Ref<engine::Image> magicImage;       // spell picture
    engine::Ref<engine::Text> energy;
    engine::Ref<engine::Text> atk, atkTimes, hp, turnHP, shield, thorny;  // each in a parent shown with it
    engine::Ref<engine::Text> name;              // its parent's image is the quality background
    engine::Ref<engine::Text> fuseCardName;      // likewise for the fused card
    std::vector<std::string> qualityBG = std::vector<std::string>(3);  // "普通", "稀有", "传说"
    engine::Ref<engine::Text> word;              // its parent is hidden when the line is empty
    std::vector<engine::Ref<engine::Image>> enchantmentList = std::vector<engine::Ref<engine::Image>>(4);
    engine::Ref<engine::GameObject> enchantmentTipsList;  // enchantment column
    engine::Ref<engine::GameObject> keywordTipsList;      // keyword column
    tipsEntryTemplate keywordTipsPrefab;                  // one column entry ("key", "des")
    engine::Ref<engine::GameObject> tipsParent;           // where both columns live while hidden

    // Builds the card template under `parent`.
    static cardPrefab* create(engine::GameObject* parent, const std::string& objectName = "card");

    // Empties both columns (whatever the template left in them) and hides them.
    void awake() override;
    // Column placement delay; description and cost redrawn.
    void update() override;
    // Columns opened under the root canvas do not outlive the view.
    void onDestroy() override;

    // Draws `bCard` in mode `type`.
    void show(std::shared_ptr<battleCardClass> bCard, cardSelectType type);
    // Description, enchantment texts, fusion text and battle-granted feature entries.
    void showDes();
    // The cost without its sign; a shown card never gives energy.
    void showEnergy();
    // The four slots; free ones show an empty frame only when `showEmpty`.
    void showEnchantment(bool showEmpty);
    // Fills and opens the tip columns; they are placed on screen 0.1 s later.
    void showKeywordTips();
    // Keeps the open columns inside the canvas.
    void adjustTipsPosition();
    // Closes the columns and puts them back beside the card.
    void hideKeywordTips();

    // The description with its damage placeholders ("A0", "M1", "N2", "An", ...) filled in from
    // `desParam` and the card's spell bonus and owner.
    static std::string setDesDamage(std::string_view text, std::string_view desParam, const battleCardClass& card);
    // The same text for a dark backing: the bonus green of the parchment turns the board's green.
    static std::string onDarkBacking(std::string text);
    // Marks every keyword of the keyword-tip table found in `text` and collects its row in `rows`;
    // rows with an empty key are skipped.
    static std::string findKeyword(std::string_view text, std::vector<tipsInformation>& rows,
                                   const keywordMarking& how = {});

    // What the view shows besides its texts (tests and the hand read them).
    const std::vector<tipsInformation>& tipsRows() const { return tipsList; }
    const std::vector<std::string>& featureEntries() const { return attrFeatureList; }
    const std::vector<std::string>& enchantmentDes() const { return eDesList; }
    const std::string& fuseDes() const { return fuseCardDes; }
    bool tipsOpen() const { return tipsShown; }

private:
    void showMinionNumbers(const characterClass& m);
    void rebuildFeatures(const characterClass& m);
    engine::GameObject* rootCanvas() const;
    // Puts a column back under tipsParent at `origin`, scale 1.
    void returnColumn(const engine::Ref<engine::GameObject>& column, engine::Vec3 origin);
    void clearEntries();

    std::string fuseCardDes;                   // the fused card's marked description
    std::vector<std::string> attrFeatureList;  // battle-granted feature entries, marked
    std::vector<tipsInformation> tipsList;     // keyword rows found in the texts shown
    std::vector<std::string> eDesList;         // the enchantments' marked descriptions (display only)
    std::vector<engine::Ref<engine::GameObject>> etpList, ktpList;  // entries made in the columns
    engine::Vec3 eOrigin{126.8f, 183.f, 0.f};  // enchantment column beside the card
    engine::Vec3 kOrigin{328.8f, 183.f, 0.f};  // keyword column when both are used
    float clock = 0.f;
    bool tipsMove = false;
    bool tipsShown = false;
};

}  // namespace game
