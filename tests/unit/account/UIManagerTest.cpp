// The hooks of the sign-in flow that the account client calls: the identity step after a
// sign-in and the release of play.
#include "AccountFixture.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/ui/Text.h"

namespace accounttest {
namespace {

using game::NetworkManager;

// Calls the identity step directly on client state set by hand, with no sign-in before it, then
// checks which dialog is up, whether a query went out and whether play was released. It also pins
// that releasing play is not idempotent: two calls in a row count twice and log twice.
class UIManagerHooks : public AccountTest {};

TEST_F(UIManagerHooks, IdentityStepByStatusAndRefusal) {
    // With status 0 the refusal code decides: 0 releases play, 2 shows the panel and moves the
    // status to 1, 5 shows the panel and leaves the status at 0.
    struct Case {
        int status, refuseCode;
        bool identityShown, panelShown, queried;
        int released;
        int statusAfter;
    } cases[] = {
        {1, 0, true, false, true, 0, 1},  {2, 0, true, false, false, 0, 2}, {0, 0, false, false, false, 1, 0},
        {0, 2, false, true, false, 0, 1}, {0, 5, false, true, false, 0, 0}, {9, 0, false, false, false, 0, 9},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << c.status << " refusal " << c.refuseCode);
        restart();
        client().token = "tok-1";
        client().verifying = true;
        client().identityStatus = c.status;
        client().refuseCode = c.refuseCode;
        client().refuseMsg = "不可游戏";
        flow()->showLoginPop();
        // Scripted for every row, though only the row with status 1 sends the query.
        script(NetworkManager::API_ID_QUERY, R"({"code":0,"data":{"status":1}})");
        flow()->checkIdentity();
        EXPECT_FALSE(shown(flow()->loginPop));
        EXPECT_EQ(shown(flow()->identityPop), c.identityShown);
        EXPECT_EQ(refusePanelShown(), c.panelShown);
        if (c.panelShown) {
            EXPECT_EQ(flow()->refuseText->text(), "不可游戏");
        }
        // Has to be read before waitReplies(), which lets the open requests finish.
        EXPECT_EQ(engine::Http::pending() > 0, c.queried);
        waitReplies();
        EXPECT_EQ(startAnimeCalls, c.released);
        EXPECT_EQ(client().verifying, c.released == 0);
        EXPECT_EQ(client().identityStatus, c.statusAfter);
    }
}

TEST_F(UIManagerHooks, ReleasingPlayTwiceSendsTwice) {
    flow()->verifySucceed();
    flow()->verifySucceed();
    EXPECT_EQ(startAnimeCalls, 2);
    int said = 0;
    for (auto& l : engine::Log::recent()) said += l.find("可以游戏了") != std::string::npos;
    EXPECT_EQ(said, 2);
}

}  // namespace
}  // namespace accounttest
