// The headless ad network: a video's show played out from the queued outcome.
#include <platform/services/ad_outcomes.h>
#include <platform/services/headless_ad_network.h>

namespace tp {

void HeadlessAdNetwork::initialise(const std::string& /*appKey*/, const AdMetadata& metadata) {
    initialised_ = true;
    metadata_ = metadata;
    post(AdEventKind::InitSuccess);
    AdEvent availability;
    availability.kind = AdEventKind::Available;
    availability.available = isRewardedVideoAvailable({});
    post(std::move(availability));
}

// A queued "failed" is the outcome of the next show, not a lasting lack of videos: were it
// reported here, callers that ask first would never show, and it would fail every later request.
bool HeadlessAdNetwork::isRewardedVideoAvailable(std::string_view /*placement*/) const {
    return initialised_;
}

void HeadlessAdNetwork::showRewardedVideo(std::string_view placement) {
    if (!initialised_) {
        showFailed(placement, "the ad network is not initialised");
        return;
    }
    const auto outcome = ScriptedAdOutcomes::instance().next();
    if (!outcome || *outcome == AdOutcome::Failed) {
        showFailed(placement, outcome ? "the service failed to show the video"
                                      : "no video to show (no outcome queued)");
        return;
    }
    post(AdEventKind::Opened, placement);
    if (*outcome == AdOutcome::Rewarded)
        post(AdEventKind::Rewarded, placement);
    post(AdEventKind::Closed, placement);
}

void HeadlessAdNetwork::resetRun() {
    AdNetwork::resetRun();
    initialised_ = false;
    metadata_.clear();
}

void HeadlessAdNetwork::showFailed(std::string_view placement, std::string error) {
    AdEvent event;
    event.kind = AdEventKind::ShowFailed;
    event.placement = std::string(placement);
    event.error = std::move(error);
    post(std::move(event));
}

} // namespace tp
