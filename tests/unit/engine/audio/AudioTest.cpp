// Audio through the recording null backend: what reaches the mixer, how long one-shots hold a
// channel, missing clips, channel growth, and the sources' ownership of sounds and music.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "unit/engine/audio/AudioFiles.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/HeadlessApp.h"

using namespace engine;
using Op = AudioCall::Op;

namespace {

// Plays clips through Audio, AudioSource and MusicSource in a headless app, then checks both the
// state they report and the calls the null backend recorded. The fixture writes one 0.5 s sound
// and two music tracks into a temporary resources root, and tests name them by path without
// extension. Tests step the app with runFor or frames, so a sound's end is reached by simulated
// time passing its clip length.
class AudioTest : public testsupport::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // Constructing the folder makes it the resources root, so the clips written below resolve
        // until assets is reset.
        assets = std::make_unique<audiotest::TempAssets>();
        assets->write("voice/战斗-手牌展示.wav", audiotest::wav(0.5));
        assets->write("voice/bgm/主界面.ogg", audiotest::oggVorbis(44100, 44100 * 90));
        assets->write("voice/bgm/战斗音乐.mp3", audiotest::mp3(100));
        Log::clearRecent();
        // A fatal failure here keeps the test body from running, so rec() never dereferences a
        // null recorder.
        ASSERT_NE(Audio::recorder(), nullptr);
    }
    void TearDown() override {
        // The app is torn down while the clips and their root still exist; resetting assets first
        // would delete the files under it.
        HeadlessTest::TearDown();
        assets.reset();
    }
    NullAudioBackend& rec() { return *Audio::recorder(); }

    std::unique_ptr<audiotest::TempAssets> assets;
};

TEST_F(AudioTest, RecordsMusicAndSoundsWithTheirVolumes) {
    auto* obj = GameObject::create("musicControl");
    auto* music = obj->addComponent<MusicSource>();
    music->setClip("voice/bgm/主界面");
    music->setVolume(0.25f);
    music->play();
    // A volume set during playback is a call of its own, while the one set before play() travels
    // inside playMusic. That makes four calls in all.
    music->setVolume(0.5f);
    auto* voice = obj->addComponent<AudioSource>();
    voice->setClip("voice/战斗-手牌展示");
    voice->setVolume(0.8f);
    voice->play();
    voice->stop();

    const auto& c = rec().calls();
    ASSERT_EQ(c.size(), 4u) << "stopping a sound must not touch the music";
    EXPECT_EQ(c[0].op, Op::playMusic);
    EXPECT_EQ(c[0].path, "voice/bgm/主界面");
    EXPECT_FLOAT_EQ(c[0].volume, 0.25f);
    // The test sets no loop flag on either source: music loops by default, a sound plays once.
    EXPECT_TRUE(c[0].loop);
    EXPECT_EQ(c[1].op, Op::musicVolume);
    EXPECT_FLOAT_EQ(c[1].volume, 0.5f);
    EXPECT_EQ(c[2].op, Op::playSound);
    EXPECT_EQ(c[2].path, "voice/战斗-手牌展示");
    EXPECT_FLOAT_EQ(c[2].volume, 0.8f);
    EXPECT_FALSE(c[2].loop);
    EXPECT_EQ(c[3].op, Op::stopSound);
    EXPECT_EQ(c[3].channel, c[2].channel);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioTest, OneShotHoldsItsChannelForItsClipLength) {
    EXPECT_NEAR(Audio::clipLength("voice/战斗-手牌展示"), 0.5f, 1e-3f);
    Voice v = Audio::playOneShot("voice/战斗-手牌展示", 1.f);
    ASSERT_FALSE(v.empty());
    runFor(0.4f);
    EXPECT_TRUE(Audio::isPlaying(v));
    EXPECT_EQ(Audio::busyChannelCount(), 1);
    // Now 0.55 s have passed, just beyond the 0.5 s clip.
    runFor(0.15f);
    EXPECT_FALSE(Audio::isPlaying(v));
    EXPECT_EQ(Audio::busyChannelCount(), 0) << "the frame's update gives the channel back";
}

TEST_F(AudioTest, MissingClipIsSilentAndLoggedOnce) {
    auto* src = GameObject::create("o")->addComponent<AudioSource>();
    src->setClip("voice/没有这个声音");
    src->play();
    src->play();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->clipLength(), 0.f);
    EXPECT_TRUE(Audio::playOneShot("voice/没有这个声音", 1.f).empty());
    EXPECT_EQ(Audio::busyChannelCount(), 0);

    // Two play() calls and one one-shot ask for the same missing path: three recorded requests,
    // but one log line.
    auto lines = Log::recent();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("voice/没有这个声音") != std::string::npos; }),
              1);
    auto plays = rec().callsOf(Op::playSound);
    ASSERT_EQ(plays.size(), 3u) << "requests stay visible to tests, flagged missing";
    for (auto& p : plays) EXPECT_TRUE(p.missing);
}

