/*
 * Builds the sign-in flow's dialogs as trees of game objects and connects their buttons to the
 * flow. Small helpers make the nodes, fills, labels, buttons and input fields; one function per
 * dialog assembles them and leaves refs in the UIManager, which must therefore exist before any of
 * them runs. The dialogs, the waiting cover and the sign-out button start inactive, and nothing
 * here shows them. Click handlers hold refs and test them, so a click after the target is gone
 * does nothing.
 */
#include "game/account/SignInDialogs.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/GameInfo.h"
#include "game/account/AccountSettings.h"
#include "game/account/HyperlinkText.h"
#include "game/account/UIIdentityPop.h"
#include "game/account/UILoginPop.h"
#include "game/account/UIManager.h"
#include "game/views/uiStyle.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAlign;

const Color kDim = Color::rgb(0x05080C, 0.72f);
const Color kPanel = Color::rgb(0x1E2A3D);
const Color kPanelEdge = Color::rgb(0x3C5476);
const Color kInk = Color::rgb(0xEDE6D6);
const Color kMutedInk = Color::rgb(0x8C96A8);
const Color kButton = Color::rgb(0xC89B3C);
const Color kButtonInk = Color::rgb(0x1B1408);
const Color kQuietButton = Color::rgb(0x3A4A63);
const Color kField = Color::rgb(0x101722);

GameObject* node(const char* name, GameObject* parent, float x, float y, float w, float h) {
    GameObject* o = GameObject::create(name, parent);
    o->transform().setLocalPosition(x, y);
    o->transform().setSize(w, h);
    return o;
}

// takesPointer decides whether the image catches clicks or lets them through. A clear colour with
// true makes an invisible hit area, as used for the links in the sign-in dialog.
engine::Image* fill(GameObject* o, Color c, bool takesPointer) {
    auto* image = o->addComponent<engine::Image>();
    image->color = c;
    image->raycastTarget = takesPointer;
    return image;
}

engine::Text* label(GameObject* o, const std::string& text, int size, Color c, TextAlign align = TextAlign::middleCenter) {
    auto* t = o->addComponent<engine::Text>();
    t->setFontSize(size);
    t->color = c;
    t->setAlignment(align);
    t->setText(text);
    // Labels let the pointer through, so a click on a button's caption reaches the image beneath
    // it.
    t->raycastTarget = false;
    return t;
}

// Account toasts stand 200 above the centre, 96 high: a dialog that stays up while they come
// (the sign-in and the identity check) keeps its top edge under them.
constexpr float kUnderToasts = 130.f;

// A dialog root: a full-screen dim that takes every pointer, holding a framed panel centred at
// height `y`.
GameObject* dialog(const char* name, GameObject* canvas, float w, float h, GameObject** frame, float y = 0.f) {
    GameObject* root = node(name, canvas, 0, 0, engine::Canvas::kWidth, engine::Canvas::kHeight);
    uiStyle::dressCover(fill(root, kDim, true), kDim);
    // Being 8 larger in each direction, this leaves a rim of 4 around the panel that is clear in
    // colour but still takes the pointer.
    GameObject* edge = node("edge", root, 0, y, w + 8, h + 8);
    fill(edge, Color::clear(), true);
    *frame = node("frame", root, 0, y, w, h);
    uiStyle::dressDialog(fill(*frame, kPanel, true));
    // The tree starts hidden, and callers go on adding their contents to the frame while it is
    // inactive.
    root->setActive(false);
    return root;
}

// Makes a button 84 high whose image is both its background and its target graphic. The caption
// child must keep the name "Text", because buildLoginPop looks it up by that name.
engine::Button* button(const char* name, GameObject* parent, float x, float y, float w, const std::string& text,
                       bool primary, std::function<void()> onClick) {
    GameObject* o = node(name, parent, x, y, w, 84);
    auto* bg = fill(o, primary ? kButton : kQuietButton, true);
    uiStyle::dressButton(bg, primary ? kButton : kQuietButton);
    auto* b = o->addComponent<engine::Button>();
    b->setTargetGraphic(bg);
    b->onClick.addListener(std::move(onClick));
    label(node("Text", o, 0, 0, w, 84), text, 36, primary ? kButtonInk : kInk)->setBold(true);
    return b;
}

// Makes a single-line field from a background, a hint and the typed text. Both texts are 40
// narrower than the field, which leaves a margin of 20 at each side: 720 of text in a field of
// 760.
engine::InputField* input(const char* name, GameObject* parent, float x, float y, float w, const std::string& hint) {
    GameObject* o = node(name, parent, x, y, w, 84);
    auto* bg = fill(o, kField, true);
    uiStyle::dressPanel(bg, kField);
    auto* field = o->addComponent<engine::InputField>();
    field->setTargetGraphic(bg);
    auto* placeholder = label(node("Placeholder", o, 0, 0, w - 40, 84), hint, 28, kMutedInk, TextAlign::middleLeft);
    auto* text = label(node("Text", o, 0, 0, w - 40, 84), "", 28, kInk, TextAlign::middleLeft);
    text->setWrap(false);
    field->setTextComponent(text);
    field->setPlaceholder(placeholder);
    return field;
}

