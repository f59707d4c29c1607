// Running timed sequences: the chain of nested coroutines, its waits and its end with its owner.
#include <platform/core/game_object.h>
#include <platform/core/log.h>
#include <platform/core/sequence.h>

#include <algorithm>

namespace tp {
namespace detail {

// Runs started sequences as chains of nested coroutines. Each start makes a SequenceChain that
// owns the outermost coroutine and points at the innermost one, the leaf. A co_await records in
// the chain what it waits for; the scheduler's step methods check that against the FrameClock and
// hand due chains to resume(), which runs the leaf to its next wait. A chain that ends or fails
// goes through finish(), which logs the error, destroys the coroutines and resumes the sequences
// waiting for it. Ended chains stay listed until compact() or clear() removes them.
enum class WaitKind { None, Seconds, Frame, EndOfFrame, FixedStep, Until, Other };

// Shared by all coroutines of one started sequence through promise.chain. Resetting root destroys
// the nested ones too, as co_await slide() keeps its Sequence in the awaiting coroutine's frame.
struct SequenceChain {
    Handle<Component> owner;
    // Only compared with an address in stopAllOf(), never dereferenced.
    const Component* ownerKey = nullptr;
    const FrameClock* clock = nullptr;
    Sequence root;
    std::coroutine_handle<SequencePromise> leaf;
    WaitKind wait = WaitKind::None;
    double until = 0;
    // The frame or the fixed step in which the wait began, depending on wait.
    uint64_t mark = 0;
    std::function<bool()> condition;
    std::weak_ptr<SequenceChain> other;
    uint64_t startedFrame = 0;
    bool done = false;
    bool running = false;
    bool stopRequested = false;
    std::exception_ptr error;
};

Sequence SequencePromise::get_return_object() noexcept {
    return Sequence(std::coroutine_handle<SequencePromise>::from_promise(*this));
}

// A nested sequence that ends makes its parent the leaf again and continues it at once. After an
// error the parent is not resumed: the whole chain is marked done, and control goes back to
// resume().
std::coroutine_handle<>
SequencePromise::FinalAwaiter::await_suspend(std::coroutine_handle<SequencePromise> self) noexcept {
    auto& promise = self.promise();
    SequenceChain* owning = promise.chain;
    if (promise.parent && owning && !owning->error) {
        owning->leaf = promise.parent;
        return promise.parent;
    }
    if (owning)
        owning->done = true;
    return std::noop_coroutine();
}

// Keeps the exception for finish() to log; it is not rethrown into an awaiting parent.
void SequencePromise::unhandled_exception() noexcept {
    if (chain)
        chain->error = std::current_exception();
}

namespace {
std::suspend_always waitFor(SequenceChain* chain, WaitKind kind) noexcept {
    chain->wait = kind;
    return {};
}
} // namespace

// At time 2.0 a wait of 0.5 sets until to 2.5. A wait of 0 still suspends, until a later check in
// stepFrame().
std::suspend_always SequencePromise::await_transform(WaitSeconds wait) noexcept {
    chain->until = chain->clock->time + wait.seconds;
    return waitFor(chain, WaitKind::Seconds);
}

std::suspend_always SequencePromise::await_transform(NextFrame) noexcept {
    chain->mark = chain->clock->frame;
    return waitFor(chain, WaitKind::Frame);
}

std::suspend_always SequencePromise::await_transform(EndOfFrame) noexcept {
    return waitFor(chain, WaitKind::EndOfFrame);
}

std::suspend_always SequencePromise::await_transform(NextFixedStep) noexcept {
    chain->mark = chain->clock->fixedStep;
    return waitFor(chain, WaitKind::FixedStep);
}

SequencePromise::UntilAwaiter SequencePromise::await_transform(WaitUntil wait) noexcept {
    return {chain, std::move(wait.condition)};
}

// An empty condition counts as met, and one that already holds lets the coroutine go on without
// suspending.
bool SequencePromise::UntilAwaiter::await_ready() {
    return !condition || condition();
}

// From here on stepFrame() calls the condition, so it moves from the awaiter to the chain.
void SequencePromise::UntilAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    chain->condition = std::move(condition);
    chain->wait = WaitKind::Until;
}

} // namespace detail

