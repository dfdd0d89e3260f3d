#pragma once
// A one-line text entry. A tap focuses it; while focused it takes the typed text (and starts
// the platform's text input, so an IME can compose), shows the composition after the text,
// deletes with backspace and ends with return. A press anywhere else ends the editing too.
// The content type and character limit filter what is typed or set from code.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;
class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { standard, integerNumber, digitsOnly };

    ContentType contentType = ContentType::standard;
    int characterLimit = 0;  // in characters; 0 means no limit
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    // The Text that shows the content, and the graphic shown while it is empty (usually a Text).
    void setTextComponent(Text* t);
    Text* textComponent() const;
    void setPlaceholder(Graphic* g);
    Graphic* placeholder() const;

    const std::string& text() const { return text_; }
    // Replaces the content (filtered by type and limit), telling the listeners if it changed.
    void setText(const std::string& utf8);
    void setTextWithoutNotify(const std::string& utf8);

    bool isFocused() const { return focused_; }
    // Starts editing, as a tap does.
    void activateInputField();
    // Ends editing and tells the onEndEdit listeners.
    void deactivateInputField();

    // A tap focuses; losing the selection ends editing; update takes the frame's typing.
    void onPointerClick(PointerEventData& e) override;
    void onDeselect() override;
    void awake() override;
    void update() override;
    void onDisable() override;

private:
    // Appends what fits of `utf8` after filtering; true if anything was added.
    bool append(const std::string& utf8);
    bool accepts(const std::string& ch) const;
    void removeLastCharacter();
    void stopEditing();
    void refreshDisplay();
    void startPlatformTextInput();
    void stopPlatformTextInput();
    std::string text_;
    bool focused_ = false;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    std::string shown_;
    bool shownValid_ = false;
};

}  // namespace engine
