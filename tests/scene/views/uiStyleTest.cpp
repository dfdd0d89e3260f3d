// The screens keep to one type scale: sizes asked of the builders snap to its steps, and every
// text the menu screens build is one of them (card views keep their own card sizes).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/adventure/beforeBattleScene.h"
#include "game/data/loadJson.h"
#include "game/data/unlockProgress.h"
#include "game/meta/encyclopediaScene.h"
#include "game/meta/historyScene.h"
#include "game/meta/mainMenuScene.h"
#include "game/views/cardPrefab.h"
#include "game/views/uiStyle.h"
#include "scene/sceneFixture.h"

namespace {

using namespace game;

// 18 lies halfway between 16 and 20 and gives 16, and 32 between 28 and 36 gives 28, while 34 is
// nearer to 36. Sizes beyond the ends clamp: 0 gives 16 and 270 gives 120.
TEST(uiStyle, TextSizesSnapToTheScaleTheSmallerOnATie) {
    struct Case {
        int asked, got;
    } cases[] = {{0, 16}, {17, 16}, {18, 16}, {22, 20}, {26, 24}, {32, 28}, {34, 36},
                 {40, 36}, {50, 44}, {56, 56}, {84, 80}, {270, 120}};
    for (const Case& c : cases) EXPECT_EQ(uiStyle::textSize(c.asked), c.got) << c.asked;
}

// Loads real scenes and collects the texts that break the scale, each as the object's name and its
// size, so a failed comparison prints the offenders.
class uiStyleScreens : public scenetest::dataSceneTest {
protected:
    // The sizes of every text under the roots, inactive ones too, outside card views.
    static std::vector<std::string> offScale() {
        const std::set<int> scale = {uiStyle::size::tiny,    uiStyle::size::card,  uiStyle::size::small,
                                     uiStyle::size::body,    uiStyle::size::large, uiStyle::size::heading,
                                     uiStyle::size::title,   uiStyle::size::banner, uiStyle::size::display};
        std::vector<std::string> out;
        // An explicit stack walks the object trees from the roots without recursion.
        std::vector<engine::GameObject*> stack;
        for (const auto& r : engine::World::get().roots()) stack.push_back(r.get());
        while (!stack.empty()) {
            engine::GameObject* o = stack.back();
            stack.pop_back();
            // Skipping here, before the children are pushed, leaves out the card view's whole
            // subtree and not just its own object.
            if (o->getComponent<cardPrefab>()) continue;
            if (auto* t = o->getComponent<engine::Text>(); t && !scale.count(t->fontSize()))
                out.push_back(o->name() + " " + std::to_string(t->fontSize()));
            for (const auto& ch : o->children()) stack.push_back(ch.get());
        }
        return out;
    }
};

// The data is loaded and the scenes are registered before the first loadNow(), which finds them by
// name. Each screen then runs three frames, so texts built during its first frames are checked
// too.
TEST_F(uiStyleScreens, MenuScreensUseOnlyTheScale) {
    loadJson::loadjson();
    unlockProgress::initialize();
    unlockProgress::finishCombatTutorial = true;
    registerMainMenuScene();
    registerBeforeBattleScene();
    registerHistoryScene();
    registerEncyclopediaScene();
    emptyScenes({"levelScene"});
    for (const char* scene : {"mainMenu", "beforeBattle", "history", "encyclopedia"}) {
        engine::SceneManager::loadNow(scene);
        frames(3);
        EXPECT_EQ(offScale(), std::vector<std::string>{}) << scene;
    }
}

}  // namespace
