// The tutorial steps' content checks: indices off the layer, a card outside the tutorial deck,
// a character the tutorial battle never brings; the shipped steps pass.
#include <gtest/gtest.h>

#include "game/data/contentTutorial.h"
#include "unit/data/dataFixture.h"

namespace {

using namespace game;

class contentTutorialTest : public datatest::DataTest {};

TEST_F(contentTutorialTest, ReportsEachBrokenStep) {
    auto& steps = loadJson::tutorialAll.allCombatT;
    steps.clear();
    auto step = [&](int content, int mask, int tips, const char* action, const char* param) {
        combatT s;
        s.contentIndex = content;
        s.contentDuration = 10;
        s.roundIndex = mask;
        s.tipsIndex = tips;
        s.action = action;
        s.param = param;
        steps.push_back(s);
    };
    step(0, -1, -1, "出牌", "任意");        // fine
    step(2, 5, 7, "", "");                   // three indices off the layer
    step(0, 0, 0, "出牌", "不在牌组");       // not in the tutorial deck
    step(1, 0, 0, "点击图标", "路人");       // not in this battle
    step(1, 0, 0, "按住随从图标", "勇者");   // the hero is always there
    std::vector<std::string> problems;
    contentTutorial::lint(problems);
    ASSERT_EQ(problems.size(), 5u);
    EXPECT_NE(problems[0].find("contentIndex 2"), std::string::npos);
    EXPECT_NE(problems[1].find("roundIndex 5"), std::string::npos);
    EXPECT_NE(problems[2].find("tipsIndex 7"), std::string::npos);
    EXPECT_NE(problems[3].find("不在牌组"), std::string::npos);
    EXPECT_NE(problems[4].find("路人"), std::string::npos);
}

TEST_F(contentTutorialTest, ShippedStepsPass) {
    engine::Resources::setRoot(TEST_ASSETS_DIR);
    loadJson::loadjson();
    ASSERT_FALSE(loadJson::tutorialAll.allCombatT.empty());
    std::vector<std::string> problems;
    contentTutorial::lint(problems);
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
}

}  // namespace
