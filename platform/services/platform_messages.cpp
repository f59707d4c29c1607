// The plug-in message table.
#include <platform/core/log.h>
#include <platform/core/process_statics.h>
#include <platform/services/main_thread_queue.h>
#include <platform/services/platform_messages.h>

#include <algorithm>

namespace tp {

// Routes plug-in messages to registered handlers. A post only queues the message; the main thread
// queue later calls deliver, which matches object and method names against the table. The table
// itself has no lock, so registering, removing and delivering belong to the main thread.
PlatformMessages& PlatformMessages::instance() {
    static PlatformMessages* messages = [] {
        static PlatformMessages made;
        ProcessStatics::onReset([] { made.clear(); });
        return &made;
    }();
    return *messages;
}

PlatformMessages::Id PlatformMessages::add(std::string objectName, std::string method,
                                           Handler handler) {
    // Ids start at 1 and clear() does not restart them, so an id kept from an earlier run cannot
    // remove a newer receiver.
    entries_.push_back({++lastId_, std::move(objectName), std::move(method), std::move(handler)});
    return lastId_;
}

void PlatformMessages::remove(Id id) {
    std::erase_if(entries_, [id](const Entry& entry) { return entry.id == id; });
}

void PlatformMessages::post(std::string objectName, std::string method, std::string argument) {
    // The task owns its strings, so the caller's may go at once. Receivers are looked up at
    // delivery: one registered after the post but before the queue runs still gets the message.
    MainThreadQueue::instance().post(
        [objectName = std::move(objectName), method = std::move(method),
         argument = std::move(argument)] { instance().deliver(objectName, method, argument); });
}

bool PlatformMessages::deliver(const std::string& objectName, const std::string& method,
                               const std::string& argument) {
    // Ids, not entries: a handler may register or remove receivers, and one removed by an
    // earlier handler is not called.
    std::vector<Id> due;
    for (const Entry& entry : entries_)
        if (entry.objectName == objectName && entry.method == method)
            due.push_back(entry.id);
    if (due.empty()) {
        logWarning("platform message " + method + " to \"" + objectName +
                   "\": no object answers it; dropped");
        return false;
    }
    // A receiver added by one of these handlers is not in the list and first hears the next
    // message.
    for (const Id id : due) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [id](const Entry& entry) { return entry.id == id; });
        if (it == entries_.end())
            continue;
        const Handler handler = it->handler; // the entry may go while it runs
        handler(argument);
    }
    return true;
}

void PlatformMessages::clear() {
    entries_.clear();
}

} // namespace tp
