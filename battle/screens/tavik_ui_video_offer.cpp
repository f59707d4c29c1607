// The offer's draining fill, the skip button part way, and its close when the time is up.
#include <battle/screens/tavik_ui_video_offer.h>
#include <framework/services/sound_manager.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/ui/graphic.h>

namespace battle {

// Counts a video offer down frame by frame and tells the scene's listeners how it ended. Enabling
// the panel refills it and hides the skip button, and update drains the fill until the time is up.
// Click, Close and the timeout each stop the count before raising their event, Click with
// onVideoStarted and the other two with onClosed.
void TavikUIVideoOffer::describe(tp::TypeDecl<TavikUIVideoOffer>& d) {
    d.field("fillImage", &TavikUIVideoOffer::fillImage)
        .field("skipButton", &TavikUIVideoOffer::skipButton)
        .field("onVideoStarted", &TavikUIVideoOffer::onVideoStarted)
        .field("onVideoFinished", &TavikUIVideoOffer::onVideoFinished)
        .field("onVideoNotFinished", &TavikUIVideoOffer::onVideoNotFinished)
        .field("onClosed", &TavikUIVideoOffer::onClosed)
        .method("Click", &TavikUIVideoOffer::Click)
        .method("Close", &TavikUIVideoOffer::Close)
        .validate([](const TavikUIVideoOffer& offer) {
            // Pairs hold pointers, so the listener lists are not copied. The first problem found
            // is returned, and an empty string means none.
            for (const auto& [listeners, name] :
                 {std::pair{&offer.onVideoStarted, "onVideoStarted"},
                  std::pair{&offer.onVideoFinished, "onVideoFinished"},
                  std::pair{&offer.onVideoNotFinished, "onVideoNotFinished"},
                  std::pair{&offer.onClosed, "onClosed"}})
                if (std::string problem = tp::checkListeners(*listeners, name); !problem.empty())
                    return problem;
            return std::string();
        });
    d.state("remainingFill", &TavikUIVideoOffer::remainingFill_)
        .state("isCounting", &TavikUIVideoOffer::isCounting_);
}

void TavikUIVideoOffer::onEnable() {
    isCounting_ = true;
    remainingFill_ = 1;
    if (tp::GameObject* skip = skipButton.get())
        skip->setActive(false);
}

void TavikUIVideoOffer::update() {
    if (!isCounting_)
        return;
    if (remainingFill_ > 0) {
        // At 0.125 per second the fill goes from 1 to 0 in 8 s and drops below 0.6 after about 3.2
        // s, when the skip button appears.
        remainingFill_ -= engine().time().deltaTime * kDrainPerSecond;
        if (remainingFill_ < kSkipBelow)
            if (tp::GameObject* skip = skipButton.get())
                skip->setActive(true);
        if (tp::Image* fill = fillImage.get())
            fill->setFillAmount(remainingFill_);
        // The frame that uses up the fill still draws it; the panel closes on the next update.
        return;
    }
    // Cleared before the listeners run, so one that enables the panel again keeps its fresh count.
    isCounting_ = false;
    tp::invokeAll(onClosed);
}

void TavikUIVideoOffer::Click() {
    isCounting_ = false;
    tp::invokeAll(onVideoStarted);
    if (framework::SoundManager* sound = framework::SoundManager::Instance.get())
        sound->PlaySound(sound->button, 0, 0, 1, 1);
}

void TavikUIVideoOffer::Close() {
    isCounting_ = false;
    tp::invokeAll(onClosed);
}

} // namespace battle
