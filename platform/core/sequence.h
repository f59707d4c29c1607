// Timed sequences: C++20 coroutines owned by a component.
//
//   tp::Sequence Door::open() {
//       co_await tp::WaitSeconds{0.5};   // scaled game time
//       co_await tp::NextFrame{};
//       co_await slide();                // a nested sequence; resumes in the step it ends
//   }
//   startSequence(open());               // runs up to the first wait before returning
//
// Deactivating or destroying the owner ends its sequences for good.
#pragma once

#include <platform/core/handle.h>

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tp {

class Component;

struct WaitSeconds {
    double seconds = 0;
};
struct NextFrame {};
struct EndOfFrame {};
struct NextFixedStep {};
// Checked once a frame, in the sequences phase, and at the wait itself.
struct WaitUntil {
    std::function<bool()> condition;
};

class Sequence;

namespace detail {

struct SequenceChain;

struct SequencePromise {
    SequenceChain* chain = nullptr;
    std::coroutine_handle<SequencePromise> parent;

    Sequence get_return_object() noexcept;
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<SequencePromise> self) noexcept;
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    std::suspend_always await_transform(WaitSeconds wait) noexcept;
    std::suspend_always await_transform(NextFrame) noexcept;
    std::suspend_always await_transform(EndOfFrame) noexcept;
    std::suspend_always await_transform(NextFixedStep) noexcept;
    struct UntilAwaiter {
        SequenceChain* chain;
        std::function<bool()> condition;
        bool await_ready();
        void await_suspend(std::coroutine_handle<>) noexcept;
        void await_resume() noexcept {}
    };
    UntilAwaiter await_transform(WaitUntil wait) noexcept;
    template <class Awaitable>
    decltype(auto) await_transform(Awaitable&& awaitable) noexcept {
        return std::forward<Awaitable>(awaitable);
    }
};

} // namespace detail

class [[nodiscard]] Sequence {
public:
    using promise_type = detail::SequencePromise;
    using CoroutineHandle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(CoroutineHandle handle) : handle_(handle) {}
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    ~Sequence();

    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a sequence runs it as part of the awaiting one, from its first step on.
    struct NestedAwaiter {
        CoroutineHandle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(CoroutineHandle parent) noexcept;
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() && noexcept { return {handle_}; }

private:
    friend class SequenceScheduler;
    CoroutineHandle handle_;
};

// Refers to a started sequence; awaiting it waits until that sequence ends.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<detail::SequenceChain> chain)
        : chain_(std::move(chain)) {}
    bool running() const;

    struct Awaiter {
        std::weak_ptr<detail::SequenceChain> other;
        detail::SequenceChain* self = nullptr;
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<detail::SequencePromise> waiting) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const noexcept { return {chain_}; }

private:
    friend class SequenceScheduler;
    std::weak_ptr<detail::SequenceChain> chain_;
};

struct FrameClock {
    double time = 0;    // scaled game time at the start of the frame
    uint64_t frame = 0; // frames begun
    uint64_t fixedStep = 0;
};

// Runs every started sequence of one engine, in start order.
class SequenceScheduler {
public:
    explicit SequenceScheduler(const FrameClock& clock) : clock_(clock) {}
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    SequenceHandle start(Component& owner, Sequence sequence);
    void stop(const SequenceHandle& handle);
    void stopAllOf(const Component& owner);

    void stepFrame();
    void stepFixed();
    void stepEndOfFrame();
    // Ends the sequences of dead owners before their memory goes.
    void dropDeadOwners();
    void clear();
    size_t runningCount() const;

private:
    void resume(detail::SequenceChain& chain);
    void finish(detail::SequenceChain& chain);
    bool shouldEnd(const detail::SequenceChain& chain) const;
    void compact();

    const FrameClock& clock_;
    std::vector<std::shared_ptr<detail::SequenceChain>> chains_;
};

} // namespace tp
