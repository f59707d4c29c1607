// The main thread's queue of posted work, run in the input phase.
#include <platform/core/engine.h>
#include <platform/core/process_statics.h>
#include <platform/services/main_thread_queue.h>

namespace tp {

namespace {

// Carries work from other threads to the main thread: tasks gather in a list under a mutex, and an
// engine system drains that list in the input phase. Tasks run in the order posted.
class MainThreadQueueSystem final : public EngineSystem {
public:
    void input() override { MainThreadQueue::instance().runPending(); }
};

} // namespace

MainThreadQueue& MainThreadQueue::instance() {
    // The initialiser runs once, so the reset hook is registered once, together with the queue.
    static MainThreadQueue* queue = [] {
        static MainThreadQueue made;
        ProcessStatics::onReset([] { made.clear(); });
        return &made;
    }();
    return *queue;
}

void MainThreadQueue::post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

void MainThreadQueue::runPending() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mutex_);
        // Swapped out under the lock but run without it: a task that posts would otherwise
        // deadlock on the mutex.
        due.swap(tasks_);
    }
    for (auto& task : due)
        task();
}

void MainThreadQueue::clear() {
    std::lock_guard lock(mutex_);
    tasks_.clear();
}

size_t MainThreadQueue::pendingCount() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

void installMainThreadQueue(Engine& engine) {
    if (!engine.system<MainThreadQueueSystem>())
        engine.addSystem<MainThreadQueueSystem>();
}

} // namespace tp
