// The ad network's event names, its events posted to the main thread, and the process's slot.
#include <platform/core/process_statics.h>
#include <platform/services/ad_network.h>
#include <platform/services/headless_ad_network.h>
#include <platform/services/main_thread_queue.h>

namespace tp {

// Events reach listeners in two steps: post queues a closure on the MainThreadQueue, and the
// closure raises the event later if its run is still current. The network owns the run token and
// closures hold it weakly, so replacing or destroying the token cancels them. One slot keeps the
// process's network, made on first use.
std::string_view adEventName(AdEventKind kind) {
    switch (kind) {
    case AdEventKind::InitSuccess:
        return "init success";
    case AdEventKind::Opened:
        return "opened";
    case AdEventKind::Closed:
        return "closed";
    case AdEventKind::Available:
        return "available";
    case AdEventKind::ShowFailed:
        return "show failed";
    case AdEventKind::Rewarded:
        return "rewarded";
    case AdEventKind::Clicked:
        return "clicked";
    }
    return "?";
}

AdNetwork::AdNetwork() : runToken_(std::make_shared<int32_t>(0)) {}

void AdNetwork::resetRun() {
    events.clear();
    runToken_ = std::make_shared<int32_t>(0);
}

void AdNetwork::post(AdEvent event) {
    MainThreadQueue::instance().post(
        [this, token = std::weak_ptr<int32_t>(runToken_), event = std::move(event)] {
            // Tested before `events` is touched, because `this` may already be destroyed when the
            // closure runs.
            if (!token.expired())
                events.raise(event);
        });
}

void AdNetwork::post(AdEventKind kind, std::string_view placement) {
    AdEvent event;
    event.kind = kind;
    event.placement = std::string(placement);
    post(std::move(event));
}

namespace {

std::unique_ptr<AdNetwork>& slot() {
    static std::unique_ptr<AdNetwork> network;
    // A static initialiser runs once, so the hook is registered once however often slot is called.
    // It looks at `network` at reset time and so resets whichever one is set then.
    static const bool resetsWithRuns = [] {
        ProcessStatics::onReset([] {
            if (network)
                network->resetRun();
        });
        return true;
    }();
    (void)resetsWithRuns;
    return network;
}

} // namespace

AdNetwork& adNetwork() {
    auto& network = slot();
    if (!network)
        network = std::make_unique<HeadlessAdNetwork>();
    return *network;
}

void setAdNetwork(std::unique_ptr<AdNetwork> network) {
    slot() = std::move(network);
}

} // namespace tp
