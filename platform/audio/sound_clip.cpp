// Reading a WAV file's header: its format, rate, channels and length.
#include <platform/audio/sound_clip.h>
#include <platform/content/content_error.h>

#include <array>
#include <fstream>
#include <optional>
#include <string_view>

namespace tp {

namespace {
// Walks the chunks of a RIFF file to describe a sound without loading its samples. The format
// chunk must come before the data chunk, because the frame count is worked out from both, and the
// walk ends at the first data chunk. Every failure is thrown as a ContentError under the name
// shown to the user.
constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr uint16_t kExtensible = 0xFFFE;

// Built byte by byte, so the result does not depend on the machine's byte order: 44 AC 00 00 in
// hex gives 0xAC44, or 44100.
uint32_t le32(const uint8_t* b) {
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
           static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
}

uint16_t le16(const uint8_t* b) {
    return static_cast<uint16_t>(b[0] | b[1] << 8);
}

struct Format {
    uint16_t encoding = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};
} // namespace

SoundClip readWavHeader(const std::filesystem::path& file, const std::string& shownName) {
    auto fail = [&](const std::string& why) { return ContentError(shownName, "", "", why); };
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw fail("cannot be read");
    in.seekg(0, std::ios::end);
    const auto fileSize = static_cast<uint64_t>(in.tellg());
    in.seekg(0);

    std::array<uint8_t, 12> riff{};
    // The size stored in bytes 4 to 7 is not used; the walk below is bounded by the real file
    // size.
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
        std::string_view(reinterpret_cast<const char*>(riff.data()), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<const char*>(riff.data() + 8), 4) != "WAVE")
        throw fail("not a WAV file (no RIFF/WAVE header)");

    std::optional<Format> format;
    uint64_t offset = riff.size();
    while (offset + 8 <= fileSize) {
        std::array<uint8_t, 8> header{};
        // Seeks to an absolute place each time, since a format chunk may be longer than the 16
        // bytes read from it and other chunks are not read at all.
        in.seekg(static_cast<std::streamoff>(offset));
        if (!in.read(reinterpret_cast<char*>(header.data()), header.size()))
            break;
        const std::string_view id(reinterpret_cast<const char*>(header.data()), 4);
        // Held in 64 bits so that adding a size near 4 GB to an offset cannot wrap round and pass
        // the length check.
        const uint64_t size = le32(header.data() + 4);
        const uint64_t body = offset + 8;
        if (id == "fmt ") {
            std::array<uint8_t, 16> f{};
            if (size < f.size() || !in.read(reinterpret_cast<char*>(f.data()), f.size()))
                throw fail("the format chunk is cut short");
            format = Format{le16(&f[0]), le16(&f[2]), le32(&f[4]), le16(&f[12]), le16(&f[14])};
        } else if (id == "data") {
            if (!format)
                throw fail("the sample data comes before the format chunk");
            if (format->encoding != kPcm && format->encoding != kFloat &&
                format->encoding != kExtensible)
                throw fail("unsupported sample encoding " + std::to_string(format->encoding));
            // Rate and frame size are divisors below, and the rate must also fit the clip's signed
            // 32-bit field.
            if (format->channels == 0 || format->sampleRate == 0 || format->blockAlign == 0 ||
                format->sampleRate > 0x7FFFFFFFu)
                throw fail("the format chunk has no channels, rate or frame size");
            if (body + size > fileSize)
                throw fail("the sample data is cut short");
            SoundClip clip;
            clip.name = file.stem().string();
            clip.file = file;
            clip.sampleRate = static_cast<int32_t>(format->sampleRate);
            clip.channels = format->channels;
            clip.bitsPerSample = format->bitsPerSample;
            // With 176400 bytes and 4 bytes a frame this gives 44100 frames, which at 44100 Hz
            // last 1 second. Bytes short of a whole frame at the end are not counted.
            clip.frames = static_cast<int64_t>(size / format->blockAlign);
            clip.length = static_cast<double>(clip.frames) / clip.sampleRate;
            return clip;
        }
        // A 5-byte chunk at offset 12 has its body at 20, so the next chunk starts at 26.
        offset = body + size + (size & 1); // chunks are padded to an even length
    }
    throw fail(format ? "no sample data chunk" : "no format chunk");
}

} // namespace tp
