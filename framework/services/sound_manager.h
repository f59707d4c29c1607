// The battle game's sound service: its audio sources by role, one-shot play while the sound
// switch is on, fades, and the switches kept in the preference store.
#pragma once

#include <platform/core/component.h>
#include <platform/core/fields.h>
#include <platform/core/handle.h>
#include <platform/core/methods.h>
#include <platform/core/sequence.h>
#include <platform/core/type_decl.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace tp {
class AudioSource;
class Transform;
} // namespace tp

namespace framework {

class ObjectPool;

// The sound and music icons of the game's screens; the game that shows them sets these.
struct SoundIconUpdaters {
    std::function<void(bool on)> updateSoundIcon;
    std::function<void(bool on)> updateMusicIcon;
};

class SoundManager final : public tp::Component {
public:
    static inline tp::Handle<SoundManager> Instance;
    // Read from the store (inverted: 0 or absent is on) whenever a SoundManager is created.
    static inline bool isSound = false;
    // Forced on whenever a SoundManager is created; "isMusic" is written, never read.
    static inline bool isMusic = false;

    tp::Handle<tp::AudioSource> button;
    tp::Handle<tp::AudioSource> hit;
    tp::Handle<tp::AudioSource> coin;
    tp::Handle<tp::AudioSource> goal;
    tp::Handle<tp::AudioSource> cheers;
    tp::Handle<tp::AudioSource> ooh;
    tp::Handle<tp::AudioSource> die;
    tp::Handle<tp::AudioSource> feverStart;
    tp::Handle<tp::AudioSource> fireLoop;
    tp::Handle<tp::AudioSource> explode;
    tp::Handle<tp::AudioSource> bonus;
    tp::Handle<tp::AudioSource> gotBonusCoin;
    tp::Handle<tp::AudioSource> throwItem;
    tp::Handle<tp::AudioSource> cashOutEnd;
    tp::Handle<tp::AudioSource> miss;
    tp::Handle<tp::AudioSource> cantGetPoint;
    tp::Handle<tp::AudioSource> hitDice;
    tp::Handle<tp::AudioSource> menuBG;
    tp::Handle<tp::AudioSource> gameplayBG;
    tp::Handle<tp::AudioSource> win;
    tp::Handle<tp::AudioSource> run;
    tp::Handle<tp::AudioSource> collide;
    std::vector<tp::Handle<tp::AudioSource>> screamsFemale;
    std::vector<tp::Handle<tp::AudioSource>> screamsMale;
    tp::Handle<tp::AudioSource> gameOver;
    tp::Handle<tp::AudioSource> point;
    tp::Handle<tp::AudioSource> levelStart;
    tp::Handle<tp::AudioSource> hitAir;
    tp::Handle<tp::AudioSource> objectSlice;
    tp::Handle<tp::AudioSource> slice;
    tp::Handle<tp::AudioSource> warning;
    tp::Handle<tp::AudioSource> celebrate;
    tp::Handle<tp::AudioSource> notEnoughVC;
    tp::Handle<tp::AudioSource> popUp;
    tp::Handle<tp::AudioSource> unlock;
    tp::Handle<tp::AudioSource> vehicle;
    std::vector<tp::Handle<tp::AudioSource>> perfects;
    std::vector<tp::Handle<tp::AudioSource>> noteSounds;
    tp::Handle<tp::AudioSource> airBG;
    tp::Handle<tp::AudioSource> warningBG;
    tp::Handle<tp::AudioSource> femaleScrime1;
    tp::Handle<tp::AudioSource> waxRolling;
    tp::Handle<tp::AudioSource> levelComplete;
    tp::Handle<tp::AudioSource> winParticle;
    tp::Handle<tp::AudioSource> coinAdd;
    tp::Handle<tp::AudioSource> f_happyReaction;
    tp::Handle<tp::AudioSource> f_excitedReaction;
    tp::Handle<tp::AudioSource> f_sadReaction;
    tp::Handle<tp::AudioSource> f_angryReaction;
    std::vector<tp::Handle<tp::AudioSource>> woundSplash;
    std::vector<tp::Handle<tp::AudioSource>> happyReactionSound;
    tp::Handle<tp::AudioSource> waxPaperPutDone;
    tp::Handle<tp::AudioSource> shavingSound;
    std::vector<tp::Handle<tp::AudioSource>> waxPaperPull;
    int32_t index = 0; // the next entry of perfects
    tp::Handle<ObjectPool> pool;

    static void describe(tp::TypeDecl<SoundManager>& d);
    static void setIconUpdaters(SoundIconUpdaters updaters);
    static void resetStatics();

    // Nothing while the sound switch is off or without a source. startTime 0 plays from the
    // source's current position; otherwise the source is stopped after endTime - startTime
    // seconds of audio clock.
    void PlaySound(tp::AudioSource* source, float startTime = 0, float endTime = 0,
                   float volume = 1, float pitch = 1);
    void PlaySound(const tp::Handle<tp::AudioSource>& source, float startTime = 0,
                   float endTime = 0, float volume = 1, float pitch = 1) {
        PlaySound(source.get(), startTime, endTime, volume, pitch);
    }
    // Fades the volume out over seconds of game time (faster than linear, as each frame takes
    // its share of what is left) and stops the source; the volume stays where the fade left it.
    // A negative or NaN time stops it at once.
    void StopBG(tp::AudioSource* source, float seconds);
    void StopBG(const tp::Handle<tp::AudioSource>& source, float seconds) {
        StopBG(source.get(), seconds);
    }
    void ToggleSound(const tp::BoolCallback& callback);
    void ToggleMusic(const tp::BoolCallback& callback);
    // Steps through perfects, staying on the last entry.
    void PlayPerfectSound();
    void ResetSequence();
    void StopAllReactionSound(float seconds);
    void PauseSound(tp::AudioSource* source);
    bool IsAudioPlaying(const tp::AudioSource* source) const;
    // A tween of the pitch from its present value (default ease).
    void ChangePitch(tp::AudioSource* source, float pitch, float seconds);
    // Activates a pooled copy of prefab (its Sound plays), at position's place when given.
    void PoolAndPlay(const tp::TemplateRef& prefab, tp::Transform* position);

    // Device vibration is not driven.
    void HapticLight() {}
    void HapticMedium() {}
    void HapticHeavy() {}
    void HapticFail() {}
    void HapticSuccess() {}

    void awake() override;

private:
    void CheckSound();
    tp::Sequence fadeOut(tp::Handle<tp::AudioSource> source, float seconds);
};

} // namespace framework