// The consent text with its two links; without the page settings the links carry only the
// page names, and a click on them logs that nothing can be opened.
std::string consentText() {
    const auto& settings = AccountSettings::current();
    // The settings can be absent, so they are tested before hasPages() is asked. Without pages the
    // short names take the place of the addresses.
    bool pages = settings && settings->hasPages();
    std::string agreement = pages ? settings->USER_AGREEMENT_URL : "yhxy";
    std::string privacy = pages ? settings->PRIVACY_POLICY_URL : "yszc";
    return std::string("欢迎来到《") + workingTitle() + "》！开始游戏前，请仔细阅读<a href=" + agreement +
           ">《用户协议》</a>和<a href=" + privacy +
           ">《隐私政策》</a>。我们按照协议收集和使用您的手机号、设备信息与实名认证信息，仅用于登录、防沉迷与游戏统计。"
           "点击“同意”即表示您已阅读并同意上述协议。";
}

void buildRefusePanel(GameObject* canvas, UIManager* ui) {
    GameObject* frame = nullptr;
    dialog("refusePanel", canvas, 900, 480, &frame);
    label(node("title", frame, 0, 170, 820, 70), "无法进入游戏", 44, kInk)->setBold(true);
    // Starts empty because the reason is known only when the player is refused; applyIdentity
    // passes it to showRefusePanel.
    auto* text = label(node("refuseText", frame, 0, 30, 780, 180), "", 28, kInk);
    ui->refuseText = text->ref<engine::Text>();
    button("confirmButton", frame, 0, -160, 360, "退出游戏", true, [ui = ui->ref<UIManager>()] {
        if (ui) ui->confirmRefuse();
    });
}

void buildSignOutButton(GameObject* canvas, UIManager* ui) {
    auto* b = button("signOutButton", canvas, 800, 480, 240, "退出登录", false, [ui = ui->ref<UIManager>()] {
        if (ui) ui->signOut();
    });
    // This button sits directly on the canvas, not in a dialog, so it has to be hidden here
    // instead of by dialog().
    b->gameObject()->setActive(false);
    ui->signOutButton = b->gameObject()->ref();
}

void buildLoginPop(GameObject* canvas, UIManager* ui) {
    GameObject* frame = nullptr;
    // Half of the height 620 is 310, which puts the centre at -180 and the top edge at 130. Toasts
    // reach down to 200 - 48 = 152, so they stay clear of the panel. A new height needs a new
    // offset.
    GameObject* root = dialog("loginPop", canvas, 960, 620, &frame, kUnderToasts - 310.f);
    auto* pop = root->addComponent<UILoginPop>();
    label(node("title", frame, 0, 250, 880, 70), "登录", 44, kInk)->setBold(true);

    GameObject* tabs = node("label", frame, 0, 175, 880, 70);
    label(node("phoneTab", tabs, -200, 0, 360, 70), "验证码登录", 28, kInk);
    label(node("passwordTab", tabs, 200, 0, 360, 70), "密码登录", 28, kMutedInk);
    // The two sign-in bodies cover the same rectangle, so they are meant as alternatives. The pop
    // receives refs to both and to the row of tabs.
    GameObject* password = node("passwordLogIn", frame, 0, -20, 880, 400);
    GameObject* phone = node("phoneLogIn", frame, 0, -20, 880, 400);
    pop->label = tabs->ref();
    pop->passwordLogIn = password->ref();
    pop->phoneLogIn = phone->ref();

    pop->_inputPhoneNumber = input("_inputPhoneNumber", phone, 0, 140, 760, "请输入手机号")->ref<engine::InputField>();
    pop->_inputVerifyCode = input("_inputVerifyCode", phone, -130, 30, 500, "请输入验证码")->ref<engine::InputField>();
    auto popRef = pop->ref<UILoginPop>();
    auto* send = button("_buttonSendCode", phone, 260, 30, 240, UILoginPop::kSendCodeLabel, false, [popRef] {
        if (popRef) popRef->SendCode();
    });
    pop->_buttonSendCode = send->ref<engine::Button>();
    // Finds the caption that button() created, so that the pop can reach its text. The name here
    // and the one in button() must change together.
    pop->_labelSendCode = send->gameObject()->findChild("Text")->getComponent<engine::Text>()->ref<engine::Text>();
    button("loginButton", phone, 0, -90, 760, "登录", true, [popRef] {
        if (popRef) popRef->Login();
    });

    GameObject* terms = node("terms", frame, 0, -255, 880, 60);
    label(node("Text", terms, -250, 0, 300, 60), "登录即表示同意", 28, kMutedInk, TextAlign::middleRight);
    auto uiRef = ui->ref<UIManager>();
    // Builds both links in one pass. The flag goes to openURL and is the only thing that tells
    // their handlers apart: false for the agreement, true for the privacy policy.
    for (auto [name, text, x, yszc] : {std::tuple{"userAgreementButton", "《用户协议》", 10.f, false},
                                       std::tuple{"privacyPolicyButton", "《隐私政策》", 190.f, true}}) {
        GameObject* link = node(name, terms, x, 0, 170, 60);
        // The caption takes no pointer, so this clear image is what makes the whole 170 by 60 area
        // clickable.
        fill(link, Color::clear(), true);
        // The flag is copied under its own name because C++17 does not let a lambda capture a
        // structured binding directly.
        link->addComponent<engine::Button>()->onClick.addListener([uiRef, yszc = yszc] {
            if (uiRef) uiRef->openURL(yszc);
        });
        label(node("Text", link, 0, 0, 170, 60), text, 28, Color::rgb(0x81F7F3));
    }
    ui->loginPop = root->ref();
}

