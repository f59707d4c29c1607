// The component that plays a clip and one-shots on its object.
#pragma once

#include <platform/audio/audio_output.h>
#include <platform/audio/sound_clip.h>
#include <platform/core/component.h>
#include <platform/core/fields.h>
#include <platform/core/type_decl.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tp {

class AudioSystem;

// Plays one clip (play, pause, stop) and any number of overlapping one-shots on its object.
// Positions advance with the unscaled frame time times the pitch: audio keeps running at time
// scale 0, so a game that freezes play pauses its music itself. Changes to the fields take
// effect on the next frame. Deactivating the object stops it; a source with playOnAwake plays
// its clip each time its object is activated.
class AudioSource final : public Component {
public:
    AssetRef<SoundClip> clip;
    float volume = 1; // 0..1
    float pitch = 1;  // speed of play; 0 holds the position
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false; // plays on at volume 0

    static void describe(TypeDecl<AudioSource>& d);

    // From the current position: resumes after pause, starts at 0 after stop. Nothing while
    // playing, without a clip, or while the source is inactive.
    void play();
    void pause();
    // Ends the clip and the one-shots; the position goes back to 0.
    void stop();
    // A different clip stops the current one.
    void setClip(AssetRef<SoundClip> newClip);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    // Seconds into the clip.
    double time() const { return position_; }

    // Plays once over whatever else plays; the volume is volume times volumeScale.
    void playOneShot(const AssetRef<SoundClip>& oneShot, float volumeScale = 1);
    void playOneShot(std::shared_ptr<const SoundClip> oneShot, float volumeScale = 1);
    int32_t oneShotCount() const { return static_cast<int32_t>(oneShots_.size()); }

    // Stops the source once this many seconds of audio-clock time have passed; a later call
    // replaces the earlier, a negative value cancels it, stop() clears it.
    void setScheduledEndTime(double secondsFromNow);
    bool hasScheduledEnd() const { return scheduledEnd_.has_value(); }

    // One frame of dt unscaled seconds, the audio clock at `clock`; from AudioSystem.
    void advance(double dt, double clock);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    enum class State { Stopped, Playing, Paused };
    struct Voice {
        std::shared_ptr<const SoundClip> clip;
        VoiceId id = 0;
        double position = 0;
        float volumeScale = 1;
        bool paused = false;
        VoiceSettings sent; // what the output was last told
    };

    AudioSystem* system() const;
    VoiceSettings settingsFor(float volumeScale, bool loops) const;
    void syncSettings(Voice& voice, bool loops);
    // Ends the main clip only; the position goes back to 0.
    void endClip();

    void playMessage() { play(); }
    void pauseMessage() { pause(); }
    void stopMessage() { stop(); }

    State state_ = State::Stopped;
    double position_ = 0;
    Voice main_; // the clip being played or paused; id 0 when there is no voice for it
    std::vector<Voice> oneShots_;
    std::optional<double> scheduledEnd_; // on the audio clock
};

} // namespace tp
