/*
 * Reads the whole file into memory, checks the RIFF and WAVE tags, then walks the chunks until it
 * reaches the samples. The format chunk has to come before the data chunk, which is judged by the
 * fields read so far and ends the walk either way.
 */
#include "engine/audio/wav_file.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

namespace {

uint32_t Le32(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

struct Format {
    int channels = 0, rate = 0, bits = 0;
};

constexpr int kPcm = 1;
constexpr int kMaxRate = 192000;

}  // namespace

std::shared_ptr<AudioClip> LoadWavClip(const std::filesystem::path& file, std::string name) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return nullptr;
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return nullptr;
    Format format;
    // Chunks follow the header; a writer that streamed the file may leave the data size open,
    // so the data runs at most to the end of the file.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const unsigned char* chunk = bytes.data() + at;
        // The loop condition keeps this subtraction from wrapping below zero.
        const size_t size = std::min<size_t>(Le32(chunk + 4), bytes.size() - at - 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            if (Le16(chunk + 8) != kPcm) return nullptr;
            format = {Le16(chunk + 10), int(Le32(chunk + 12)), Le16(chunk + 22)};
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A format still at its zeros, with no usable chunk seen yet, fails here too.
            const bool usable = (format.channels == 1 || format.channels == 2) && format.rate > 0 &&
                                format.rate <= kMaxRate && (format.bits == 8 || format.bits == 16);
            if (!usable) return nullptr;
            const size_t width = size_t(format.bits / 8);
            // The division drops an odd last byte of 16-bit data.
            std::vector<float> samples(size / width);
            for (size_t i = 0; i < samples.size(); ++i) {
                const unsigned char* s = chunk + 8 + i * width;
                // 8-bit samples are unsigned around 128, so 0 gives -1 and 255 about 0.992; 16-bit
                // ones are signed, and -32768 gives -1.
                samples[i] = width == 1 ? (float(s[0]) - 128.0f) / 128.0f : float(int16_t(Le16(s))) / 32768.0f;
            }
            return AudioClip::FromSamples(std::move(name), std::move(samples), format.rate, format.channels);
        }
        // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return nullptr;
}

}  // namespace engine
