// Music by scene, one-shot sounds, the two volumes, the settings panel and its lock, UIVoice,
// and the volume clamp when the settings file is read; all against the recording backend.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/io/DataFolder.h"
#include "engine/ui/Canvas.h"
#include "game/data/loadGameData.h"
#include "game/data/systemSetting.h"
#include "game/views/UIVoice.h"
#include "game/views/musicControl.h"
#include "game/views/settingPanel.h"
#include "support/HeadlessApp.h"
#include "support/TempDir.h"
#include "unit/engine/audio/AudioFiles.h"

using namespace game;
using Op = engine::AudioCall::Op;

namespace {

// Runs scenes without a window against a backend that records its calls, so the tests check what
// was asked to play. Each scene registered here creates its own musicControl, so every scene
// change also tries the rule that one player stays.
class Music : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // The settings are static and outlast a test, so they are reset both before and after it.
        systemSetting::resetDefaults();
        assets = std::make_unique<audiotest::TempAssets>();
        for (const char* track : {"主界面", "战斗音乐", "关卡界面"})
            assets->write(std::string("voice/bgm/") + track + ".ogg", audiotest::oggVorbis(44100, 44100 * 60));
        assets->write("voice/UI-选中.wav", audiotest::wav(0.5));
        // "credits" has no track and "history" shares the one of "mainMenu"; the scene test needs
        // both.
        for (const char* scene : {"mainMenu", "history", "battlefield", "levelScene", "credits"})
            engine::SceneManager::registerScene(scene, [] {
                engine::Canvas::createRoot("Canvas");
                musicControl::create();
            });
        // Drops the lines logged during set-up, so that a test that reads the log finds its own.
        engine::Log::clearRecent();
    }
    void TearDown() override {
        // The app goes down first, while its sound files still exist; the temporary assets are
        // removed last.
        HeadlessTest::TearDown();
        systemSetting::resetDefaults();
        assets.reset();
    }
    engine::NullAudioBackend& rec() { return *engine::Audio::recorder(); }
    // The list runs from the beginning of the recording, so the counts in the tests are totals and
    // not starts since the last scene.
    std::vector<engine::AudioCall> starts() { return rec().callsOf(Op::playMusic); }
    void open(const char* scene) {
        // The frames after load() give the scene change and the new player's first update time to
        // happen before a test looks.
        engine::SceneManager::load(scene);
        frames(2);
    }

    std::unique_ptr<audiotest::TempAssets> assets;
};

TEST_F(Music, TrackFollowsTheSceneWithoutRestarts) {
    open("mainMenu");
    ASSERT_EQ(starts().size(), 1u);
    EXPECT_EQ(starts()[0].path, "voice/bgm/主界面");
    EXPECT_TRUE(starts()[0].loop);
    open("history");  // shares the track: plays on
    open("mainMenu");
    EXPECT_EQ(starts().size(), 1u);
    open("battlefield");
    open("battlefield");  // a reload of the same scene does not restart it
    ASSERT_EQ(starts().size(), 2u);
    EXPECT_EQ(starts()[1].path, "voice/bgm/战斗音乐");
    open("credits");  // no track: silence, and no missing-file noise
    EXPECT_EQ(starts().size(), 2u);
    // The count of starts cannot show silence, as stopping adds no start; the player's state has
    // to be asked as well.
    EXPECT_FALSE(engine::Audio::isMusicPlaying());
    EXPECT_EQ(musicControl::instance->currentTrack(), "");
    open("levelScene");
    EXPECT_EQ(starts().back().path, "voice/bgm/关卡界面");
}

TEST_F(Music, RetryAfterAStopRestartsTheTrack) {
    open("battlefield");
    musicControl::instance->stopMusic();  // a lost battle
    EXPECT_FALSE(engine::Audio::isMusicPlaying());
    musicControl::instance->playMusic();  // the retry
    // The scene and its track are unchanged, yet a second start is recorded: after stopMusic the
    // player may not take the track as still playing.
    ASSERT_EQ(starts().size(), 2u);
    EXPECT_EQ(starts()[1].path, "voice/bgm/战斗音乐");
    EXPECT_TRUE(engine::Audio::isMusicPlaying());
}

TEST_F(Music, OnlyTheFirstPlayerStaysAndTheMusicPlaysOn) {
    open("mainMenu");
    musicControl* first = musicControl::instance.get();
    auto* later = engine::GameObject::create("musicControl");
    later->addComponent<engine::MusicSource>();
    later->addComponent<musicControl>();
    // The copy is expected to be destroyed, so the test keeps a Ref, which turns false when the
    // object is gone; the raw pointer would dangle.
    engine::Ref<engine::GameObject> copy = later->ref();
    frames(1);
    EXPECT_EQ(musicControl::instance.get(), first);
    EXPECT_FALSE(copy);
    EXPECT_EQ(starts().size(), 1u);  // the copy never played
    EXPECT_TRUE(engine::Audio::isMusicPlaying());
}

