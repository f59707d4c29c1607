// The SDL2_mixer output under test: ended voices, pause and resume, and unreadable clips.
#include <platform/desktop/sdl_mixer_audio.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <tests/support/temp_content_folder.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace tp {
namespace {

// A 16-bit mono PCM WAV of silence.
std::string silentWav(int32_t frames) {
    // WAV numbers are stored lowest byte first: 44100, which is 0xAC44, is written as 44 AC 00 00.
    auto u32 = [](uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8),
                           static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    };
    auto u16 = [](uint16_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
    };
    // Two bytes for each 16-bit mono sample: 441 frames give 882 bytes.
    const uint32_t bytes = static_cast<uint32_t>(frames) * 2;
    // The RIFF size leaves out its own eight-byte header: 4 bytes for "WAVE", 24 for the format
    // chunk and 8 for the data chunk's header make the 36. The byte rate is 22050 samples of 2
    // bytes, 44100.
    return "RIFF" + u32(36 + bytes) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(22050) +
           u32(44100) + u16(2) + u16(16) + "data" + u32(bytes) + std::string(bytes, '\0');
}

// The mixer on SDL's dummy driver: heard by nobody, but channels play, pause and end.
class MixerAudioTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Has to come before the device, which opens the audio with this driver.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        device_ = std::make_shared<SdlMixerDevice>();
    }
    static void TearDownTestSuite() { device_.reset(); }

    MixerAudioTest() {
        clip.name = "hum";
        // Ten seconds long and started looping, so this voice does not run out in the middle of a
        // test.
        clip.file = folder.write("sounds/hum.wav", silentWav(22050 * 10));
    }

    static std::shared_ptr<SdlMixerDevice> device_;
    test_support::TempContentFolder folder;
    SoundClip clip;
    VoiceSettings looping{0.5f, 1, true};
};

std::shared_ptr<SdlMixerDevice> MixerAudioTest::device_;

TEST_F(MixerAudioTest, AnEndedVoicesIdNoLongerReachesItsOldChannel) {
    ASSERT_TRUE(device_->isOpen());
    SdlMixerAudioOutput output(device_);
    SoundClip blip;
    blip.name = "blip";
    blip.file = folder.write("sounds/blip.wav", silentWav(441)); // 20 ms
    const VoiceId ended = output.startVoice(blip, {1, 1, false}, 0);
    ASSERT_NE(ended, 0u);
    // Playback takes real time, so this polls. The limit of about 3 seconds makes a voice that
    // never ends fail the test rather than hang it.
    for (int32_t waited = 0; output.isPlaying(ended) && waited < 3000; waited += 10)
        SDL_Delay(10);
    ASSERT_FALSE(output.isPlaying(ended));

    // The channel is free again and goes to the next voice.
    const VoiceId next = output.startVoice(clip, looping, 0);
    ASSERT_NE(next, 0u);
    // Each of these three calls would show on the new voice: silenced, paused or stopped.
    output.updateVoice(ended, {0, 1, false});
    output.pauseVoice(ended, true);
    output.stopVoice(ended);
    EXPECT_TRUE(output.isPlaying(next));
    // A volume of -1 only asks for the current value. The 0.5 of the new voice is 64 of the
    // mixer's 128.
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2) << "the old id changed the new voice";
    EXPECT_EQ(Mix_Paused(0), 0);
}

TEST_F(MixerAudioTest, ResumingAllKeepsTheVoicesPausedOnTheirOwn) {
    SdlMixerAudioOutput output(device_);
    const VoiceId kept = output.startVoice(clip, looping, 0);
    const VoiceId paused = output.startVoice(clip, looping, 0);
    output.pauseVoice(paused, true);
    output.setAllPaused(true);
    output.setAllPaused(false);
    // Voices take the free channels from 0 upwards, so the first is on channel 0 and the
    // individually paused one on channel 1.
    EXPECT_EQ(Mix_Paused(0), 0);
    EXPECT_EQ(Mix_Paused(1), 1);
    output.pauseVoice(paused, false);
    EXPECT_EQ(Mix_Paused(1), 0);
    EXPECT_TRUE(output.isPlaying(kept));
}

TEST_F(MixerAudioTest, AnUnreadableClipIsNoVoice) {
    SdlMixerAudioOutput output(device_);
    SoundClip broken;
    broken.name = "broken";
    broken.file = folder.write("sounds/broken.wav", "not a wav");
    // Id 0 stands for no voice, which is why the other tests check for it after a start.
    EXPECT_EQ(output.startVoice(broken, looping, 0), 0u);
}

} // namespace
} // namespace tp
