/*
 * Builds a tab as an engine toggle over two stacked images: the plate, and a lit copy on top that
 * the toggle uses as its graphic.
 */
#include "game/meta/tabToggle.h"

#include "game/views/viewBuild.h"
#include "game/views/uiStyle.h"

namespace game::screenBuild {

engine::Toggle* tabToggle(engine::GameObject* parent, const char* name, float w, float h, float x, float y,
                          const std::string& caption, engine::ToggleGroup* group,
                          std::function<void(const std::string&)> onOn, int fontSize) {
    auto* plate = viewBuild::image(parent, name, w, h, x, y, "");
    uiStyle::dressButton(plate, engine::Color::rgb(0x33405A));
    plate->raycastTarget = true;
    auto* lit = viewBuild::image(plate->gameObject(), "Checkmark", w, h, 0, 0, "");
    uiStyle::dressButton(lit, uiStyle::bronze);
    viewBuild::label(plate->gameObject(), "Label", w, h, 0, 0, uiStyle::textSize(fontSize))->setText(caption);
    auto* toggle = plate->gameObject()->addComponent<engine::Toggle>();
    toggle->setGraphic(lit);
    // Set before the listener below is added, so building a tab does not call `onOn`.
    toggle->setIsOnWithoutNotify(false);
    if (group) toggle->setGroup(group);
    // Being switched off is ignored, so moving between tabs reports just the newly lit one.
    toggle->onValueChanged.addListener([caption, onOn](bool on) {
        if (on && onOn) onOn(caption);
    });
    return toggle;
}

}  // namespace game::screenBuild
