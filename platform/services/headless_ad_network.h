// The ad network stand-in of headless runs and tests, playing the outcomes a scenario queued.
#pragma once

#include <platform/services/ad_network.h>

namespace tp {

// Plays the outcomes a scenario queued (ScriptedAdOutcomes), one per show:
//   rewarded: opened, rewarded, closed     closed: opened, closed
//   failed, or nothing queued: show failed
// A video is available once initialised unless the next outcome is "failed". A show before
// initialise fails without taking an outcome.
class HeadlessAdNetwork final : public AdNetwork {
public:
    void initialise(const std::string& appKey, const AdMetadata& metadata) override;
    bool isRewardedVideoAvailable(std::string_view placement) const override;
    void showRewardedVideo(std::string_view placement) override;
    void resetRun() override;

    bool initialised() const { return initialised_; }
    const AdMetadata& metadata() const { return metadata_; }

private:
    void showFailed(std::string_view placement, std::string error);

    bool initialised_ = false;
    AdMetadata metadata_;
};

} // namespace tp
