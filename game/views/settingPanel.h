#pragma once
// The settings panel: three sliders for the main, music and sound volumes. Moving a slider
// applies at once; closing the panel writes the settings file. While the panel fills its
// sliders on opening it is locked, so their change notices alter nothing.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class settingPanel : public engine::Component {
public:
    engine::Ref<engine::Slider> mainVolume, musicVolume, voiceVolume;  // 0 to 1
    engine::Ref<engine::Text> volume1Text, volume2Text, volume3Text;   // the settings as integers

    // Builds the panel under `parent`, hidden; show it with setActive(true).
    static settingPanel* create(engine::GameObject* parent);

    // Opening: sliders and labels from the settings, then unlocked.
    void onEnable() override;
    // Applies the sliders (ignored while locked).
    void changeVolume();
    // Writes the settings file and closes the panel.
    void saveSetting();

    bool isLocked() const { return locked; }

    // Called after the panel closed (the panel that opened it shows itself again).
    std::function<void()> onClosed;

private:
    bool locked = true;
};

}  // namespace game
