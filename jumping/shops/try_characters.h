// The day's try characters, for the service object.
#pragma once

// Today's try characters: drawn from the still locked characters on a fresh day, reloaded from
// the store on a later start of the same day. The service object asks for this at the hub's
// start; `tryCharCandidates` is the pool, rebuilt at every call.

#include <cstdint>
#include <vector>

namespace jumping {

class gameController;

void loadAndRandomTryChars(gameController& hub, std::vector<int32_t>& tryCharCandidates);

} // namespace jumping
