#pragma once
// The encyclopedia: the game's cards (by profession, kind and quality), builds, treasures and
// heroes against the profile. What the player has met shows in full; the rest shows a
// placeholder saying "未发现" or "未解锁" with its condition while held.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

namespace game {

class encyclopediaControl : public engine::Component {
public:
    engine::Ref<engine::GameObject> label2;  // profession toggles
    engine::Ref<engine::GameObject> label3;  // filter toggles
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Toggle> cardToggle;
    std::vector<engine::Ref<engine::Toggle>> professionToggle;  // 0: "通用", i: profession row i - 1
    engine::Ref<engine::Toggle> magicCard, monsterCard, blueCard, purpleCard, orangeCard;
    std::string currentType;
    std::string currentProfession = "通用";
    int currentPIndex = 0;
    int rebuilds = 0;  // tile lists built so far (tests check one per switch)
    static inline engine::Ref<encyclopediaControl> instance;

    void awake() override;
    // Labels and locks of the profession toggles, then the card tab.
    void start() override;
    void onDestroy() override;
    // "卡牌", "流派", "宝物" or "勇者".
    void label1Switch(const std::string& type);
    // Lists the tab's entries for profession toggle `index`.
    void label2Switch(int index);
    // A filter changed: the list again.
    void label3Switch();
    void returnToMain();

    // What the list holds, in order: "card:名", "unfound", "locked:N", "build:名", "treasure:名",
    // "hero:名", "lockedHero:N" (tests).
    const std::vector<std::string>& listed() const { return listed_; }

private:
    void clearContent();
    void listCards();
    void listBuilds();
    void listTreasures();
    void listHeroes();
    std::vector<std::string> listed_;
};

}  // namespace game
