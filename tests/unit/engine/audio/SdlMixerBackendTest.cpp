// The real SDL2_mixer backend, on SDL's dummy audio driver (the headless app selects it):
// chunk lengths, channels that play, stop and grow, and the whole Audio path over the mixer.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SdlMixerBackend.h"
#include "support/HeadlessApp.h"
#include "unit/engine/audio/AudioFiles.h"

using namespace engine;

namespace {

// Runs the mixer backend directly with clips it loaded itself, then runs Audio on top of it. Both
// tests use one 2 s WAV, long enough that voices are still sounding when they are checked, and
// both skip where no audio driver opens.
class SdlMixer : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        assets = std::make_unique<audiotest::TempAssets>();
        file = assets->write("voice/长.wav", audiotest::wav(2.0));
    }
    void TearDown() override {
        HeadlessTest::TearDown();
        assets.reset();
    }
    std::unique_ptr<audiotest::TempAssets> assets;
    std::filesystem::path file;
};

TEST_F(SdlMixer, PlaysStopsAndGrowsChannels) {
    SdlMixerBackend mixer;
    if (!mixer.open()) GTEST_SKIP() << "no SDL audio driver here";
    std::string error;
    // The clip is built from whatever load returned, so the null check that follows is what
    // reports a failed load.
    AudioClip clip("voice/长", file, ClipKind::sound, mixer.load(file, ClipKind::sound, error));
    ASSERT_NE(clip.data(), nullptr) << error;
    EXPECT_NEAR(clip.length(), 2.f, 0.01f);

    EXPECT_EQ(mixer.channelCount(), Audio::kInitialChannels);
    ASSERT_TRUE(mixer.playSound(3, clip, 0.5f, false));
    EXPECT_TRUE(mixer.isChannelPlaying(3));
    EXPECT_FALSE(mixer.isChannelPlaying(2));
    mixer.stopChannel(3);
    EXPECT_FALSE(mixer.isChannelPlaying(3));
    EXPECT_EQ(mixer.allocateChannels(20), 20);
    // Channels count from 0, so 19 is the last of the 20 just allocated.
    EXPECT_TRUE(mixer.playSound(19, clip, 1.f, true));

    std::string musicError;
    // The same WAV is loaded again as music, which goes through its own play and stop calls.
    AudioClip music("voice/长", file, ClipKind::music, mixer.load(file, ClipKind::music, musicError));
    ASSERT_NE(music.data(), nullptr) << musicError;
    EXPECT_NEAR(music.length(), 2.f, 0.05f);
    EXPECT_TRUE(mixer.playMusic(music, 0.5f, true));
    EXPECT_TRUE(mixer.isMusicPlaying());
    mixer.stopMusic();
    EXPECT_FALSE(mixer.isMusicPlaying());
    mixer.close();
}

TEST_F(SdlMixer, AudioGrowsTheMixersChannelsOnDemand) {
    bool opened = Audio::init(false);
    if (!opened) {
        // Puts the recording backend back before skipping, so the app is not left with a failed
        // one.
        Audio::init(true);
        GTEST_SKIP() << "no SDL audio driver here";
    }
    // No recorder exists while the real mixer is in use, so this test asks Audio itself for its
    // state.
    EXPECT_EQ(Audio::recorder(), nullptr);
    std::vector<Voice> voices;
    for (int i = 0; i < Audio::kInitialChannels + 3; ++i) voices.push_back(Audio::playOneShot("voice/长", 1.f));
    EXPECT_GT(Audio::channelCount(), Audio::kInitialChannels);
    for (auto& v : voices) EXPECT_TRUE(Audio::isPlaying(v));
    EXPECT_NEAR(Audio::clipLength("voice/长"), 2.f, 0.01f);
    Audio::stop(voices[0]);
    EXPECT_FALSE(Audio::isPlaying(voices[0]));
    // Switching back at the end restores the recorder that tests on the null backend need.
    Audio::init(true);
    EXPECT_NE(Audio::recorder(), nullptr);
}

}  // namespace
