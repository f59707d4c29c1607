// The main of every test program: GoogleTest, with the watch over error lines.

#include <gtest/gtest.h>
#include <tests/support/log_watch.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    tp::test_support::watchLogErrors();
    return RUN_ALL_TESTS();
}
