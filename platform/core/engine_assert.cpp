// The failure of an engine assert: straight to stderr, past any log sink, then abort.

#include <platform/core/engine_assert.h>

#include <cstdio>
#include <cstdlib>

namespace tp {

void engineAssertFailed(const char* condition, const char* invariant, const char* file,
                        int32_t line) {
    std::fprintf(stderr, "%s:%d: engine invariant broken: %s (%s)\n", file, static_cast<int>(line),
                 invariant, condition);
    std::fflush(stderr);
    std::abort();
}

} // namespace tp
