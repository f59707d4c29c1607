// The main of every test program: GoogleTest, with the watch over error lines.

#include <gtest/gtest.h>
#include <tests/support/log_watch.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
#ifdef TWINPLAY_TOLERATE_LOG_ERRORS
    tp::test_support::watchLogErrors(false);
#else
    tp::test_support::watchLogErrors(true);
#endif
    return RUN_ALL_TESTS();
}
