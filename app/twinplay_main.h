// The program's command line, shared by the program and the scenario test hosts.
#pragma once

#include <functional>

namespace tp {

// The whole command line of twinplay; registerComponents adds the games' component types.
// Exit codes: 0 done, 1 a scenario expectation failed, 2 bad options, content or script.
int runTwinplay(int argc, char** argv, const std::function<void()>& registerComponents);

} // namespace tp
