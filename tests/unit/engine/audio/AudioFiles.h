#pragma once
// Test helpers: a throw-away assets folder and small audio files written byte by byte (a PCM
// WAV of a chosen length, minimal Ogg pages, MPEG frames), so tests need no shipped audio.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/Resources.h"

namespace audiotest {

using Bytes = std::vector<unsigned char>;

inline void put32(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
inline void put16(Bytes& b, uint16_t v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
}
inline void putText(Bytes& b, const char* s) {
    while (*s) b.push_back(static_cast<unsigned char>(*s++));
}

// 16-bit mono PCM of `seconds` of a quiet square wave.
inline Bytes wav(double seconds, uint32_t rate = 22050) {
    uint32_t samples = static_cast<uint32_t>(seconds * rate);
    Bytes b;
    putText(b, "RIFF");
    put32(b, 36 + samples * 2);
    putText(b, "WAVEfmt ");
    put32(b, 16);
    put16(b, 1);
    put16(b, 1);
    put32(b, rate);
    put32(b, rate * 2);
    put16(b, 2);
    put16(b, 16);
    putText(b, "data");
    put32(b, samples * 2);
    for (uint32_t i = 0; i < samples; ++i) put16(b, (i / 50) % 2 ? 600 : static_cast<uint16_t>(-600));
    return b;
}

inline void oggPage(Bytes& b, uint64_t granule, const Bytes& packet) {
    putText(b, "OggS");
    b.push_back(0);
    b.push_back(0);
    put32(b, static_cast<uint32_t>(granule));
    put32(b, static_cast<uint32_t>(granule >> 32));
    put32(b, 1);  // stream serial
    put32(b, 0);  // page sequence
    put32(b, 0);  // checksum (not checked)
    b.push_back(1);
    b.push_back(static_cast<unsigned char>(packet.size()));
    b.insert(b.end(), packet.begin(), packet.end());
}

// An Ogg Vorbis header page at `rate` and a last page whose granule is `samples`.
inline Bytes oggVorbis(uint32_t rate, uint64_t samples) {
    Bytes id;
    id.push_back(1);
    putText(id, "vorbis");
    put32(id, 0);
    id.push_back(2);
    put32(id, rate);
    for (int i = 0; i < 4; ++i) put32(id, 0);
    Bytes b;
    oggPage(b, 0, id);
    oggPage(b, samples, Bytes(40, 0));
    return b;
}

// `frames` MPEG-1 layer III frames at 128 kbit/s, 44.1 kHz, after an ID3v2 tag.
inline Bytes mp3(int frames) {
    Bytes b;
    putText(b, "ID3");
    b.insert(b.end(), {3, 0, 0, 0, 0, 0, 20});
    b.insert(b.end(), 20, 0);
    for (int f = 0; f < frames; ++f) {
        b.insert(b.end(), {0xFF, 0xFB, 0x90, 0x00});
        b.insert(b.end(), 417 - 4, 0);
    }
    return b;
}

// A fresh assets folder that becomes the resources root until destroyed.
class TempAssets {
public:
    TempAssets() : old_(engine::Resources::root()) {
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("engine-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(dir_);
        engine::Resources::setRoot(dir_);
    }
    ~TempAssets() {
        engine::Resources::setRoot(old_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    // Writes a file at a path relative to the folder (UTF-8).
    std::filesystem::path write(const std::string& relative, const Bytes& data) const {
        auto p = dir_ / std::filesystem::u8path(relative);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(data.data()),
                                                 static_cast<std::streamsize>(data.size()));
        return p;
    }
    std::filesystem::path write(const std::string& relative, const std::string& text) const {
        return write(relative, Bytes(text.begin(), text.end()));
    }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path old_;
    std::filesystem::path dir_;
};

}  // namespace audiotest
