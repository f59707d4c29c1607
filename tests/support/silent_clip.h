// A sound clip of a given length with no file behind it: a voice plays it without a sound.
#pragma once

#include <platform/audio/sound_clip.h>
#include <platform/core/fields.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace tp::test_support {

inline AssetRef<SoundClip> silentClip(const std::string& name, double seconds) {
    auto clip = std::make_shared<SoundClip>();
    clip->name = name;
    clip->sampleRate = 22050;
    clip->channels = 1;
    clip->bitsPerSample = 16;
    clip->frames = static_cast<int64_t>(std::llround(seconds * 22050));
    clip->length = seconds;
    return {name, clip};
}

} // namespace tp::test_support
