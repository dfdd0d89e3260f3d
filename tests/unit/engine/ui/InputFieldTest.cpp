// Input fields: focus by tap and loss by a press elsewhere, typed text under the content type
// and character limit, backspace over multi-byte characters, return, and IME composition.
#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace uitest;

namespace {

// Works an input field with simulated taps, typed text, keys and IME composition. The set-up puts
// a 400 x 60 field at the origin with two child texts, one for the content and one for the
// placeholder, and listeners collect its value changes and finished edits in `changes` and `ends`.
// A test has to tap the field before typing, because text reaches it only while it has the focus.
// The field's own text and the text shown are checked separately, since they differ during a
// composition.
class InputFieldTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* o = box("name", {0, 0}, {400, 60});
        GameObject* shown = GameObject::create("Text", o);
        shown->transform().setSize(380, 60);
        content = shown->addComponent<Text>();
        GameObject* hint = GameObject::create("Placeholder", o);
        hint->transform().setSize(380, 60);
        placeholder = hint->addComponent<Text>();
        placeholder->setText("输入名字");
        field = o->addComponent<InputField>();
        field->setTextComponent(content);
        field->setPlaceholder(placeholder);
        field->onValueChanged.addListener([this](const std::string& s) { changes.push_back(s); });
        field->onEndEdit.addListener([this](const std::string& s) { ends.push_back(s); });
    }
    InputField* field = nullptr;
    Text* content = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, TapFocusesTypingShowsAndReturnEnds) {
    type("ignored");
    EXPECT_EQ(field->text(), "") << "not focused yet";
    EXPECT_TRUE(placeholder->enabled());
    tap({0, 0});
    EXPECT_TRUE(field->isFocused());
    type("张三");
    type("ab");
    EXPECT_EQ(field->text(), "张三ab");
    EXPECT_EQ(content->text(), "张三ab");
    EXPECT_FALSE(placeholder->enabled());
    key("backspace");
    key("backspace");
    // The third backspace removes 三, three bytes in UTF-8, in one step. Taking a single byte would
    // leave a broken string.
    key("backspace");
    EXPECT_EQ(field->text(), "张") << "backspace takes whole characters";
    key("return");
    EXPECT_FALSE(field->isFocused());
    type("x");
    EXPECT_EQ(field->text(), "张");
    // Each typed string counts as one change, however many characters it has, and each backspace
    // as another. The "x" typed after the return adds none.
    EXPECT_EQ(changes, (std::vector<std::string>{"张三", "张三ab", "张三a", "张三", "张"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"张"}));
}

TEST_F(InputFieldTest, PressElsewhereEndsEditing) {
    int clicks = 0;
    box("ok", {0, -200}, {200, 80})->addComponent<Button>()->onClick.addListener([&] { ++clicks; });
    tap({0, 0});
    type("1");
    tap({0, 10});  // a second tap on the field keeps it
    EXPECT_TRUE(field->isFocused());
    // The press takes the focus away and the same tap's release then clicks the button.
    tap({0, -200});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(clicks, 1) << "the press that ends editing still works the button";
    EXPECT_EQ(ends, (std::vector<std::string>{"1"}));
    tap({0, 0});
    tap({700, 400});  // empty space
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(EventSystem::selected(), nullptr);
    // The second edit typed nothing, yet its end is reported too.
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(InputFieldTest, ContentTypeAndLimitFilterTypingAndCode) {
    struct Case {
        InputField::ContentType type;
        int limit;
        const char* typed;
        const char* kept;
    };
    // A limit of 0 means none, and the limit counts characters: 一二三 is nine bytes but fits in 3.
    // An integer keeps a minus only at the front, so "-12-3x" gives "-123", and "7-" loses its
    // minus although there is room for a second character. The last literal is split because
    // "\xfeb" would be read as one hex escape; its final \xe4 opens a three-byte character that
    // never comes.
    const Case cases[] = {
        {InputField::ContentType::standard, 0, "名字 a1\n", "名字 a1"},
        {InputField::ContentType::standard, 3, "一二三四五", "一二三"},
        {InputField::ContentType::digitsOnly, 0, "-12a3.4", "1234"},
        {InputField::ContentType::integerNumber, 0, "-12-3x", "-123"},
        {InputField::ContentType::integerNumber, 2, "7-", "7"},
        {InputField::ContentType::standard, 0, "a\xff\xfe" "b\xe4", "ab"},  // broken bytes are dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        field->contentType = c.type;
        field->characterLimit = c.limit;
        field->setTextWithoutNotify("");
        tap({0, 0});
        type(c.typed);
        EXPECT_EQ(field->text(), c.kept);
        // Ends the edit, so the text is next set on an unfocused field and the following case has
        // to take the focus anew.
        key("return");
        field->setText(c.typed);
        EXPECT_EQ(field->text(), c.kept) << "set from code";
    }
    // The last case left the standard type without a limit, so "12" passes unfiltered and equals
    // the present text.
    field->setTextWithoutNotify("12");
    changes.clear();
    field->setText("12");
    EXPECT_TRUE(changes.empty()) << "no news without a change";
}

TEST_F(InputFieldTest, CompositionShowsWhileComposing) {
    tap({0, 0});
    type("我");
    frameWith([] { Input::setComposition("shi"); });
    EXPECT_EQ(content->text(), "我shi");
    EXPECT_EQ(field->text(), "我") << "the composition is not the content";
    EXPECT_FALSE(placeholder->enabled());
    // Key and composition arrive in the same frame. The field must leave 我 alone, because the
    // backspace has already shortened "shi" to "sh".
    frameWith([] {
        Input::key("backspace");  // the IME's own key while composing
        Input::setComposition("sh");
    });
    EXPECT_EQ(content->text(), "我sh");
    // Committing clears the composition and delivers the chosen character in one frame. Only this
    // counts as a change; the composing steps report none.
    frameWith([] {
        Input::setComposition("");
        Input::text("是");
    });
    EXPECT_EQ(field->text(), "我是");
    EXPECT_EQ(content->text(), "我是");
    EXPECT_EQ(changes, (std::vector<std::string>{"我", "我是"}));

    frameWith([] { Input::setComposition("de"); });
    key("return");  // a return while composing belongs to the IME
    EXPECT_TRUE(field->isFocused());
    tap({700, 400});
    EXPECT_EQ(content->text(), "我是") << "ending the edit drops the composition";
    EXPECT_EQ(Input::composition(), "");
}

TEST_F(InputFieldTest, NotInteractableOrHiddenTakesNoText) {
    field->interactable = false;
    tap({0, 0});
    EXPECT_FALSE(field->isFocused());
    field->interactable = true;
    tap({0, 0});
    type("a");
    // Hiding drops the focus without reporting an end of edit, but the typed "a" stays.
    field->gameObject()->setActive(false);
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(ends.empty()) << "hiding ends quietly";
    // Showing the field again does not give the focus back, so the "b" is ignored until another
    // tap.
    field->gameObject()->setActive(true);
    type("b");
    EXPECT_EQ(field->text(), "a");
}

}  // namespace
