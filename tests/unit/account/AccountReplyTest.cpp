/*
 * Checks how a reply body is turned into an AccountReply: the code and msg of the envelope, then
 * those fields of data that the caller's field set names. Absent parts get defaults, but a part
 * that is present with the wrong type makes parse return nothing and give a reason. The same body
 * can therefore pass for one operation and fail for another.
 */
#include "game/account/AccountReply.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(AccountReply, ReadsEnvelopeAndListedFields) {
    std::string why;
    auto r = AccountReply::parse(
        R"({"code":0,"msg":"登录成功","data":{"openid":"o1","uid":"u1","token":"t1","status":0,"refuse_code":2,)"
        R"("refuse_msg":"未成年","surplus_play_time":-1,"extra":[1,2]}})",
        AccountReply::kSignInFields, &why);
    ASSERT_TRUE(r) << why;
    EXPECT_EQ(r->code, 0);
    EXPECT_EQ(r->msg, "登录成功");
    EXPECT_EQ(r->openidValue, "o1");
    EXPECT_EQ(r->uidValue, "u1");
    EXPECT_EQ(r->tokenValue, "t1");
    EXPECT_EQ(r->statusValue, 0);
    EXPECT_EQ(r->refuseCodeValue, 2);
    EXPECT_EQ(r->refuseMsgValue, "未成年");
    EXPECT_EQ(r->surplusPlayTimeValue, -1);
    EXPECT_FALSE(r->countdownValue);  // not read for a sign-in
}

// A body of null reads like {}, and a null data like an absent one. This leniency does not extend
// to the fields: a null code is refused in the next test.
TEST(AccountReply, AbsentPartsTakeTheirDefaults) {
    struct Case {
        const char* body;
        int code;
        const char* msg;
        bool hasStatus;
    } cases[] = {
        {"null", 0, "", false},
        {"{}", 0, "", false},
        {R"({"msg":"m"})", 0, "m", false},
        {R"({"code":7,"data":null})", 7, "", false},
        {R"({"code":-3,"data":{"status":1}})", -3, "", true},
    };
    for (auto& c : cases) {
        std::string why;
        auto r = AccountReply::parse(c.body, AccountReply::kIdentityFields, &why);
        ASSERT_TRUE(r) << c.body << ": " << why;
        EXPECT_EQ(r->code, c.code) << c.body;
        EXPECT_EQ(r->msg, c.msg) << c.body;
        EXPECT_EQ(r->statusValue.has_value(), c.hasStatus) << c.body;
    }
}

// Numbers must fit a 32-bit int: 4294967296 is 2^32 and would wrap to 0, the same code as the
// accepted replies above, and 3000000000 exceeds 2147483647.
TEST(AccountReply, MalformedBodiesAreRefusedWhole) {
    const char* bodies[] = {
        "<html>502</html>",
        R"({"code":0,"data":)",
        "[1,2]",
        "\"text\"",
        R"({"code":"0"})",
        R"({"code":1.5})",
        R"({"code":4294967296})",
        R"({"code":null})",
        R"({"msg":5})",
        R"({"code":0,"data":"ok"})",
        R"({"code":0,"data":{"status":"0"}})",
        R"({"code":0,"data":{"surplus_play_time":3000000000}})",
        R"({"code":0,"data":{"refuse_msg":null}})",
        R"({"code":0,"data":{"token":"a b"}})",
        R"({"code":0,"data":{"token":"a\r\nX: y"}})",
        R"({"code":0,"data":{"token":""}})",
        R"({"code":0,"data":{"openid":1}})",
    };
    for (const char* body : bodies) {
        // A new text for each body, so that a reason left by the previous one cannot satisfy the
        // check.
        std::string why;
        EXPECT_FALSE(AccountReply::parse(body, AccountReply::kSignInFields, &why)) << body;
        EXPECT_FALSE(why.empty()) << body;
    }
}

TEST(AccountReply, OnlyTheOperationsFieldsAreChecked) {
    std::string why;
    // A heartbeat reads no data; a code request reads only "countdown".
    EXPECT_TRUE(AccountReply::parse(R"({"code":0,"data":"whatever"})", 0, &why));
    // The status has the wrong type but is not among kCodeFields, so it is passed over; the last
    // check shows that a wrong countdown is not.
    auto r = AccountReply::parse(R"({"code":0,"data":{"status":"x","countdown":60}})", AccountReply::kCodeFields, &why);
    ASSERT_TRUE(r) << why;
    EXPECT_EQ(r->countdownValue, 60);
    EXPECT_FALSE(AccountReply::parse(R"({"code":0,"data":{"countdown":"60"}})", AccountReply::kCodeFields, &why));
}

}  // namespace
}  // namespace game
