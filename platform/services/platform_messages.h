// Messages from the platform's plug-ins to scene objects, by object name and method name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tp {

// A table of (object name, method) -> handler: a receiver registers what it answers to, and a
// message that nobody registered is reported and dropped; nothing is looked up by reflection.
// Plug-ins post from any thread; the handlers run on the main thread, between frames.
class PlatformMessages {
public:
    using Handler = std::function<void(const std::string& argument)>;
    using Id = uint64_t;

    static PlatformMessages& instance();

    Id add(std::string objectName, std::string method, Handler handler);
    // Safe inside a handler; an unknown id is ignored.
    void remove(Id id);

    // Any thread: delivered on the main thread queue.
    void post(std::string objectName, std::string method, std::string argument);
    // Main thread: runs the handlers registered for the pair; false (with a line on stderr)
    // when there are none.
    bool deliver(const std::string& objectName, const std::string& method,
                 const std::string& argument);

    // A new run of the application: receivers of the last run are gone.
    void clear();

private:
    struct Entry {
        Id id;
        std::string objectName;
        std::string method;
        Handler handler;
    };

    std::vector<Entry> entries_;
    Id lastId_ = 0;
};

} // namespace tp
