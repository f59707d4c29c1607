#pragma once

// What the jumping hub asks of the kept service object (the ad bridge that also owns the life
// and free-gem countdowns and today's try characters). Until that object exists the hub finds
// none and skips these steps; the service object implements this interface when it is built.

#include <platform/core/component.h>
#include <platform/core/handle.h>

#include <cstdint>
#include <functional>

namespace jumping {

class gameController;

inline constexpr int32_t kNoTryBearIndex = 100000;

class HubServices {
public:
    virtual ~HubServices() = default;

    // The hub of the scene just loaded; the service object keeps it as its back reference.
    virtual void setGameController(gameController& hub) = 0;
    // Restarts the heart and free-gem countdowns from the stored stamp.
    virtual void restartHubTimers() = 0;
    // Draws or reloads today's try characters.
    virtual void loadAndRandomTryChars() = 0;

    // Today's try characters, as the character choice reads and clears them.
    virtual bool isRandomCharsPlaying() const = 0;
    virtual void setRandomCharsPlaying(bool playing) = 0;
    virtual bool isTryBearClick() const = 0;
    virtual int32_t beforeTryPlayBearIndex() const = 0;
    virtual void setBeforeTryPlayBearIndex(int32_t index) = 0;
    virtual int32_t currChoosenTryBearIndex() const = 0;
    virtual void setCurrChoosenTryBearIndex(int32_t index) = 0;
};

// The service object's first live instance of the run, or an empty handle. The service
// object registers a lookup when it is built; the component behind the handle must also
// derive from HubServices.
using KeptServiceLookup = std::function<tp::Handle<tp::Component>()>;
void setKeptServiceLookup(KeptServiceLookup lookup);
tp::Handle<tp::Component> keptServiceObject();

} // namespace jumping
