// The engine assert: on without NDEBUG (the sanitizer build), where a broken invariant aborts
// with its name and place; compiled out with NDEBUG.

#include <platform/core/engine_assert.h>

#include <gtest/gtest.h>

namespace tp {
namespace {

TEST(EngineAssertTest, ABrokenInvariantAbortsNamingItUnlessCompiledOut) {
    int32_t evaluated = 0;
    auto broken = [&] {
        ++evaluated;
        return false;
    };
#ifdef NDEBUG
    TP_ASSERT(broken(), "never checked");
    EXPECT_EQ(evaluated, 0) << "compiled out: the condition is not even evaluated";
#else
    TP_ASSERT(!broken(), "holds");
    EXPECT_EQ(evaluated, 1);
    EXPECT_DEATH(TP_ASSERT(broken(), "the slots add up"),
                 "engine_assert_test.cpp:[0-9]+: engine invariant broken: the slots add up");
#endif
}

} // namespace
} // namespace tp
