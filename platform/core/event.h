// A multicast event whose subscribers may be tied to the life of a component.
#pragma once

#include <platform/core/handle.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tp {

// Keeps shared subscriber entries and calls their handlers on each raise. Unsubscribing marks an
// entry inactive before prune drops it, and a raise walks a copy of the list that shares the same
// entries, so the mark also reaches a raise under way.
class Component;

// A multicast event. A subscriber may name an owning component: once that component is
// destroyed it is never called again. Unsubscribing during a raise is safe.
template <class... Args>
class Event {
public:
    using Id = uint64_t;

    Id subscribe(std::function<void(Args...)> handler) { return add(nullptr, std::move(handler)); }
    Id subscribe(Component& owner, std::function<void(Args...)> handler) {
        return add(&owner, std::move(handler));
    }
    void unsubscribe(Id id) {
        for (auto& entry : entries_)
            if (entry->id == id)
                entry->active = false;
        prune();
    }
    void unsubscribeAll(const Component& owner) {
        for (auto& entry : entries_)
            if (entry->ownerKey == &owner)
                entry->active = false;
        prune();
    }
    void clear() {
        // Marked first because a raise under way holds these entries in its own copy and would
        // still call them after entries_ is emptied.
        for (auto& entry : entries_)
            entry->active = false;
        entries_.clear();
    }
    bool hasSubscribers() const {
        for (const auto& entry : entries_)
            if (entry->callable())
                return true;
        return false;
    }
    void raise(Args... args) {
        // The copy lets handlers subscribe or unsubscribe without disturbing the loop; a handler
        // added meanwhile waits for the next raise.
        auto snapshot = entries_;
        for (auto& entry : snapshot)
            if (entry->callable())
                entry->handler(args...);
        prune();
    }

private:
    struct Entry {
        Id id = 0;
        bool active = true;
        // Tells an entry that never had an owner from one whose owner is gone, as the handle is
        // empty in both cases.
        bool owned = false;
        const Component* ownerKey = nullptr;
        Handle<Component> owner;
        std::function<void(Args...)> handler;
        bool callable() const { return active && (!owned || owner); }
    };

    Id add(Component* owner, std::function<void(Args...)> handler) {
        auto entry = std::make_shared<Entry>();
        // The first id is 1, so 0 never matches an entry in unsubscribe.
        entry->id = ++lastId_;
        entry->owned = owner != nullptr;
        entry->ownerKey = owner;
        entry->owner = owner;
        entry->handler = std::move(handler);
        entries_.push_back(std::move(entry));
        return lastId_;
    }
    void prune() {
        std::erase_if(entries_, [](const auto& entry) { return !entry->callable(); });
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    Id lastId_ = 0;
};

} // namespace tp