TEST_F(AudioTest, UndecodableClipCountsAsMissing) {
    // The file exists and starts like an Ogg page, so the lookup succeeds and the failure comes
    // from decoding.
    assets->write("voice/坏.ogg", std::string("OggS but nothing after"));
    EXPECT_TRUE(Audio::playOneShot("voice/坏", 1.f).empty());
    auto lines = Log::recent();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("cannot decode sound \"voice/坏\"") != std::string::npos; }));
}

TEST_F(AudioTest, MissingTrackSilencesTheMusic) {
    auto* music = GameObject::create("m")->addComponent<MusicSource>();
    music->setClip("voice/bgm/主界面");
    music->play();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(Audio::musicPath(), "voice/bgm/主界面");
    // This path names a folder, not a track. Playing it must end the earlier track instead of
    // letting it run on.
    music->setClip("voice/bgm/");
    music->play();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(Audio::isMusicPlaying());
    EXPECT_EQ(Audio::musicPath(), "");
}

TEST_F(AudioTest, ChannelsGrowWhenAllAreBusyAndAreReusedLater) {
    const int n = Audio::kInitialChannels + 5;
    ASSERT_EQ(Audio::channelCount(), Audio::kInitialChannels);
    std::vector<Voice> voices;
    for (int i = 0; i < n; ++i) voices.push_back(Audio::playOneShot("voice/战斗-手牌展示", 1.f));
    EXPECT_GE(Audio::channelCount(), n);
    for (auto& v : voices) EXPECT_TRUE(Audio::isPlaying(v));
    EXPECT_EQ(Audio::busyChannelCount(), n);
    // One allocation served all five extra channels, so growth happens in blocks and not per
    // sound.
    EXPECT_EQ(rec().callsOf(Op::allocateChannels).size(), 1u);

    // Longer than the 0.5 s clip, so every channel is free again before the second round.
    runFor(0.6f);
    int grown = Audio::channelCount();
    for (int i = 0; i < n; ++i) Audio::playOneShot("voice/战斗-手牌展示", 1.f);
    EXPECT_EQ(Audio::channelCount(), grown) << "finished channels are reused before growing again";
}

TEST_F(AudioTest, StaleVoiceCannotTouchTheChannelsNextSound) {
    Voice first = Audio::playOneShot("voice/战斗-手牌展示", 1.f);
    runFor(0.6f);
    Voice second = Audio::playOneShot("voice/战斗-手牌展示", 0.3f);
    // The test proves something only if the second sound reuses the channel number, since the old
    // handle then points at a channel in use.
    ASSERT_EQ(second.channel, first.channel);
    Audio::stop(first);
    Audio::setVolume(first, 1.f);
    EXPECT_TRUE(Audio::isPlaying(second));
    EXPECT_FALSE(Audio::isPlaying(first));
    // Still 0.3 and not 1: the stale handle's setVolume was dropped.
    EXPECT_FLOAT_EQ(rec().channelVolume(second.channel), 0.3f);
}

TEST_F(AudioTest, SourceStopsItsSoundWhenDestroyedAndLoopsUntilStopped) {
    auto* obj = GameObject::create("o");
    auto* src = obj->addComponent<AudioSource>();
    src->setClip("voice/战斗-手牌展示");
    src->loop = true;
    src->play();
    // Four times the clip's length, so only looping can keep it playing.
    runFor(2.f);
    EXPECT_TRUE(src->isPlaying());
    GameObject::destroy(obj);
    // The count is checked a frame after destroy; the single stopSound comes from the source, as
    // the test never calls stop().
    frames(1);
    EXPECT_EQ(Audio::busyChannelCount(), 0);
    EXPECT_EQ(rec().callsOf(Op::stopSound).size(), 1u);
}

TEST_F(AudioTest, LastMusicSourceToPlayOwnsTheStream) {
    auto* a = GameObject::create("a")->addComponent<MusicSource>();
    auto* b = GameObject::create("b")->addComponent<MusicSource>();
    a->setClip("voice/bgm/主界面");
    b->setClip("voice/bgm/战斗音乐");
    a->play();
    b->play();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    // Neither call may reach the backend, because b took the stream over when it played.
    a->stop();
    a->setVolume(0.1f);
    EXPECT_TRUE(b->isPlaying()) << "a source that lost the stream cannot stop it";
    EXPECT_TRUE(rec().callsOf(Op::musicVolume).empty());
    EXPECT_NEAR(b->clipLength(), 100 * 1152 / 44100.f, 1e-3f);
    // The track lasts 115200 / 44100, about 2.61 s, so ten seconds pass its end three times.
    runFor(10.f);
    EXPECT_TRUE(b->isPlaying()) << "looping music plays on";
}

}  // namespace
