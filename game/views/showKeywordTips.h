#pragma once
// The keyword tip column of an item view (stone, profession passive, treasure, hero tile, the
// boss's card): marks the keywords of the tip table in the view's description and, on request,
// opens a column with one entry per keyword beside the view, kept inside the canvas.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/data/cardExcel.h"
#include "game/views/tipsEntryPrefab.h"

namespace game {

class showKeywordTips : public engine::Component {
public:
    engine::Ref<engine::GameObject> keywordTipsList;  // the column (top-left pivot)
    tipsEntryTemplate keywordTipsPrefab;              // one entry ("key", "des")
    engine::Ref<engine::GameObject> tipsParent;       // where the column lives while hidden

    // Gives `view` a column: a tipsParent child holding the column with its top-left corner at
    // `columnAt` (view-local), and this component.
    static showKeywordTips* attach(engine::GameObject* view, engine::Vec2 columnAt);

    // Empties the column and hides it.
    void awake() override;
    // The placement delay.
    void update() override;
    // An open column lives under the root canvas: it goes with the view.
    void onDestroy() override;

    // Marks every keyword in `des` (again where it already stands bold) and keeps their rows.
    std::string showDes(const std::string& des);
    // Opens the column with one entry per row kept; nothing without rows.
    void showTips();
    // Closes the column and puts it back beside the view.
    void hideKeywordTips();

    const std::vector<tipsInformation>& rows() const { return tipsList; }
    bool isOpen() const;

private:
    void place();

    std::vector<tipsInformation> tipsList;
    std::vector<engine::Ref<engine::GameObject>> ktpList;
    engine::Vec3 kOrigin{};  // zero until first remembered
    float clock = 0.f;
    bool tipsMove = false;
};

}  // namespace game