using detail::SequenceChain;
using detail::WaitKind;

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_)
            handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_)
        handle_.destroy();
}

// The child has not run yet, as it suspends at its start. It needs the chain before its body runs,
// because its own waits write there.
std::coroutine_handle<> Sequence::NestedAwaiter::await_suspend(CoroutineHandle parent) noexcept {
    SequenceChain* chain = parent.promise().chain;
    child.promise().chain = chain;
    child.promise().parent = parent;
    chain->leaf = child;
    return child;
}

bool SequenceHandle::running() const {
    auto chain = chain_.lock();
    return chain && !chain->done;
}

// An empty handle, or one whose chain is gone, counts as ended, so awaiting it does not suspend.
bool SequenceHandle::Awaiter::await_ready() const noexcept {
    auto chain = other.lock();
    return !chain || chain->done;
}

void SequenceHandle::Awaiter::await_suspend(
    std::coroutine_handle<detail::SequencePromise> waiting) noexcept {
    SequenceChain* chain = waiting.promise().chain;
    chain->other = other;
    chain->wait = WaitKind::Other;
}

SequenceScheduler::~SequenceScheduler() {
    clear();
}

// Runs the sequence up to its first wait, so the returned handle may already refer to an ended
// one. An empty or finished sequence gives an empty handle.
SequenceHandle SequenceScheduler::start(Component& owner, Sequence sequence) {
    if (!sequence.valid() || sequence.handle_.done())
        return {};
    auto chain = std::make_shared<SequenceChain>();
    chain->owner = &owner;
    chain->ownerKey = &owner;
    chain->clock = &clock_;
    chain->startedFrame = clock_.frame;
    // Taken before the move into root, which leaves sequence.handle_ empty.
    chain->leaf = sequence.handle_;
    sequence.handle_.promise().chain = chain.get();
    chain->root = std::move(sequence);
    chains_.push_back(chain);
    resume(*chain);
    return SequenceHandle(chain);
}

// A coroutine must be suspended to be destroyed, so a running chain is only flagged and resume()
// ends it at its next suspension. Sequences waiting for a chain stopped while suspended are not
// resumed here; stepFrame() finds them.
void SequenceScheduler::stop(const SequenceHandle& handle) {
    if (auto chain = handle.chain_.lock()) {
        if (chain->running) {
            chain->stopRequested = true;
        } else if (!chain->done) {
            chain->done = true;
            chain->root = Sequence{};
        }
    }
}

void SequenceScheduler::stopAllOf(const Component& owner) {
    for (auto& chain : chains_)
        if (chain->ownerKey == &owner)
            stop(SequenceHandle(chain));
}

bool SequenceScheduler::shouldEnd(const SequenceChain& chain) const {
    const Component* owner = chain.owner.get();
    return chain.stopRequested || !owner || !owner->gameObject().activeInHierarchy();
}

void SequenceScheduler::resume(SequenceChain& chain) {
    chain.running = true;
    // Cleared first, as the coroutine records its next wait while it runs.
    chain.wait = WaitKind::None;
    chain.condition = nullptr;
    chain.leaf.resume();
    chain.running = false;
    if (chain.done || chain.error || chain.stopRequested)
        finish(chain);
}

void SequenceScheduler::finish(SequenceChain& chain) {
    // Set before the waiters run, so they already see this sequence as ended.
    chain.done = true;
    if (chain.error) {
        try {
            std::rethrow_exception(chain.error);
        } catch (const std::exception& e) {
            logError("a sequence of " + describeOwner(chain.owner.get()) +
                     " ended by an error: " + e.what());
        } catch (...) {
            logError("a sequence of " + describeOwner(chain.owner.get()) + " ended by an error");
        }
        chain.error = nullptr;
    }
    chain.root = Sequence{};
    // Waiters resume in the same step in which the awaited sequence ends.
    std::vector<std::shared_ptr<SequenceChain>> waiters;
    for (auto& other : chains_)
        if (!other->done && other->wait == WaitKind::Other && other->other.lock().get() == &chain)
            waiters.push_back(other);
    // Collected beforehand because a resumed waiter may start sequences, which grows chains_. It
    // may also stop a later waiter, hence the second look at done and wait.
    for (auto& waiter : waiters) {
        if (shouldEnd(*waiter)) {
            stop(SequenceHandle(waiter));
        } else if (!waiter->done && waiter->wait == WaitKind::Other) {
            resume(*waiter);
        }
    }
}

