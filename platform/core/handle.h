// Weak handles to engine objects and components, and the liveness they share with their target.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>

namespace tp {

// Shared by an object or component and every handle to it, so a handle can outlive the target.
struct Liveness {
    bool alive = true;
};

// A weak reference to an engine object or component. Tests false once the target is destroyed,
// which is at the moment of the destroy call, not when memory is freed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) { reset(target); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
        : target_(other.target_), life_(other.life_) {}

    T* get() const { return life_ && life_->alive ? target_ : nullptr; }
    T* operator->() const { return get(); }
    // A destroyed target is a fault of the caller, reported rather than read through.
    T& operator*() const {
        if (T* target = get())
            return *target;
        throw std::logic_error("dereferenced a handle whose target is destroyed or was never set");
    }
    explicit operator bool() const { return get() != nullptr; }

    void reset(T* target = nullptr) {
        target_ = target;
        life_ = target ? target->liveness() : nullptr;
    }

    // Identity, not liveness: two handles to one destroyed target still compare equal.
    friend bool operator==(const Handle& a, const Handle& b) { return a.target_ == b.target_; }
    bool refersTo(const T* target) const { return target_ == target; }

private:
    template <class U>
    friend class Handle;
    T* target_ = nullptr;
    std::shared_ptr<const Liveness> life_;
};

// Base of everything a handle can point to.
class Live {
public:
    Live() : life_(std::make_shared<Liveness>()) {}
    Live(const Live&) = delete;
    Live& operator=(const Live&) = delete;
    virtual ~Live() { life_->alive = false; }

    // Read from the object itself: the shared flag is a block of its own, a miss in a loop.
    bool isAlive() const { return alive_; }
    std::shared_ptr<const Liveness> liveness() const { return life_; }
    // Counts every object and component marked dead in the process, so a list that skips the
    // dead may be checked again only after the next.
    static uint64_t deaths() { return deaths_; }

protected:
    void markDead() {
        if (alive_)
            ++deaths_;
        life_->alive = false;
        alive_ = false;
    }

private:
    std::shared_ptr<Liveness> life_;
    bool alive_ = true;
    static inline uint64_t deaths_ = 0;
};

} // namespace tp
