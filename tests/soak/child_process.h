// A program the soak runs: started with its output in files, waited for or killed.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace tp::soak {

struct Ending {
    bool started = false;
    bool timedOut = false; // still running at the deadline: killed
    int32_t exitCode = -1; // when it exited
    int32_t signal = 0;    // when a signal ended it
    std::string standardError;
};

class ChildProcess {
public:
    // Runs arguments[0] in folder, its standard output and error in files there.
    ChildProcess(const std::vector<std::string>& arguments, const std::filesystem::path& folder);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess(); // kills it if still running

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // Waits until it ends or the time is up; at the deadline it is killed.
    Ending waitUntil(std::chrono::steady_clock::time_point deadline);
    // kill -9 now, unless it has ended already; then what waitUntil says.
    Ending killNow();

private:
    Ending collect(int status);

    pid_t pid_ = -1;
    std::filesystem::path errorFile_;
};

} // namespace tp::soak