TEST_F(Music, VolumesFromTheSettings) {
    // Set before the scene opens, because the first start must already use them. Main volume
    // scales both others: 0.5 * 0.5 = 0.25 for music and 0.5 * 0.8 = 0.4 for sounds.
    systemSetting::mainVolume = 50;
    systemSetting::musicVolume = 50;
    systemSetting::voiceVolume = 80;
    open("mainMenu");
    EXPECT_FLOAT_EQ(starts()[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(musicControl::instance->voiceVolume, 0.4f);
}

TEST_F(Music, SoundsPlayAtTheSoundVolumeAndGoWhenDone) {
    systemSetting::voiceVolume = 40;
    open("mainMenu");
    engine::Time::setTimeScale(0.f);  // a result panel does not hold sounds
    musicControl::voice("UI-选中");
    musicControl::voice("不存在的声音");
    auto sounds = rec().callsOf(Op::playSound);
    // A sound without a file is recorded too, marked as missing, so both calls count.
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].path, "voice/UI-选中");
    EXPECT_FLOAT_EQ(sounds[0].volume, 0.4f);
    EXPECT_TRUE(sounds[1].missing);
    EXPECT_EQ(musicControl::instance->playingVoices(), 1u);  // the missing one left at once
    // The sound file was made with a length of 0.5, so 0.6 is enough to finish it. The time scale
    // is still 0, which means that its removal may not depend on scaled time.
    runFor(0.6f);
    EXPECT_EQ(musicControl::instance->playingVoices(), 0u);
    // Finished sounds must take their objects along, or children would pile up under a player that
    // lives across scenes.
    EXPECT_EQ(musicControl::instance->gameObject()->childCount(), 0);
}

TEST_F(Music, UIVoicePlaysOnlyForClicks) {
    open("mainMenu");
    auto* obj = engine::GameObject::create("button");
    auto* voice = obj->addComponent<UIVoice>();
    voice->voiceName = "UI-选中";
    engine::PointerEventData e;
    // The click handler is called directly both times; only itType differs, so it alone decides
    // whether the sound plays.
    voice->itType = interactionType::pointerUp;
    voice->onPointerClick(e);
    EXPECT_TRUE(rec().callsOf(Op::playSound).empty());
    voice->itType = interactionType::click;
    voice->onPointerClick(e);
    ASSERT_EQ(rec().callsOf(Op::playSound).size(), 1u);
    EXPECT_FALSE(rec().callsOf(Op::playSound)[0].missing);
}

class Settings : public Music {
protected:
    void SetUp() override {
        Music::SetUp();
        // Sends the settings file to a temporary folder, so each test starts without one and
        // leaves the user's own file alone.
        engine::DataFolder::init(dir.path().string());
    }
    testsupport::TempDir dir;
};

TEST_F(Settings, PanelIsLockedWhileFillingAndSavesOnlyOnClose) {
    systemSetting::mainVolume = 40;
    systemSetting::musicVolume = 60;
    systemSetting::voiceVolume = 80;
    open("battlefield");
    settingPanel* panel = settingPanel::create(engine::GameObject::find("Canvas"));
    panel->mainVolume->setValue(0.9f);  // closed: locked, nothing changes
    EXPECT_EQ(systemSetting::mainVolume, 40);

    // Showing the panel fills the sliders from the settings. The lock is on meanwhile, as each
    // slider's change would otherwise be taken as the user's and written back.
    panel->gameObject()->setActive(true);
    EXPECT_FALSE(panel->isLocked());
    EXPECT_FLOAT_EQ(panel->mainVolume->value(), 0.4f);
    EXPECT_FLOAT_EQ(panel->voiceVolume->value(), 0.8f);
    EXPECT_EQ(panel->volume2Text->text(), "60");
    EXPECT_EQ(systemSetting::mainVolume, 40);  // filling the sliders stored nothing new

    // The stored value is cut down to a whole percent, 55, while the running volumes use the
    // slider's exact 0.555.
    panel->mainVolume->setValue(0.555f);
    EXPECT_EQ(systemSetting::mainVolume, 55);
    EXPECT_EQ(panel->volume1Text->text(), "55");
    EXPECT_FLOAT_EQ(rec().musicVolume(), 0.555f * 0.6f);
    EXPECT_FLOAT_EQ(musicControl::instance->voiceVolume, 0.555f * 0.8f);
    EXPECT_FALSE(engine::DataFolder::exists("settingInfo.json"));

    // Closing is the one step that writes the file; the slider moves above changed only memory and
    // the sound.
    panel->saveSetting();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_TRUE(engine::DataFolder::exists("settingInfo.json"));
    // Resets the values in memory, so that 55 and 60 can only come from the file.
    systemSetting::resetDefaults();
    loadGameData::loadData();
    EXPECT_EQ(systemSetting::mainVolume, 55);
    EXPECT_EQ(systemSetting::musicVolume, 60);
}

TEST_F(Settings, VolumesOutsideTheRangeAreClampedWhenRead) {
    engine::DataFolder::writeText("settingInfo.json", R"({"mainVolume":150,"musicVolume":-5,"voiceVolume":30})");
    loadGameData::loadData();
    EXPECT_EQ(systemSetting::mainVolume, 100);
    EXPECT_EQ(systemSetting::musicVolume, 0);
    EXPECT_EQ(systemSetting::voiceVolume, 30);
    // The log must show the values as they stood in the file, 150 and -5, and not the clamped
    // ones.
    std::string log;
    for (const auto& line : engine::Log::recent(50)) log += line + "\n";
    EXPECT_NE(log.find("mainVolume 150"), std::string::npos) << log;
    EXPECT_NE(log.find("musicVolume -5"), std::string::npos) << log;

    // A wrong type follows the save-file rule: values kept, the file moved aside.
    engine::DataFolder::writeText("settingInfo.json", R"({"mainVolume":"loud"})");
    loadGameData::loadData();
    // This 100 is still the clamped value of the first read, as nothing was reset in between.
    EXPECT_EQ(systemSetting::mainVolume, 100);
    EXPECT_TRUE(engine::DataFolder::exists("settingInfo.json.corrupt"));
}

}  // namespace