void SequenceScheduler::stepFrame() {
    // Sequences started during this loop are left out. Indexing and the copied pointer stay valid
    // when a start reallocates chains_.
    const size_t count = chains_.size();
    for (size_t i = 0; i < count; ++i) {
        auto chain = chains_[i];
        if (chain->done)
            continue;
        if (shouldEnd(*chain)) {
            stop(SequenceHandle(chain));
            continue;
        }
        // start() has already run it in this frame: one started in frame 10 is first checked here
        // in frame 11.
        if (chain->startedFrame == clock_.frame)
            continue;
        bool ready = false;
        switch (chain->wait) {
        case WaitKind::Seconds:
            // The small margin keeps rounding in the summed time from delaying the wait by a
            // frame.
            ready = clock_.time + 1e-9 >= chain->until;
            break;
        case WaitKind::Frame:
            ready = clock_.frame > chain->mark;
            break;
        case WaitKind::Until:
            ready = chain->condition && chain->condition();
            break;
        case WaitKind::Other: {
            // Reached when the awaited sequence was stopped rather than finished, since finish()
            // resumes its waiters itself.
            auto other = chain->other.lock();
            ready = !other || other->done;
            break;
        }
        case WaitKind::None:
        case WaitKind::EndOfFrame:
        case WaitKind::FixedStep:
            break;
        }
        // The condition called above may have stopped this very chain, which destroys its
        // coroutine.
        if (ready && !chain->done)
            resume(*chain);
    }
    compact();
}

// A wait begun in fixed step 7 is due from step 8. Collecting the due chains first means one that
// waits for a fixed step again is not run twice in a call.
void SequenceScheduler::stepFixed() {
    std::vector<std::shared_ptr<SequenceChain>> due;
    for (auto& chain : chains_)
        if (!chain->done && chain->wait == WaitKind::FixedStep && chain->mark < clock_.fixedStep)
            due.push_back(chain);
    for (auto& chain : due) {
        if (shouldEnd(*chain))
            stop(SequenceHandle(chain));
        else if (!chain->done && chain->wait == WaitKind::FixedStep)
            resume(*chain);
    }
}

// There is no mark to compare: a sequence that waits for the end of the frame in which it started
// can go on in that same frame. One that waits again while being resumed is left for the next
// call.
void SequenceScheduler::stepEndOfFrame() {
    std::vector<std::shared_ptr<SequenceChain>> due;
    for (auto& chain : chains_)
        if (!chain->done && chain->wait == WaitKind::EndOfFrame)
            due.push_back(chain);
    for (auto& chain : due) {
        if (shouldEnd(*chain))
            stop(SequenceHandle(chain));
        else if (!chain->done && chain->wait == WaitKind::EndOfFrame)
            resume(*chain);
    }
}

void SequenceScheduler::dropDeadOwners() {
    for (auto& chain : chains_)
        if (!chain->done && !chain->owner)
            stop(SequenceHandle(chain));
    compact();
}

void SequenceScheduler::clear() {
    for (auto& chain : chains_) {
        chain->done = true;
        chain->root = Sequence{};
    }
    chains_.clear();
}

// Counts rather than taking the size, as ended chains remain in the list for a while.
size_t SequenceScheduler::runningCount() const {
    return static_cast<size_t>(
        std::count_if(chains_.begin(), chains_.end(), [](const auto& c) { return !c->done; }));
}

// A chain still inside resume() is kept even when done, because resume() reads it after the
// coroutine returns.
void SequenceScheduler::compact() {
    std::erase_if(chains_, [](const auto& chain) { return chain->done && !chain->running; });
}

} // namespace tp
