// Work that outside services post from their threads, run on the main thread between frames.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace tp {

class Engine;

// Work handed to the main thread, run between frames. Outside services (an ad SDK's thread)
// post here so game code only ever hears from them on the main thread. A new run of the
// application drops what the last run left queued.
class MainThreadQueue {
public:
    static MainThreadQueue& instance();

    // Any thread.
    void post(std::function<void()> task);
    // Main thread: runs what was posted so far, in order; a task posted meanwhile waits for the
    // next call.
    void runPending();
    void clear();
    size_t pendingCount() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

// Adds the system that runs the queue at the start of each frame, before input is routed.
void installMainThreadQueue(Engine& engine);

} // namespace tp
