// Starting and ending the soak's programs with posix_spawn, waitpid and SIGKILL.
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <thread>

// Runs one program per object: the constructor spawns it with its output sent to files, and
// waitUntil or killNow reaps it and turns its wait status into an Ending. pid_ is the state they
// share. It is positive only while a child is left to reap, so it decides whether there is
// anything to wait for and whether the destructor must kill. Once an Ending has been handed out,
// later calls return an empty one with started false.
extern char** environ;

namespace tp::soak {

ChildProcess::ChildProcess(const std::vector<std::string>& arguments,
                           const std::filesystem::path& folder)
    : errorFile_(folder / "stderr.txt") {
    // A cross build's programs run under its emulator (found on PATH).
    std::vector<std::string> copies = {TWINPLAY_EMULATOR};
    copies.insert(copies.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of copies, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const std::string output = (folder / "stdout.txt").string();
    const std::string error = errorFile_.string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, error.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The program runs in the run's folder: the demo and the data it writes stay there.
    const std::string where = folder.string();
    // File actions run in the order they were added, so both output files are opened before the
    // child changes folder, and a relative folder still works for them.
    posix_spawn_file_actions_addchdir_np(&actions, where.c_str());
    if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

Ending ChildProcess::collect(int status) {
    // The child is reaped by now and the system may give its number to another process; forgetting
    // it keeps the destructor from killing a stranger.
    pid_ = -1;
    Ending ending;
    ending.started = true;
    if (WIFEXITED(status)) {
        ending.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        ending.signal = WTERMSIG(status);
    }
    std::ifstream in(errorFile_, std::ios::binary);
    ending.standardError.assign(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
    return ending;
}

Ending ChildProcess::waitUntil(std::chrono::steady_clock::time_point deadline) {
    if (pid_ <= 0) {
        return {};
    }
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid_, SIGKILL);
            // If the program ended between the last poll and the kill, status holds its own
            // ending, yet timedOut is still set.
            waitpid(pid_, &status, 0);
            Ending ending = collect(status);
            ending.timedOut = true;
            return ending;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return collect(status);
}

Ending ChildProcess::killNow() {
    if (pid_ <= 0) {
        return {};
    }
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    return collect(status);
}

} // namespace tp::soak
