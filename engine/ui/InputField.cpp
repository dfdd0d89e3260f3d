/*
 * Edits one line of UTF-8 text with the keyboard or an IME. A click selects and focuses the field
 * and starts the platform's text input; from then on update takes in typed text and keys each
 * frame and refreshDisplay passes the result to the Text. Return, deselection or loss of
 * interactability ends the edit through deactivateInputField, which reports it, whereas disabling
 * stops it silently. Text from code and from the keyboard passes the same filter in append.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The field that started the platform's text input; only it stops it again.
Ref<InputField> textInputOwner;

// Byte length of the UTF-8 character at `i`, or 0 when the bytes there are not one.
size_t utf8Length(const std::string& s, size_t i) {
    // The lead byte gives the length: 0xE4 >> 4 is 0xE, so 3 bytes. A continuation byte such as
    // 0xB8 fits no pattern and gives 0.
    auto b = static_cast<unsigned char>(s[i]);
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    return n;
}

// Counts codepoints by skipping continuation bytes, so the limit does not depend on how many bytes
// a character takes.
int characterCount(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

void InputField::awake() { refreshDisplay(); }

void InputField::setTextComponent(Text* t) {
    textComponent_ = t ? t->ref<Text>() : Ref<Text>();
    // Forces the next refresh to fill the new component even if the string has not changed.
    shownValid_ = false;
    refreshDisplay();
}

Text* InputField::textComponent() const { return textComponent_.get(); }

void InputField::setPlaceholder(Graphic* g) {
    placeholder_ = g ? g->ref<Graphic>() : Ref<Graphic>();
    refreshDisplay();
}

Graphic* InputField::placeholder() const { return placeholder_.get(); }

bool InputField::accepts(const std::string& ch) const {
    if (ch.size() == 1 && (static_cast<unsigned char>(ch[0]) < 0x20 || ch[0] == 0x7F)) return false;
    bool digit = ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9';
    switch (contentType) {
        case ContentType::standard: return true;
        case ContentType::digitsOnly: return digit;
        // append adds accepted characters one at a time, so a minus passes only in front: "-12"
        // stays whole and "1-2" becomes "12".
        case ContentType::integerNumber: return digit || (ch == "-" && text_.empty());
    }
    return false;
}

bool InputField::append(const std::string& utf8) {
    bool added = false;
    size_t i = 0;
    while (i < utf8.size()) {
        size_t n = utf8Length(utf8, i);
        if (n == 0) {  // a stray byte is dropped, not kept as half a character
            ++i;
            continue;
        }
        std::string ch = utf8.substr(i, n);
        i += n;
        if (characterLimit > 0 && characterCount(text_) >= characterLimit) break;
        if (!accepts(ch)) continue;
        text_ += ch;
        added = true;
    }
    return added;
}

// Drops continuation bytes back to the lead byte, then the lead byte itself, so a three-byte
// character goes in one step.
void InputField::removeLastCharacter() {
    while (!text_.empty() && (static_cast<unsigned char>(text_.back()) & 0xC0) == 0x80) text_.pop_back();
    if (!text_.empty()) text_.pop_back();
}

void InputField::setText(const std::string& utf8) {
    std::string old = text_;
    setTextWithoutNotify(utf8);
    // Compares the filtered result, so input that is rejected down to the old text notifies
    // nobody.
    if (text_ != old) onValueChanged.invoke(text_);
}

void InputField::setTextWithoutNotify(const std::string& utf8) {
    // Emptied first, so the character limit and the leading minus are judged against the new text
    // alone.
    text_.clear();
    append(utf8);
    refreshDisplay();
}

void InputField::activateInputField() {
    if (focused_ || !isInteractable()) return;
    // Selecting first lets a previously selected field end its edit before this one takes over the
    // text input.
    EventSystem::setSelected(gameObject());
    focused_ = true;
    startPlatformTextInput();
    refreshDisplay();
}

void InputField::deactivateInputField() {
    if (!focused_) return;
    // Focus is cleared before the callback, so a listener that deselects or deactivates this field
    // does not end the edit twice.
    stopEditing();
    onEndEdit.invoke(text_);
}

void InputField::stopEditing() {
    if (!focused_) return;
    focused_ = false;
    stopPlatformTextInput();
    refreshDisplay();
}

void InputField::onPointerClick(PointerEventData&) { activateInputField(); }

void InputField::onDeselect() { deactivateInputField(); }

void InputField::onDisable() {
    Selectable::onDisable();
    stopEditing();  // hidden or torn down: no end-of-edit callback into a closing screen
}

void InputField::update() {
    if (!focused_) return;
    if (!isInteractable()) {
        deactivateInputField();
        return;
    }
    bool changed = append(Input::textTyped());
    bool ended = false;
    // While the IME composes, backspace and return belong to it.
    if (Input::composition().empty()) {
        for (auto& k : Input::keysPressed()) {
            if (k == "backspace" && !text_.empty()) {
                removeLastCharacter();
                changed = true;
            } else if (k == "return" || k == "keypad enter") {
                ended = true;
                break;
            }
        }
    }
    refreshDisplay();
    // Listeners get the final value before the end of the edit is reported.
    if (changed) onValueChanged.invoke(text_);
    if (ended) deactivateInputField();
}

void InputField::refreshDisplay() {
    std::string shown = text_;
    // Composing text is displayed and hides the placeholder, but it does not enter text_.
    if (focused_) shown += Input::composition();
    if (!shownValid_ || shown != shown_) {
        if (Text* t = textComponent_.get()) {
            t->setText(shown);
            shownValid_ = true;
        }
        shown_ = shown;
    }
    if (Graphic* p = placeholder_.get()) p->setEnabled(shown.empty());
}

void InputField::startPlatformTextInput() {
    textInputOwner = ref<InputField>();
    Application& app = Application::get();
    if (app.headless() || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    // Tell the IME where the field is, so its candidate list opens next to it.
    Rect r = transform().worldRect();
    // Canvas y points up, so the top edge is r.y + r.h.
    Vec2 tl = Canvas::canvasToScreen({r.x, r.y + r.h});
    Vec2 br = Canvas::canvasToScreen({r.x + r.w, r.y});
    SDL_Rect area{static_cast<int>(tl.x), static_cast<int>(tl.y), static_cast<int>(br.x - tl.x), static_cast<int>(br.y - tl.y)};
    if (Renderer* rr = app.renderer()) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // SDL expects the input area in window coordinates, not in the renderer's logical ones.
        SDL_RenderLogicalToWindow(rr->sdl(), tl.x, tl.y, &x0, &y0);
        SDL_RenderLogicalToWindow(rr->sdl(), br.x, br.y, &x1, &y1);
        area = {x0, y0, x1 - x0, y1 - y0};
    }
    SDL_SetTextInputRect(&area);
    SDL_StartTextInput();
}

void InputField::stopPlatformTextInput() {
    // If another field has started text input since, stopping here would cut off its typing.
    if (textInputOwner.get() != this) return;
    textInputOwner.reset();
    Input::setComposition("");
    Application& app = Application::get();
    if (!app.headless() && SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

}  // namespace engine