void buildIdentityPop(GameObject* canvas, UIManager* ui) {
    GameObject* frame = nullptr;
    // The same rule as for the sign-in dialog: half of 600 is 300, so the centre is at -170 and
    // the top edge again at 130.
    GameObject* root = dialog("identityPop", canvas, 960, 600, &frame, kUnderToasts - 300.f);
    auto* pop = root->addComponent<UIIdentityPop>();
    label(node("title", frame, 0, 235, 880, 70), "实名认证", 44, kInk)->setBold(true);
    auto* tips = label(node("tips", frame, 0, 150, 820, 100),
                       "根据国家防沉迷规定，请使用有效身份证件完成实名认证。认证信息仅用于防沉迷核验。", 28, kMutedInk);
    tips->setLineSpacing(1.15f);
    pop->_inputName = input("_inputName", frame, 0, 35, 760, "请输入您的姓名")->ref<engine::InputField>();
    pop->_inputIdNumber = input("_inputIdNumber", frame, 0, -70, 760, "请输入您的身份证号码")->ref<engine::InputField>();
    auto popRef = pop->ref<UIIdentityPop>();
    button("submitButton", frame, 0, -205, 760, "提交", true, [popRef] {
        if (popRef) popRef->Identify();
    });
    ui->identityPop = root->ref();
}

void buildPrivacyPop(GameObject* canvas, UIManager* ui) {
    GameObject* frame = nullptr;
    // No height is given, so this dialog stands in the middle of the screen and its top edge
    // reaches 320, within the band where toasts appear.
    GameObject* root = dialog("privacyPop", canvas, 1100, 640, &frame);
    label(node("title", frame, 0, 250, 1000, 70), "用户协议与隐私政策", 44, kInk)->setBold(true);
    GameObject* content = node("content", frame, 0, 40, 960, 300);
    // Made without label(), which would add a plain Text and turn the pointer off, while the links
    // in this text have to be clicked.
    auto* links = content->addComponent<HyperlinkText>();
    links->setFontSize(28);
    links->color = kInk;
    links->setAlignment(TextAlign::upperLeft);
    links->setLineSpacing(1.2f);
    // The text is composed once, while the dialog is built, so page settings that change later do
    // not alter its links.
    links->setText(consentText());
    auto uiRef = ui->ref<UIManager>();
    button("refuseButton", frame, -240, -230, 380, "不同意", false, [uiRef] {
        if (uiRef) uiRef->RefusePrivacyPolicy();
    });
    button("agreeButton", frame, 240, -230, 380, "同意", true, [uiRef] {
        if (uiRef) uiRef->AgreePrivacyPolicy();
    });
    ui->privacyPop = root->ref();
}

void buildWaitingPop(GameObject* canvas, UIManager* ui) {
    // Built without dialog() because it needs a lighter dim, 0.45 against 0.72, and no rim. The
    // full-screen root blocks the pointer, so the box itself need not.
    GameObject* root = node("waitingPop", canvas, 0, 0, engine::Canvas::kWidth, engine::Canvas::kHeight);
    uiStyle::dressCover(fill(root, Color::rgb(0x000000, 0.45f), true), Color::rgb(0x000000, 0.45f));
    GameObject* box = node("frame", root, 0, 0, 420, 140);
    uiStyle::dressDialog(fill(box, kPanel, false));
    label(node("Text", box, 0, 0, 400, 120), "请稍候…", 36, kInk);
    root->setActive(false);
    ui->waitingPop = root->ref();
}

}  // namespace

UIManager* buildSignInDialogs(GameObject* canvas, std::function<void()> startAnime) {
    // The flow is created before any dialog because the builders store refs in it and give their
    // buttons refs to it.
    auto* ui = GameObject::create("UIManager", canvas)->addComponent<UIManager>();
    ui->startAnime = std::move(startAnime);
    // Draw order, bottom to top: the sign-out button stays usable over the refusal panel, the
    // waiting dialog covers every other dialog.
    buildRefusePanel(canvas, ui);
    buildSignOutButton(canvas, ui);
    buildLoginPop(canvas, ui);
    buildIdentityPop(canvas, ui);
    buildPrivacyPop(canvas, ui);
    buildWaitingPop(canvas, ui);
    return ui;
}

}  // namespace game
