/*
 * Turns link markup into coloured text and makes the coloured parts clickable. shownText rewrites
 * the source and records each link's target and character range; onGlyphsPlaced then turns those
 * ranges into boxes, so it depends on the links shownText left behind. A click is converted to
 * local coordinates and matched against the boxes, and the target goes out through the click
 * event, where the component's own listener hands it to openLink.
 */
#include "game/account/HyperlinkText.h"

#include <regex>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/platform/Application.h"
#include "engine/ui/RichText.h"
#include "game/account/AccountSettings.h"

namespace game {

namespace {

// "." of the link pattern matches line breaks too, hence [\s\S].
const std::regex& hrefRegex() {
    // The target ends at the first ">", line feed or white space, and quotes would become part of
    // it. The lazy middle group stops at the nearest closing tag, which keeps two links in one
    // text apart.
    static const std::regex re(R"(<a href=([^>\n\s]+)>([\s\S]*?)(</a>))");
    return re;
}

// Visible characters of a rich text: its tags do not count.
int visibleLength(const std::string& rich) {
    return static_cast<int>(engine::utf8::decode(engine::RichText::parse(rich, {}).visible).size());
}

}  // namespace

std::string HyperlinkText::GetOutputText(const std::string& source, std::vector<HyperlinkInfo>& infos) {
    infos.clear();
    std::string out;
    out.reserve(source.size() + 64);
    auto begin = std::sregex_iterator(source.begin(), source.end(), hrefRegex());
    size_t last = 0;
    for (auto it = begin; it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        out.append(source, last, static_cast<size_t>(m.position(0)) - last);
        out += kLinkColorTag;
        HyperlinkInfo info;
        info.name = m.str(1);
        // Measured after the colour tag but before the link text. For "ab<a href=u>cd</a>" two
        // characters are visible here, so the start is 2; with "cd" added there are four, so the
        // inclusive end is 3. An empty link text ends one before its start and so gets no box.
        info.startIndex = visibleLength(out);
        out += m.str(2);
        info.endIndex = visibleLength(out) - 1;
        out += "</color>";
        infos.push_back(std::move(info));
        last = static_cast<size_t>(m.position(0) + m.length(0));
    }
    // Copies the tail after the last link, or the whole source when there was none.
    out.append(source, last, std::string::npos);
    return out;
}

void HyperlinkText::buildBoxes(std::vector<HyperlinkInfo>& infos, const std::vector<engine::Text::Glyph>& glyphs) {
    for (HyperlinkInfo& info : infos) {
        info.boxes.clear();
        bool open = false;
        engine::Rect box{};
        for (const engine::Text::Glyph& g : glyphs) {
            if (g.charIndex < info.startIndex || g.charIndex > info.endIndex) continue;
            if (!open) {
                box = g.box;
                open = true;
            } else if (g.box.x < box.x) {  // the link wrapped to a new line
                info.boxes.push_back(box);
                box = g.box;
            } else {
                // Both far edges are taken before box.y moves, since the height is measured from
                // the new y. A box at y 10, height 20, joined by a glyph at y 8, height 25, gives
                // top 33, y 8 and height 25.
                float right = std::max(box.x + box.w, g.box.x + g.box.w);
                float top = std::max(box.y + box.h, g.box.y + g.box.h);
                box.y = std::min(box.y, g.box.y);
                box.w = right - box.x;
                box.h = top - box.y;
            }
        }
        if (open) info.boxes.push_back(box);
    }
}

const HyperlinkInfo* HyperlinkText::linkAt(const std::vector<HyperlinkInfo>& infos, engine::Vec2 local) {
    for (const HyperlinkInfo& info : infos)
        for (const engine::Rect& box : info.boxes)
            if (box.contains(local)) return &info;
    return nullptr;
}

std::string HyperlinkText::shownText() const {
    m_OutputText = GetOutputText(text(), m_HrefInfos);
    return m_OutputText;
}

void HyperlinkText::onGlyphsPlaced() { buildBoxes(m_HrefInfos, glyphs()); }

void HyperlinkText::onEnable() {
    Text::onEnable();
    // The id is kept so that onDisable removes this listener; otherwise each new enable would add
    // another and one click would open the link several times.
    listenerId_ = m_OnHrefClick.addListener([this](const std::string& info) { OnHyperlinkTextInfo(info); });
}

void HyperlinkText::onDisable() {
    m_OnHrefClick.removeListener(listenerId_);
    listenerId_ = 0;
    Text::onDisable();
}

void HyperlinkText::onPointerClick(engine::PointerEventData& e) {
    engine::Vec2 local = transform().worldToLocal(e.position);
    const auto& infos = hrefInfos();
    if (const HyperlinkInfo* link = linkAt(infos, local)) {
        std::string name = link->name;  // the listeners may change the text
        m_OnHrefClick.invoke(name);
    }
}

void HyperlinkText::OnHyperlinkTextInfo(const std::string& info) { openLink(info); }

void openLink(const std::string& address) {
    engine::Log::info("超链接信息：" + address);
    if (address.find("://") == std::string::npos) {  // a placeholder target: no pages are set
        engine::Log::warn("link not opened: the policy page addresses are not set");
        return;
    }
    std::string why;
    if (!AccountSettings::checkAddress(address, true, &why)) {
        engine::Log::warn("link not opened: " + why);
        return;
    }
    engine::Application::get().openURL(address);
}

}  // namespace game
