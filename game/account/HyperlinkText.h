#pragma once
// A text with clickable links, for the sign-in dialogs. Its value holds links written as
// <a href=TARGET>shown text</a>; it shows the link texts in the link colour, keeps one click box
// per line a link covers, and fires `onHrefClick` with the target of the link under a click.
// Its own listener opens the target in the browser (only safe addresses, see openLink).
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace game {

// One link of the shown text.
struct HyperlinkInfo {
    int startIndex = 0;  // first visible character of the link text in the shown text
    int endIndex = 0;    // last visible character of the link text (inclusive)
    std::string name;    // the link target
    std::vector<engine::Rect> boxes;  // click boxes in the text's local coordinates
};

// A click on a link, with the link's target.
using HrefClickEvent = engine::UiEvent<const std::string&>;

class HyperlinkText : public engine::Text, public engine::IPointerClickHandler {
public:
    // The colour tag put around every link text.
    static constexpr const char* kLinkColorTag = "<color=#81F7F3>";

    // The source text, links written as tags.
    const std::string& GetHyperlinkInfo() const { return text(); }
    // The click event (set with the scene; OnHyperlinkTextInfo listens while enabled).
    HrefClickEvent& onHrefClick() { return m_OnHrefClick; }
    // The text as shown and its links, as of the last layout.
    const std::string& outputText() { glyphs(); return m_OutputText; }
    const std::vector<HyperlinkInfo>& hrefInfos() { glyphs(); return m_HrefInfos; }

    // Builds the shown text of `source` and its links (without boxes): each link replaced by its
    // text in the link colour; indices count visible characters, tags excluded.
    static std::string GetOutputText(const std::string& source, std::vector<HyperlinkInfo>& infos);
    // Fills each link's boxes from the glyph boxes: a new box where the next glyph of a link
    // lies left of the current box (the link wrapped); a link beyond the glyphs gets none.
    static void buildBoxes(std::vector<HyperlinkInfo>& infos, const std::vector<engine::Text::Glyph>& glyphs);
    // The first link with a box holding `local`, or null.
    static const HyperlinkInfo* linkAt(const std::vector<HyperlinkInfo>& infos, engine::Vec2 local);

    // Opens `info` in the browser when it is a safe address, and logs it.
    void OnHyperlinkTextInfo(const std::string& info);

    void onEnable() override;
    void onDisable() override;
    // A click fires onHrefClick for the first link box under the pointer.
    void onPointerClick(engine::PointerEventData& e) override;

protected:
    std::string shownText() const override;
    void onGlyphsPlaced() override;

private:
    mutable std::string m_OutputText;
    mutable std::vector<HyperlinkInfo> m_HrefInfos;
    HrefClickEvent m_OnHrefClick;
    int listenerId_ = 0;
};

// Opens a link address in the system browser when it is https (or plain http to this machine)
// and logs "超链接信息：" + the address; any other address is logged and not opened.
void openLink(const std::string& address);

}  // namespace game
