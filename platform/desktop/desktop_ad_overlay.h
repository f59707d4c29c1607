// The desktop's stand-in for a rewarded video: an overlay that counts down and can be closed.
#pragma once

#include <platform/core/component.h>
#include <platform/core/handle.h>
#include <platform/core/type_decl.h>
#include <platform/services/ad_network.h>

#include <functional>

namespace tp {

class Text;

// Counts the overlay's "video" down on unscaled time (games often stop time during an ad) and
// reports once: watched to the end, or closed early (the close button, or the overlay gone).
class AdVideoCountdown final : public Component {
public:
    float remaining = 5; // seconds
    Handle<Text> countdownText;
    std::function<void(bool rewarded)> finished;

    static void describe(TypeDecl<AdVideoCountdown>& d) {
        d.field("remaining", &AdVideoCountdown::remaining);
    }

    void closeEarly() { finish(false); }
    bool done() const { return done_; }

    void update() override;
    void onDestroy() override { finish(false); }

private:
    void finish(bool rewarded);
    void showRemaining();

    bool done_ = false;
};

// The ad network on the desktop: a rewarded "video" is a full-screen overlay built from canvas
// objects on the running engine, kept across scene loads, over every other canvas and taking
// every press. It counts down kVideoSeconds and reports rewarded then closed; the close
// button, there from the start, ends it early with closed only.
//   /AdOverlay            Canvas (sorting order kSortingOrder)
//     Screen              Image, dark, full screen
//     Video               Text "Video"
//     Countdown           Text, whole seconds left
//     Close               Image + Button
//       Label             Text "×"
class DesktopAdOverlay final : public AdNetwork {
public:
    static constexpr float kVideoSeconds = 5;
    static constexpr int32_t kSortingOrder = 32000;
    static constexpr const char* kRootName = "AdOverlay";

    DesktopAdOverlay() = default;
    ~DesktopAdOverlay() override;

    void initialise(const std::string& appKey, const AdMetadata& metadata) override;
    bool isRewardedVideoAvailable(std::string_view placement) const override;
    // Fails when not initialised, with no running engine, or while a video shows.
    void showRewardedVideo(std::string_view placement) override;
    void resetRun() override;

    bool showing() const { return static_cast<bool>(countdown_) && !countdown_->done(); }
    // The overlay's root object while it shows.
    GameObject* overlay() const;

private:
    void build(Engine& engine);
    void finished(bool rewarded);
    void showFailed(std::string_view placement, std::string error);

    bool initialised_ = false;
    std::string placement_;
    Handle<AdVideoCountdown> countdown_;
};

// Registers the desktop's component types; safe to call twice.
void registerDesktop();

} // namespace tp
