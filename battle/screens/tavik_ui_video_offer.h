// The countdown panel that offers a video.
#pragma once

// A countdown panel offering a video: its fill runs down over eight seconds, the skip button
// appears part way, and the panel closes itself when the time is up. What its events do is
// scene wiring.

#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>
#include <platform/ui/listener.h>

#include <vector>

namespace tp {
class GameObject;
class Image;
} // namespace tp

namespace battle {

class TavikUIVideoOffer final : public tp::Component {
public:
    static constexpr float kDrainPerSecond = 0.125f;
    static constexpr float kSkipBelow = 0.6f;

    tp::Handle<tp::Image> fillImage;
    tp::Handle<tp::GameObject> skipButton;
    std::vector<tp::ContentListener> onVideoStarted;
    std::vector<tp::ContentListener> onVideoFinished;    // raised by nothing
    std::vector<tp::ContentListener> onVideoNotFinished; // raised by nothing
    std::vector<tp::ContentListener> onClosed;

    static void describe(tp::TypeDecl<TavikUIVideoOffer>& d);

    void Click();
    void Close();

    float remainingFill() const { return remainingFill_; }
    bool isCounting() const { return isCounting_; }

    void onEnable() override;
    void update() override;

private:
    float remainingFill_ = 1;
    bool isCounting_ = true;
};

} // namespace battle
