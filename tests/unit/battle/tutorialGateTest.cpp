// The combat tutorial's gate as one table (state x input x judge) and its text rewrites.
#include <gtest/gtest.h>

#include "game/battle/combatTutorial.h"

namespace {

using game::combatTutorial;
using game::gateResult;
using game::tutorialInput;
using I = tutorialInput;

TEST(tutorialGate, Table) {
    struct Row {
        const char* state;
        I input;
        bool judge;
        gateResult want;
    } rows[] = {
        // end turn: nothing when forbidden; only the step's input when limited (trigger first); free goes on.
        {"禁止操作", I::endTurn, true, {false, false}},
        {"限定操作", I::endTurn, false, {false, false}},
        {"限定操作", I::endTurn, true, {true, true}},
        {"自由操作", I::endTurn, false, {true, false}},
        {"自由操作", I::endTurn, true, {true, true}},
        // press and release of a hand card
        {"禁止操作", I::handPress, true, {false, false}},
        {"限定操作", I::handPress, false, {true, false}},
        {"自由操作", I::handPress, false, {true, false}},
        // begin drag and double tap
        {"禁止操作", I::dragOrDoubleTap, true, {false, false}},
        {"限定操作", I::dragOrDoubleTap, false, {false, false}},
        {"限定操作", I::dragOrDoubleTap, true, {true, false}},
        {"自由操作", I::dragOrDoubleTap, false, {true, false}},
        // a card leaves the hand as played
        {"禁止操作", I::cardPlayed, true, {true, false}},
        {"限定操作", I::cardPlayed, false, {true, true}},
        {"自由操作", I::cardPlayed, false, {true, false}},
        {"自由操作", I::cardPlayed, true, {true, true}},
        // a tap on a character
        {"禁止操作", I::clickCharacter, true, {false, false}},
        {"限定操作", I::clickCharacter, false, {false, false}},
        {"限定操作", I::clickCharacter, true, {true, true}},
        {"自由操作", I::clickCharacter, true, {true, false}},
        // a held minion's tips close
        {"禁止操作", I::minionTipsClosed, true, {true, false}},
        {"限定操作", I::minionTipsClosed, false, {true, false}},
        {"限定操作", I::minionTipsClosed, true, {true, true}},
        {"自由操作", I::minionTipsClosed, true, {true, false}},
        // the pointer leaving a shown card: the gate itself never holds it (the mask does)
        {"禁止操作", I::shownCardLeft, false, {true, false}},
        {"限定操作", I::shownCardLeft, true, {true, false}},
        // finished: everything passes, nothing triggers
        {"", I::endTurn, false, {true, false}},
        {"", I::dragOrDoubleTap, false, {true, false}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(combatTutorial::gate(r.state, r.input, r.judge), r.want)
            << r.state << " input " << static_cast<int>(r.input) << " judge " << r.judge;
}

TEST(tutorialGate, TextRewrites) {
    EXPECT_EQ(combatTutorial::stepText("拖动【斩击】到敌方"), "拖动<color=#21610B>斩击</color>到敌方");
    EXPECT_EQ(combatTutorial::pageText("第一页t第二行"), "第一页\n第二行");
    EXPECT_EQ(combatTutorial::pageText("【耗能】"), "<color=#00FF00>耗能</color>");
}

}  // namespace
