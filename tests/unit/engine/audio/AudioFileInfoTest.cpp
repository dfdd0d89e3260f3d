// Clip lengths read from file headers, for each format the null backend has to measure.
#include <gtest/gtest.h>

#include "engine/audio/AudioFileInfo.h"
#include "unit/engine/audio/AudioFiles.h"

using engine::AudioFileInfo;

// Generated clips go into a temporary assets folder and their measured seconds are compared with
// the length each generator was asked for, while unmeasurable input has to give an empty result.
TEST(AudioFileInfo, ReadsLengthsOfEachFormat) {
    audiotest::TempAssets dir;
    struct Case {
        const char* name;
        audiotest::Bytes data;
        double seconds;
    } cases[] = {
        {"a.wav", audiotest::wav(0.75), 0.75},
        {"b.wav", audiotest::wav(1.0, 8000), 1.0},
        {"c.ogg", audiotest::oggVorbis(48000, 48000 * 3 / 2), 1.5},
        {"d.mp3", audiotest::mp3(50), 50 * 1152 / 44100.0},
    };
    // The Ogg length is the last granule over the rate, 72000 / 48000 = 1.5 s; the MP3 is 50
    // frames of 1152 samples, about 1.306 s.
    for (auto& c : cases) {
        auto s = AudioFileInfo::durationSeconds(dir.write(c.name, c.data));
        ASSERT_TRUE(s.has_value()) << c.name;
        EXPECT_NEAR(*s, c.seconds, 1e-3) << c.name;
    }
}

TEST(AudioFileInfo, RejectsWhatItCannotMeasure) {
    audiotest::TempAssets dir;
    auto truncatedWav = audiotest::wav(0.5);
    // Twenty bytes end right after the "fmt " chunk's size field, so the sample rate is missing
    // too.
    truncatedWav.resize(20);  // header cut before "data"
    audiotest::Bytes unknownOgg;
    audiotest::oggPage(unknownOgg, 100, audiotest::Bytes(30, 'x'));
    struct Case {
        const char* name;
        audiotest::Bytes data;
    } cases[] = {
        {"empty.wav", {}},
        {"cut.wav", truncatedWav},
        {"text.mp3", audiotest::Bytes(200, 'a')},
        {"other.ogg", unknownOgg},
    };
    for (auto& c : cases) EXPECT_FALSE(AudioFileInfo::durationSeconds(dir.write(c.name, c.data))) << c.name;
    EXPECT_FALSE(AudioFileInfo::durationSeconds(dir.dir() / "absent.wav"));
}
