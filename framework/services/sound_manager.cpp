// The sound service: its stored switches and icons, one-shots, fades, pitch and pooled sounds.
#include <framework/services/sound_manager.h>
#include <framework/utilities/object_pool.h>
#include <platform/audio/audio_source.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/core/log.h>
#include <platform/core/transform.h>
#include <platform/prefs/preference_store.h>
#include <platform/tween/tweens.h>

#include <algorithm>
#include <string>

namespace framework {

namespace {

// Plays, fades and stops the audio sources assigned to the component, with the static isSound
// switch deciding whether anything starts. awake claims the shared Instance and loads the
// switches, and the toggles then change a switch, store it inverted (1 means off) and report it to
// a callback and an icon updater. Sounds started here pass through PlaySound, apart from pooled
// ones, which PoolAndPlay starts by activating an object after its own check of the switch. Fades
// run as sequences over several frames, so they hold handles and recheck them after each wait.
constexpr const char* kSoundKey = "isSound";
constexpr const char* kMusicKey = "isMusic";

// A function-local static, built on first use, so the updaters can be registered before a
// SoundManager exists. resetStatics leaves them in place.
SoundIconUpdaters& iconUpdaters() {
    static SoundIconUpdaters updaters;
    return updaters;
}

// Calling an empty std::function throws, so a game that registers no updater is passed over here.
void updateSoundIcon(bool on) {
    if (iconUpdaters().updateSoundIcon)
        iconUpdaters().updateSoundIcon(on);
}

void updateMusicIcon(bool on) {
    if (iconUpdaters().updateMusicIcon)
        iconUpdaters().updateMusicIcon(on);
}

void stopIfPresent(const tp::Handle<tp::AudioSource>& source) {
    if (source)
        source->stop();
}

} // namespace

void SoundManager::describe(tp::TypeDecl<SoundManager>& d) {
    d.field("button", &SoundManager::button)
        .field("hit", &SoundManager::hit)
        .field("coin", &SoundManager::coin)
        .field("goal", &SoundManager::goal)
        .field("cheers", &SoundManager::cheers)
        .field("ooh", &SoundManager::ooh)
        .field("die", &SoundManager::die)
        .field("feverStart", &SoundManager::feverStart)
        .field("fireLoop", &SoundManager::fireLoop)
        .field("explode", &SoundManager::explode)
        .field("bonus", &SoundManager::bonus)
        .field("gotBonusCoin", &SoundManager::gotBonusCoin)
        .field("throwItem", &SoundManager::throwItem)
        .field("cashOutEnd", &SoundManager::cashOutEnd)
        .field("miss", &SoundManager::miss)
        .field("cantGetPoint", &SoundManager::cantGetPoint)
        .field("hitDice", &SoundManager::hitDice)
        .field("menuBG", &SoundManager::menuBG)
        .field("gameplayBG", &SoundManager::gameplayBG)
        .field("win", &SoundManager::win)
        .field("run", &SoundManager::run)
        .field("collide", &SoundManager::collide)
        .field("screamsFemale", &SoundManager::screamsFemale)
        .field("screamsMale", &SoundManager::screamsMale)
        .field("gameOver", &SoundManager::gameOver)
        .field("point", &SoundManager::point)
        .field("levelStart", &SoundManager::levelStart)
        .field("hitAir", &SoundManager::hitAir)
        .field("objectSlice", &SoundManager::objectSlice)
        .field("slice", &SoundManager::slice)
        .field("warning", &SoundManager::warning)
        .field("celebrate", &SoundManager::celebrate)
        .field("notEnoughVC", &SoundManager::notEnoughVC)
        .field("popUp", &SoundManager::popUp)
        .field("unlock", &SoundManager::unlock)
        .field("vehicle", &SoundManager::vehicle)
        .field("perfects", &SoundManager::perfects)
        .field("noteSounds", &SoundManager::noteSounds)
        .field("airBG", &SoundManager::airBG)
        .field("warningBG", &SoundManager::warningBG)
        .field("femaleScrime1", &SoundManager::femaleScrime1)
        .field("waxRolling", &SoundManager::waxRolling)
        .field("levelComplete", &SoundManager::levelComplete)
        .field("winParticle", &SoundManager::winParticle)
        .field("coinAdd", &SoundManager::coinAdd)
        .field("f_happyReaction", &SoundManager::f_happyReaction)
        .field("f_excitedReaction", &SoundManager::f_excitedReaction)
        .field("f_sadReaction", &SoundManager::f_sadReaction)
        .field("f_angryReaction", &SoundManager::f_angryReaction)
        .field("woundSplash", &SoundManager::woundSplash)
        .field("happyReactionSound", &SoundManager::happyReactionSound)
        .field("waxPaperPutDone", &SoundManager::waxPaperPutDone)
        .field("shavingSound", &SoundManager::shavingSound)
        .field("waxPaperPull", &SoundManager::waxPaperPull)
        .field("index", &SoundManager::index)
        .field("pool", &SoundManager::pool)
        .method("PlayPerfectSound", &SoundManager::PlayPerfectSound)
        .method("ResetSequence", &SoundManager::ResetSequence)
        .method("HapticLight", &SoundManager::HapticLight)
        .method("HapticMedium", &SoundManager::HapticMedium)
        .method("HapticHeavy", &SoundManager::HapticHeavy)
        .method("HapticFail", &SoundManager::HapticFail)
        .method("HapticSuccess", &SoundManager::HapticSuccess);
    d.state("isSound", &SoundManager::isSound)
        .state("isMusic", &SoundManager::isMusic)
        .state("index", &SoundManager::index);
}

// Replaces both updaters together: a member left empty in the argument switches off that icon's
// updates.
void SoundManager::setIconUpdaters(SoundIconUpdaters updaters) {
    iconUpdaters() = std::move(updaters);
}

void SoundManager::resetStatics() {
    Instance = nullptr;
    isSound = false;
    isMusic = false;
}

// A second manager leaves Instance alone while the first is alive, but its CheckSound still
// reloads the switches that both share.
void SoundManager::awake() {
    if (!Instance)
        Instance = this;
    CheckSound();
}

void SoundManager::CheckSound() {
    isSound = engine().prefs().getInt(kSoundKey, 0) == 0;
    updateSoundIcon(isSound);
    isMusic = true;
}

void SoundManager::PlaySound(tp::AudioSource* source, float startTime, float endTime, float volume,
                             float pitch) {
    if (!isSound || !source)
        return;
    // Set on each play because the source keeps its old values: a fade leaves the volume near 0
    // and ChangePitch leaves its target pitch.
    source->pitch = pitch;
    source->volume = volume;
    if (startTime == 0) {
        source->play();
        return;
    }
    // The audio model has no way to move the play position yet, so the clip starts from where
    // the source stands; only the scheduled end is honoured.
    source->play();
    // With startTime 2 and endTime 5 the source is given 3 seconds. With startTime 0 this point is
    // not reached, so endTime has no effect.
    source->setScheduledEndTime(static_cast<double>(endTime) - static_cast<double>(startTime));
}

void SoundManager::StopBG(tp::AudioSource* source, float seconds) {
    if (!source)
        return;
    // Written as a negation so that NaN takes this branch as well. A time of 0 goes on to fadeOut,
    // whose loop is then skipped, and the source stops there.
    if (!(seconds >= 0)) {
        source->stop();
        return;
    }
    startSequence(fadeOut(source, seconds));
}

// Takes the handle by value, because the sequence outlives the call and the source may be
// destroyed between frames.
tp::Sequence SoundManager::fadeOut(tp::Handle<tp::AudioSource> source, float seconds) {
    float t = 0;
    // With seconds 1, frames of 0.25 and a volume of 1, the volume goes 1, 0.75, 0.375, 0.09375,
    // and then the source stops. The first pass changes nothing, as t is still 0.
    while (t < seconds) {
        if (!source)
            co_return;
        // Each step takes its share of the volume left, not of the start volume.
        source->volume =
            source->volume + (0 - source->volume) * std::clamp(t / seconds, 0.0f, 1.0f);
        t += tp::Time::deltaTime();
        co_await tp::NextFrame{};
    }
    // Checked again because the source may have gone during the last wait, after the check inside
    // the loop.
    if (source)
        source->stop();
}

// The switch and its stored value change before the callback runs, so the callback sees the new
// state; the sources stop and the icon changes after it. Switching off stops the two background
// sources, and other sounds already playing carry on.
void SoundManager::ToggleSound(const tp::BoolCallback& callback) {
    if (isSound) {
        isSound = false;
        engine().prefs().setInt(kSoundKey, 1);
        if (callback)
            callback(false);
        stopIfPresent(gameplayBG);
        stopIfPresent(menuBG);
    } else {
        isSound = true;
        engine().prefs().setInt(kSoundKey, 0);
        if (callback)
            callback(true);
    }
    // Reached on both paths, but PlaySound returns at once when isSound has just become false, so
    // the menu music starts only on switching on.
    PlaySound(menuBG, 0, 0, 1, 1);
    updateSoundIcon(isSound);
}

void SoundManager::ToggleMusic(const tp::BoolCallback& callback) {
    if (isMusic) {
        isMusic = false;
        engine().prefs().setInt(kMusicKey, 1);
        if (callback)
            callback(false);
        stopIfPresent(gameplayBG);
        stopIfPresent(menuBG);
    } else {
        isMusic = true;
        engine().prefs().setInt(kMusicKey, 0);
        if (callback)
            callback(true);
    }
    // Switching music on while sound is off plays nothing, since PlaySound also checks isSound.
    if (isMusic)
        PlaySound(menuBG, 0, 0, 1, 1);
    updateMusicIcon(isMusic);
}

// With three entries, successive calls use 0, 1, 2, 2 and so on until ResetSequence. The index
// moves on even while the sound switch is off.
void SoundManager::PlayPerfectSound() {
    if (perfects.empty())
        return;
    // The cast comes before the subtraction to keep the arithmetic signed. The empty check above
    // ensures that last is at least 0.
    const auto last = static_cast<int32_t>(perfects.size()) - 1;
    if (index >= 0 && index <= last)
        PlaySound(perfects[static_cast<size_t>(index)], 0, 0, 1, 1);
    else
        tp::logError(tp::describeOwner(this) + ": perfect sound index " + std::to_string(index) +
                     " is outside perfects");
    // Also brings a bad index back: one past the end drops to last, and a negative one climbs by
    // one per call.
    index = std::min(index + 1, last);
}

void SoundManager::ResetSequence() {
    index = 0;
}

// Each source fades in its own sequence, so the fades run side by side. Empty handles are ignored
// by StopBG.
void SoundManager::StopAllReactionSound(float seconds) {
    StopBG(f_angryReaction, seconds);
    StopBG(f_sadReaction, seconds);
    for (const auto& source : happyReactionSound)
        StopBG(source, seconds);
}

void SoundManager::PauseSound(tp::AudioSource* source) {
    if (source)
        source->pause();
}

bool SoundManager::IsAudioPlaying(const tp::AudioSource* source) const {
    return source && source->isPlaying();
}

void SoundManager::ChangePitch(tp::AudioSource* source, float pitch, float seconds) {
    if (!source)
        return;
    // The tween's functions run on later frames, so they capture a handle instead of the raw
    // pointer and do nothing once the source is gone.
    tp::Handle<tp::AudioSource> target = source;
    tp::TweenHandle tween = tp::tween::tweenFloat(
        &source->gameObject(), [target] { return target ? target->pitch : 0.0f; },
        [target](float value) {
            if (target)
                target->pitch = value;
        },
        pitch, seconds);
    // The tween is held weakly here, so the guard is set only if it still exists.
    if (auto running = tween.lock())
        running->setGuard(*source);
}

void SoundManager::PoolAndPlay(const tp::TemplateRef& prefab, tp::Transform* position) {
    if (!isSound)
        return;
    if (!pool) {
        tp::logError(tp::describeOwner(this) + ": no pool to take a sound from");
        return;
    }
    tp::GameObject* instance = pool->Pool(prefab);
    if (!instance)
        return;
    // Placed before activation, because activation starts the sound. Without a position the copy
    // stays where the pool left it.
    if (position)
        instance->transform().setPosition(position->position());
    instance->setActive(true);
}

} // namespace framework
