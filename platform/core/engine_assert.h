// TP_ASSERT: a check of an invariant that only a bug in the engine can break (not bad content or
// a game's misuse, which are logged). On wherever NDEBUG is not defined, as in the sanitizer
// build; a failure names the invariant and its place on stderr and aborts.
#pragma once

#include <cstdint>

namespace tp {

[[noreturn]] void engineAssertFailed(const char* condition, const char* invariant, const char* file,
                                     int32_t line);

} // namespace tp

#ifdef NDEBUG
// Unevaluated, so what the condition names still counts as used.
#define TP_ASSERT(condition, invariant) ((void)sizeof(condition))
#else
#define TP_ASSERT(condition, invariant)                                                            \
    ((condition) ? (void)0 : ::tp::engineAssertFailed(#condition, invariant, __FILE__, __LINE__))
#endif
