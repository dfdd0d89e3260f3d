// The sign-in dialogs the main menu builds: their trees and names, the waiting dialog covering
// everything, the send-code countdown, the input checks of the sign-in and identity dialogs,
// and which link addresses open.
#include "AccountFixture.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/account/AccountSettings.h"
#include "game/account/HyperlinkText.h"
#include "game/account/UIIdentityPop.h"
#include "game/account/UILoginPop.h"

namespace accounttest {
namespace {

using engine::GameObject;
using game::NetworkManager;

// Each test starts from a freshly loaded signInMenu scene with both page addresses set. The
// helpers look the dialogs up again on each call instead of keeping pointers, because a test may
// reload the scene, which brings a new flow with new dialogs.
class SignInDialogs : public AccountTest {
protected:
    // The addresses go in before the scene loads, so whatever the menu reads while building its
    // dialogs already finds them. The settings are dereferenced unchecked, so an account
    // configuration must be present at this point.
    void SetUp() override {
        AccountTest::SetUp();
        auto settings = *game::AccountSettings::current();
        settings.PRIVACY_POLICY_URL = "https://www.example.com/yszc";
        settings.USER_AGREEMENT_URL = "https://www.example.com/yhxy";
        game::AccountSettings::setCurrent(settings);
        engine::SceneManager::loadNow("signInMenu");
        frames(1);
    }
    // Gives null for a hidden object as well as for a missing one. The tests use this both ways: a
    // dialog must be shown before its path is looked up, and a null result stands for "hidden".
    static GameObject* at(const char* path) { return GameObject::find(path); }
    // Goes through the flow's own pointer rather than a path, so it also reaches a dialog that has
    // not been shown.
    game::UILoginPop& loginPop() { return *flow()->loginPop->getComponent<game::UILoginPop>(); }
    game::UIIdentityPop& identityPop() { return *flow()->identityPop->getComponent<game::UIIdentityPop>(); }
};

TEST_F(SignInDialogs, TreesCarryTheirNames) {
    EXPECT_TRUE(shown(flow()->privacyPop));  // a first start asks for consent
    for (const char* path : {"Canvas/UIManager", "Canvas/privacyPop/frame/content", "Canvas/privacyPop/frame/agreeButton",
                             "Canvas/privacyPop/frame/refuseButton", "Canvas/signOutButton"})
        EXPECT_NE(at(path), nullptr) << path;
    EXPECT_NE(at("Canvas/privacyPop/frame/content")->getComponent<game::HyperlinkText>(), nullptr);
    // The consent text carries two links, one for each policy page; the count of three at the end
    // of the link test depends on this.
    EXPECT_EQ(flow()->privacyPop->findChild("frame")->findChild("content")->getComponent<game::HyperlinkText>()
                  ->hrefInfos().size(), 2u);

    // All three are opened first, since the path lookups below would not find them hidden.
    flow()->showLoginPop();
    flow()->showIdentityPop();
    flow()->showRefusePanel("不可游戏");
    for (const char* path :
         {"Canvas/loginPop/frame/phoneLogIn/_inputPhoneNumber", "Canvas/loginPop/frame/phoneLogIn/_inputVerifyCode",
          "Canvas/loginPop/frame/phoneLogIn/_buttonSendCode/Text", "Canvas/loginPop/frame/phoneLogIn/loginButton",
          "Canvas/identityPop/frame/_inputName", "Canvas/identityPop/frame/_inputIdNumber",
          "Canvas/identityPop/frame/submitButton", "Canvas/refusePanel/frame/refuseText",
          "Canvas/refusePanel/frame/confirmButton"})
        EXPECT_NE(at(path), nullptr) << path;
    EXPECT_EQ(at("Canvas/loginPop/frame/label"), nullptr) << "the tab strip is hidden at creation";
    EXPECT_EQ(at("Canvas/loginPop/frame/passwordLogIn"), nullptr) << "the password panel is hidden at creation";
    // The component's field must point at the very label in the tree, not at another one with the
    // same text.
    EXPECT_EQ(loginPop()._labelSendCode->gameObject(), at("Canvas/loginPop/frame/phoneLogIn/_buttonSendCode/Text"));
    // Two steps up from the text: refuseText, then frame, then refusePanel.
    EXPECT_EQ(flow()->refuseText->gameObject()->parent()->parent()->name(), "refusePanel");

    // The waiting dialog lies above every dialog and takes every pointer.
    client().ShowWaitingPop();
    // Canvas coordinates have their origin in the centre with y upwards, so these are the centre,
    // a point far up to the left and one down to the right.
    for (engine::Vec2 p : {engine::Vec2{0, 0}, engine::Vec2{-950, 530}, engine::Vec2{240, -230}}) {
        // The hit may be a child of the waiting dialog, so the loop climbs until it meets that
        // name. From an object of another dialog it ends at the root instead, and the name check
        // fails.
        GameObject* hit = engine::EventSystem::raycast(p);
        ASSERT_NE(hit, nullptr);
        while (hit->parent() && hit->name() != "waitingPop") hit = hit->parent();
        EXPECT_EQ(hit->name(), "waitingPop");
    }
    client().HideWaitingPop();
}

// The sign-in and identity dialogs stay up while toasts come and go (a blank field, a refused
// code, a check in progress): a toast lies above their frame, never over the title or a field.
TEST_F(SignInDialogs, ToastsStandClearOfTheDialogsTheyAnswer) {
    flow()->showLoginPop();
    flow()->showIdentityPop();
    clearToasts();
    client().createMessagePop("实名认证中，请稍后查询");
    GameObject* toast = nullptr;
    // Toasts are children of the client's own object. One already marked for destruction can still
    // be in the list, so it is skipped and the last live child is kept.
    for (auto& child : NetworkManager::Instance->gameObject()->children())
        if (!child->isPendingDestroy()) toast = child.get();
    ASSERT_NE(toast, nullptr);
    engine::Rect t = toast->transform().worldRect();
    for (const char* path : {"Canvas/loginPop/frame", "Canvas/identityPop/frame"}) {
        GameObject* frame = at(path);
        ASSERT_NE(frame, nullptr) << path;
        engine::Rect f = frame->transform().worldRect();
        // y is the lower edge of a rectangle. A frame with y = -150 and h = 300 ends at 150, so
        // the toast must start at 150 or higher; touching is allowed.
        EXPECT_GE(t.y, f.y + f.h) << path << ": the toast's lower edge is over the frame";
        // Keeps the frame from being lowered past the bottom of the canvas just to make room for
        // the toast.
        EXPECT_GE(f.y, -engine::Canvas::kHeight / 2) << path << " stays on the screen";
    }
}

TEST_F(SignInDialogs, SendCodeButtonCountsDown) {
    auto& pop = loginPop();
    // A first start is still waiting for consent, so it is given before the button is examined.
    flow()->AgreePrivacyPolicy();
    frames(1);
    EXPECT_EQ(pop._labelSendCode->text(), "发送验证码");
    EXPECT_TRUE(pop._buttonSendCode->interactable);
    pop._inputPhoneNumber->setText("13800001234");
    pop.SendCode();
    waitReplies();
    frames(1);
    // Some time has already passed since the countdown began, so the remainder must not be cut
    // down to whole seconds: that would show 59 here and 29 after the next 30 s.
    EXPECT_EQ(pop._labelSendCode->text(), "60");
    EXPECT_FALSE(pop._buttonSendCode->interactable);
    runFor(30.f);
    EXPECT_EQ(pop._labelSendCode->text(), "30");
    // Together with the 30 s above this makes 60.5 s, just past the 60 s block.
    runFor(30.5f);
    EXPECT_EQ(pop._labelSendCode->text(), "发送验证码");
    EXPECT_TRUE(pop._buttonSendCode->interactable);
}

TEST_F(SignInDialogs, BlankInputsAreToastedAndNothingIsSent) {
    // The last two are the full-width blank and the no-break space, which a check for ASCII blanks
    // alone would let through.
    const char* blanks[] = {"", "  ", "\u3000", "\u00A0"};
    for (const char* blank : blanks) {
        SCOPED_TRACE(testing::Message() << "blank \"" << blank << "\"");
        clearToasts();
        loginPop()._inputPhoneNumber->setText(blank);
        loginPop()._inputVerifyCode->setText("123456");
        loginPop().SendCode();
        loginPop().Login();
        loginPop()._inputPhoneNumber->setText("13800001234");
        loginPop()._inputVerifyCode->setText(blank);
        loginPop().Login();
        identityPop()._inputName->setText(blank);
        identityPop()._inputIdNumber->setText("110101199001011234");
        identityPop().Identify();
        identityPop()._inputName->setText("张三");
        identityPop()._inputIdNumber->setText(blank);
        identityPop().Identify();
        // One toast per call, in call order: SendCode and Login without a phone number, Login
        // without a code, then Identify without a name and without a number. Each call stops at
        // its first blank field, so a second toast from one call would break the exact match.
        EXPECT_EQ(toasts(), (std::vector<std::string>{"手机号不能为空", "手机号不能为空", "验证码不能为空",
                                                       "请输入您的姓名", "请输入您的身份证号码"}));
        EXPECT_EQ(engine::Http::pending(), 0);
    }
    EXPECT_TRUE(service->received().empty());
}

TEST_F(SignInDialogs, IdentityNumberForm) {
    // The accepted form is 17 ASCII digits followed by a digit, x or X. Three refused entries have
    // the right length of 18 characters but a blank inside, a blank at the end or a wrong last
    // letter; the one with a full-width digit is 18 characters but 20 bytes.
    struct Case {
        const char* id;
        bool sent;
    } cases[] = {
        {"11010119900101123x", true},  {"11010119900101123X", true},   {"110101199001011234", true},
        {"11010119900101123", false},  {"1101011990010112345", false}, {"110101 99001011234", false},
        {"11010119900101123 ", false}, {"１10101199001011234", false}, {"11010119900101123a", false},
    };
    // No sign-in takes place in this test, so the token is set by hand.
    client().token = "tok-1";
    // One scripted reply for each of the three accepted numbers, as a request uses up its reply.
    // Status 2 leaves the identity unverified, so the next case can submit again.
    script(NetworkManager::API_ID_VERIFY, R"({"code":0,"data":{"status":2}})");
    script(NetworkManager::API_ID_VERIFY, R"({"code":0,"data":{"status":2}})");
    script(NetworkManager::API_ID_VERIFY, R"({"code":0,"data":{"status":2}})");
    for (auto& c : cases) {
        SCOPED_TRACE(c.id);
        clearToasts();
        // The service's list grows over the whole loop, so each case compares the count before and
        // after.
        int before = requestsTo(NetworkManager::API_ID_VERIFY);
        identityPop()._inputName->setText(" 张三 ");
        identityPop()._inputIdNumber->setText(c.id);
        identityPop().Identify();
        waitReplies();
        EXPECT_EQ(requestsTo(NetworkManager::API_ID_VERIFY) - before, c.sent ? 1 : 0);
        if (!c.sent) {
            EXPECT_EQ(toasts(), std::vector<std::string>{"请输入正确的身份证号码"});
        }
    }
    // Sent as typed: the name keeps its blanks.
    auto body = nlohmann::json::parse(service->received().back().body);
    EXPECT_EQ(body["name"], " 张三 ");
    // The last request belongs to the third case, because none of the six after it is sent.
    EXPECT_EQ(body["id_num"], "110101199001011234");
}

// Plain http opens only for the loopback address here; https opens unless the address carries a
// user name.
TEST_F(SignInDialogs, OnlySafeLinkAddressesOpen) {
    struct Case {
        std::string address;
        bool opens;
    } cases[] = {
        {"https://www.example.com/yszc", true}, {"http://127.0.0.1:8930/yhxy", true},
        {"http://www.example.com/yszc", false}, {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},          {"https://user@www.example.com/yszc", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.address);
        // The "link not opened" message is matched without its address, so one left from an
        // earlier case would count for this one.
        engine::Log::clearRecent();
        game::openLink(c.address);
        // The address is logged whether or not it opens. In a headless run the "not opening"
        // message stands for the browser being asked to open it.
        EXPECT_TRUE(logged("超链接信息：" + c.address));
        EXPECT_EQ(logged("headless: not opening " + c.address), c.opens);
        EXPECT_EQ(logged("link not opened"), !c.opens);
    }

    engine::Log::clearRecent();
    flow()->openURL(true);
    flow()->openURL(false);
    EXPECT_TRUE(logged("headless: not opening https://www.example.com/yszc"));
    EXPECT_TRUE(logged("headless: not opening https://www.example.com/yhxy"));

    // Without the page settings the links say so and open nothing.
    auto settings = *game::AccountSettings::current();
    settings.PRIVACY_POLICY_URL.clear();
    settings.USER_AGREEMENT_URL.clear();
    game::AccountSettings::setCurrent(settings);
    // Loads the menu again so that the flow and the consent text are new ones, made with the
    // addresses empty.
    engine::SceneManager::loadNow("signInMenu");
    frames(1);
    engine::Log::clearRecent();
    flow()->openURL(true);
    auto* consent = at("Canvas/privacyPop/frame/content")->getComponent<game::HyperlinkText>();
    // Fires the click event directly with each link's name, so no pointer position or text layout
    // is involved.
    for (auto& link : consent->hrefInfos()) consent->onHrefClick().invoke(link.name);
    int notSet = 0;
    for (auto& line : engine::Log::recent()) notSet += line.find("policy page addresses are not set") != std::string::npos;
    // One message from openURL and one from each of the two consent links.
    EXPECT_EQ(notSet, 3);
    EXPECT_FALSE(logged("headless: not opening"));
}

}  // namespace
}  // namespace accounttest
