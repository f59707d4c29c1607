// A sound as content names it: its WAV file and what its header says.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tp {

// A sound as content names it: content/sounds/<name>.wav. Only the header is read here; the
// output that plays it loads the samples from `file`.
struct SoundClip {
    static constexpr const char* kAssetKind = "sound";

    std::string name;
    std::filesystem::path file;
    int32_t sampleRate = 0;
    int32_t channels = 0;
    int32_t bitsPerSample = 0;
    int64_t frames = 0; // samples per channel
    double length = 0;  // seconds
};

// Reads a RIFF/WAVE header (PCM or float samples). Throws ContentError naming shownName when
// the file is not such a WAV file or is cut short.
SoundClip readWavHeader(const std::filesystem::path& file, const std::string& shownName);

} // namespace tp
