// The outside ad-mediation service as the games use it: rewarded videos and their events.
#pragma once

#include <platform/core/event.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tp {

enum class AdEventKind : int32_t {
    InitSuccess,
    Opened,
    Closed,
    Available, // AdEvent::available says which way
    ShowFailed,
    Rewarded,
    Clicked,
};

struct AdEvent {
    AdEventKind kind = AdEventKind::InitSuccess;
    std::string placement; // of the show; empty for init and availability
    bool available = false;
    std::string error; // why a show failed
};

std::string_view adEventName(AdEventKind kind);

// Consent and audience flags handed to the service at start ("do_not_sell": false...).
using AdMetadata = std::map<std::string, bool>;

// The outside ad-mediation service, as the games use it. Events come on the main thread,
// between frames (MainThreadQueue), never inside the call that caused them. Every show ends
// with Closed or ShowFailed; Rewarded, when it comes, comes before Closed.
class AdNetwork {
public:
    AdNetwork();
    virtual ~AdNetwork() = default;
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    // The key is a secret of the account: implementations never log it.
    virtual void initialise(const std::string& appKey, const AdMetadata& metadata) = 0;
    virtual bool isRewardedVideoAvailable(std::string_view placement) const = 0;
    virtual void showRewardedVideo(std::string_view placement) = 0;

    // A new run of the application: not initialised, no listeners, nothing queued for them.
    virtual void resetRun();

    Event<const AdEvent&> events;

protected:
    // Queued for the main thread; dropped if this network is gone or reset by then.
    void post(AdEvent event);
    void post(AdEventKind kind, std::string_view placement = {});

private:
    std::shared_ptr<int32_t> runToken_;
};

// The process's ad network; HeadlessAdNetwork unless a front end set another.
AdNetwork& adNetwork();
// nullptr goes back to the headless stand-in.
void setAdNetwork(std::unique_ptr<AdNetwork> network);

} // namespace tp
