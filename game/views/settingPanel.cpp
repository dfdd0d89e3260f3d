/*
 * Builds the volume panel and carries values between its sliders, the settings and the music
 * player. onEnable() copies the settings into the sliders; changeVolume() copies the sliders back
 * and passes the volumes to the player; saveSetting() stores the settings and hides the panel. The
 * locked flag decides whether slider notices count: it is open only between the end of onEnable()
 * and saveSetting().
 */
#include "game/views/settingPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/data/saveGameData.h"
#include "game/data/systemSetting.h"
#include "game/views/UIVoice.h"
#include "game/views/musicControl.h"
#include "game/views/viewBuild.h"
#include "game/views/uiStyle.h"

namespace game {

namespace {

constexpr float trackWidth = 380.f;

// Builds one row: title, slider and number. The slider component sits on the track, with the fill
// and the handle as the track's children. The slider is returned, and the number's label comes
// back through `valueText`, so the caller can store both.
engine::Slider* volumeRow(engine::GameObject* box, const char* name, const char* title, float y,
                          engine::Ref<engine::Text>& valueText, const char* valueName) {
    using engine::Color;
    auto* caption = viewBuild::label(box, (std::string(name) + "Title").c_str(), 140, 50, -270, y, 28);
    caption->setText(title);
    auto* track = viewBuild::node(box, name, trackWidth, 18, 10, y);
    auto* trackImage = track->addComponent<engine::Image>();
    uiStyle::dressTrack(trackImage);
    auto* fill = viewBuild::image(track, "fill", trackWidth, 18, 0, 0, "");
    uiStyle::dressFill(fill, Color::rgb(0xE0B050));
    auto* handle = viewBuild::image(track, "handle", 44, 44, 0, 0, uiStyle::handleSprite);
    auto* slider = track->addComponent<engine::Slider>();
    slider->setFillRect(fill->gameObject());
    slider->setHandleRect(handle->gameObject());
    slider->setTargetGraphic(handle);
    valueText = viewBuild::label(box, valueName, 90, 50, 270, y, 28)->ref<engine::Text>();
    return slider;
}

}  // namespace

settingPanel* settingPanel::create(engine::GameObject* parent) {
    using engine::Color;
    engine::World::BuildScope scope;
    auto* root = viewBuild::node(parent, "settingPanel", engine::Canvas::kWidth, engine::Canvas::kHeight);
    uiStyle::dressCover(root->addComponent<engine::Image>(), Color::rgb(0x000000, 0.6f));  // blocks what lies below
    // The component is added before the rows are built, because volumeRow() writes the label
    // references straight into its fields.
    auto* panel = root->addComponent<settingPanel>();

    auto* box = viewBuild::image(root, "box", 760, 520, 0, 0, "");
    uiStyle::dressDialog(box);
    box->raycastTarget = true;
    auto* title = viewBuild::label(box->gameObject(), "title", 300, 70, 0, 200, 36, Color::rgb(0xF2D9A0));
    title->setText("设置");
    title->setBold(true);

    engine::GameObject* b = box->gameObject();
    panel->mainVolume = volumeRow(b, "mainVolume", "主音量", 90, panel->volume1Text, "volume1Text")->ref<engine::Slider>();
    panel->musicVolume = volumeRow(b, "musicVolume", "音乐", 0, panel->volume2Text, "volume2Text")->ref<engine::Slider>();
    panel->voiceVolume = volumeRow(b, "voiceVolume", "音效", -90, panel->volume3Text, "volume3Text")->ref<engine::Slider>();
    // All three sliders share one reaction: the value passed to the listener is ignored, and
    // changeVolume() reads every slider again. The listener holds a Ref, not a pointer, so a
    // notice that arrives after the panel is gone does nothing.
    for (const auto& s : {panel->mainVolume, panel->musicVolume, panel->voiceVolume}) {
        engine::Ref<settingPanel> self = panel->ref<settingPanel>();
        s->onValueChanged.addListener([self](float) {
            if (auto* p = self.get()) p->changeVolume();
        });
    }

    auto* close = viewBuild::image(b, "closeButton", 220, 70, 0, -190, "");
    uiStyle::dressButton(close, Color::rgb(0x3C6E47));
    close->raycastTarget = true;
    auto* closeText = viewBuild::label(close->gameObject(), "Text", 220, 70, 0, 0, 28);
    closeText->setText("确定");
    auto* button = close->gameObject()->addComponent<engine::Button>();
    button->setTargetGraphic(close);
    engine::Ref<settingPanel> self = panel->ref<settingPanel>();
    button->onClick.addListener([self] {
        if (auto* p = self.get()) p->saveSetting();
    });
    close->gameObject()->addComponent<UIVoice>()->voiceName = "UI-选中";

    // The panel is hidden once it is complete; showing it later runs onEnable(), which loads the
    // current settings.
    root->setActive(false);
    return panel;
}

void settingPanel::onEnable() {
    // Without the lock, a notice from the first setValue() would run changeVolume() while the
    // other two sliders still hold old values, and those would overwrite the settings.
    locked = true;
    // The rows hold copies of the settings, taken before any slider moves. A setting of 50 becomes
    // a slider value of 0.5.
    const std::pair<engine::Ref<engine::Slider>*, int32_t> rows[] = {
        {&mainVolume, systemSetting::mainVolume}, {&musicVolume, systemSetting::musicVolume},
        {&voiceVolume, systemSetting::voiceVolume}};
    for (auto& [slider, setting] : rows)
        if (auto* s = slider->get()) s->setValue(static_cast<float>(setting) / 100.f);
    viewBuild::setText(volume1Text, std::to_string(systemSetting::mainVolume));
    viewBuild::setText(volume2Text, std::to_string(systemSetting::musicVolume));
    viewBuild::setText(volume3Text, std::to_string(systemSetting::voiceVolume));
    locked = false;
}

void settingPanel::changeVolume() {
    if (locked) return;
    auto* m = mainVolume.get();
    auto* mu = musicVolume.get();
    auto* v = voiceVolume.get();
    // All three sliders are needed; if one is gone, no setting is changed.
    if (!m || !mu || !v) return;
    // The cast drops the fraction: a slider at 0.678 is stored and shown as 67.
    systemSetting::mainVolume = static_cast<int32_t>(m->value() * 100.f);
    systemSetting::musicVolume = static_cast<int32_t>(mu->value() * 100.f);
    systemSetting::voiceVolume = static_cast<int32_t>(v->value() * 100.f);
    viewBuild::setText(volume1Text, std::to_string(systemSetting::mainVolume));
    viewBuild::setText(volume2Text, std::to_string(systemSetting::musicVolume));
    viewBuild::setText(volume3Text, std::to_string(systemSetting::voiceVolume));
    // The main volume scales the other two: main 0.5 with music 0.8 plays music at 0.4. The player
    // gets the exact slider values, while the labels show the truncated settings.
    if (auto* player = musicControl::instance.get()) player->setVolumes(m->value() * mu->value(), m->value() * v->value());
}

void settingPanel::saveSetting() {
    // Locked again until the next onEnable(), so slider notices after closing change nothing.
    locked = true;
    saveGameData::saveSetting();
    gameObject()->setActive(false);
    // Called last, so the listener finds the settings stored and this panel already hidden.
    if (onClosed) onClosed();
}

}  // namespace game
