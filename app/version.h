// The program's version: the project's version and, built from git, the commit.
#pragma once

namespace tp {

// "0.1.0 (commit 48c52567b3cd)", or "0.1.0" when not built from a git checkout.
const char* twinplayVersion();

} // namespace tp
