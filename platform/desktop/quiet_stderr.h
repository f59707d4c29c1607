// Holds back what libraries print on stderr while SDL probes its drivers.
#pragma once

namespace tp {

// While it lives, the process's stderr goes nowhere. SDL's driver probes make the system
// libraries under it (ALSA, the Wayland client) print their own complaints before SDL reports
// the failure, which we then word ourselves; keep no scope of ours that logs inside one.
class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

} // namespace tp
