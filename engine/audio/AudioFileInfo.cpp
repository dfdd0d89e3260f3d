/*
 * Works out how long an audio file plays from a few headers, or from each frame header for MP3.
 * durationSeconds picks the parser from the first 12 bytes and treats whatever is neither WAV nor
 * Ogg as MP3. The parsers share one stream but pass absolute positions to readAt, so none depends
 * on where the last read ended. A parser that cannot find the fields it needs returns nothing.
 */
#include "engine/audio/AudioFileInfo.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace engine {

namespace {

// The top byte is widened before the shift because 0x80 << 24 does not fit in a signed int.
uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint64_t le64(const unsigned char* p) { return le32(p) | (static_cast<uint64_t>(le32(p + 4)) << 32); }

// A short read leaves the stream in a failed state that would make the next seek fail, so the
// flags are cleared first. Getting fewer than n bytes counts as failure.
bool readAt(std::ifstream& in, uint64_t pos, unsigned char* out, size_t n) {
    in.clear();
    in.seekg(static_cast<std::streamoff>(pos));
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
    return static_cast<size_t>(in.gcount()) == n;
}

// RIFF chunks: the "fmt " byte rate and the "data" size.
std::optional<double> wavSeconds(std::ifstream& in, uint64_t fileSize) {
    uint32_t byteRate = 0;
    uint64_t pos = 12;
    unsigned char h[8];
    while (pos + 8 <= fileSize && readAt(in, pos, h, 8)) {
        uint32_t size = le32(h + 4);
        if (std::memcmp(h, "fmt ", 4) == 0 && size >= 16) {
            unsigned char f[16];
            if (!readAt(in, pos + 8, f, 16)) return std::nullopt;
            byteRate = le32(f + 8);
        } else if (std::memcmp(h, "data", 4) == 0) {
            if (byteRate == 0) return std::nullopt;
            // The declared size is capped at what the file really holds. With a byte rate of
            // 176400, 352800 bytes give 2 seconds.
            uint64_t bytes = std::min<uint64_t>(size, fileSize - (pos + 8));
            return static_cast<double>(bytes) / byteRate;
        }
        // Chunk bodies are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14.
        pos += 8 + size + (size & 1);
    }
    return std::nullopt;
}

// Sample rate from the first packet, samples from the granule position of the last page.
std::optional<double> oggSeconds(std::ifstream& in, uint64_t fileSize) {
    unsigned char page[27];
    if (!readAt(in, 0, page, 27)) return std::nullopt;
    // Byte 26 counts the entries of the segment table, one byte each, which lies between the page
    // header and the first packet.
    uint64_t packet = 27 + page[26];
    unsigned char id[20];
    if (!readAt(in, packet, id, 20)) return std::nullopt;
    double rate = 0;
    uint64_t preSkip = 0;
    if (std::memcmp(id, "\x01vorbis", 7) == 0) {
        rate = le32(id + 12);
    } else if (std::memcmp(id, "OpusHead", 8) == 0) {
        rate = 48000;  // Opus granules always count 48 kHz samples
        preSkip = le16(id + 10);
    }
    if (rate <= 0) return std::nullopt;

    // An Ogg page is at most 65307 bytes, so this tail holds the whole last page when nothing
    // follows it.
    const uint64_t tail = std::min<uint64_t>(fileSize, 65536 + 27);
    std::vector<unsigned char> buf(tail);
    if (!readAt(in, fileSize - tail, buf.data(), tail)) return std::nullopt;
    // Scans backwards so that the last usable page wins; starting 27 bytes from the end keeps the
    // header reads inside buf.
    for (size_t i = tail >= 27 ? tail - 27 + 1 : 0; i-- > 0;) {
        if (std::memcmp(&buf[i], "OggS", 4) != 0) continue;
        uint64_t granule = le64(&buf[i + 6]);
        if (granule == ~0ull) continue;  // a page where no packet ends
        // An Opus granule of 96312 with a pre-skip of 312 gives 96000 / 48000 = 2 seconds.
        return static_cast<double>(granule > preSkip ? granule - preSkip : 0) / rate;
    }
    return std::nullopt;
}

uint64_t id3Size(std::ifstream& in) {
    unsigned char h[10];
    if (!readAt(in, 0, h, 10) || std::memcmp(h, "ID3", 3) != 0) return 0;
    // Each size byte carries 7 bits: 0, 0, 2, 1 means 2 * 128 + 1 = 257. The size leaves out the
    // 10-byte header and the footer that flag 0x10 announces, so both are added below.
    uint64_t size = (h[6] & 0x7F) << 21 | (h[7] & 0x7F) << 14 | (h[8] & 0x7F) << 7 | (h[9] & 0x7F);
    return 10 + size + ((h[5] & 0x10) ? 10 : 0);
}

struct Mp3Frame {
    uint32_t bytes = 0;
    uint32_t samples = 0;
    uint32_t rate = 0;
};

// Decodes an MPEG audio frame header; nothing when the four bytes are not one.
std::optional<Mp3Frame> mp3Frame(const unsigned char* h) {
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return std::nullopt;
    int version = (h[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    int layer = (h[1] >> 1) & 3;    // 1: III, 2: II, 3: I
    int bitrateIndex = h[2] >> 4;
    int rateIndex = (h[2] >> 2) & 3;
    int padding = (h[2] >> 1) & 1;
    if (version == 1 || layer == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return std::nullopt;
    static const std::array<std::array<int, 15>, 5> kbps = {{
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // v1 layer I
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // v1 layer II
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // v1 layer III
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // v2 layer I
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // v2 layers II, III
    }};
    static const std::array<std::array<uint32_t, 3>, 4> rates = {{
        {11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}}};
    bool v1 = version == 3;
    // For the header FF FB 90 00, version 3 and layer 1 select row 2, bitrate index 9 gives 128
    // kbps and rate index 0 gives 44100 Hz, so the frame takes 1152 / 8 * 128000 / 44100 = 417
    // bytes after integer division.
    int table = v1 ? 3 - layer : (layer == 3 ? 3 : 4);
    uint32_t bitrate = static_cast<uint32_t>(kbps[static_cast<size_t>(table)][static_cast<size_t>(bitrateIndex)]) * 1000;
    Mp3Frame f;
    f.rate = rates[static_cast<size_t>(version)][static_cast<size_t>(rateIndex)];
    if (layer == 3) {
        f.samples = 384;
        f.bytes = (12 * bitrate / f.rate + padding) * 4;
    } else {
        f.samples = (layer == 1 && !v1) ? 576 : 1152;
        f.bytes = f.samples / 8 * bitrate / f.rate + padding;
    }
    if (f.bytes < 4) return std::nullopt;
    return f;
}

// Walks the frames after any ID3v2 tag, until the data stops looking like frames.
std::optional<double> mp3Seconds(std::ifstream& in, uint64_t fileSize) {
    uint64_t pos = id3Size(in);
    double seconds = 0;
    int frames = 0;
    unsigned char h[4];
    while (pos + 4 <= fileSize && readAt(in, pos, h, 4)) {
        auto f = mp3Frame(h);
        // A trailing tag ends the walk here, and the time summed so far stands.
        if (!f) break;
        seconds += static_cast<double>(f->samples) / f->rate;
        pos += f->bytes;
        ++frames;
    }
    if (frames == 0) return std::nullopt;
    return seconds;
}

}  // namespace

std::optional<double> AudioFileInfo::durationSeconds(const std::filesystem::path& file) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    unsigned char magic[12];
    if (!in || !readAt(in, 0, magic, sizeof magic)) return std::nullopt;
    if (std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0) return wavSeconds(in, size);
    if (std::memcmp(magic, "OggS", 4) == 0) return oggSeconds(in, size);
    return mp3Seconds(in, size);
}

}  // namespace engine
