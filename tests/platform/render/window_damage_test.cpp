// What a window's back buffer lacks of the kept frame, by the buffer's age.
#include <platform/render/window_damage.h>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tp {
namespace {

const WindowPlacement kPlacement{{0, 0, 100, 200}, 100, 200};

// Frame changes one rect per swap interval: interval 1 {0,0,10,10}, 2 {50,50,10,10}, 3 nothing,
// 4 {20,100,5,5}; the question is asked in interval 4 after a copy in each interval before.
TEST(WindowDamageTest, ABufferLacksWhatChangedSinceItWasLastCopiedInto) {
    struct Case {
        int32_t age;
        std::optional<PixelRect> copy;
    };
    const std::vector<Case> cases = {
        {0, std::nullopt},              // unknown contents
        {1, PixelRect{20, 100, 5, 5}},  // this interval's change alone
        {2, PixelRect{20, 100, 5, 5}},  // the interval before changed nothing
        {3, PixelRect{20, 50, 40, 55}}, // and the one before that
        {4, PixelRect{0, 0, 60, 105}},  // last copied into at the first copy
        {5, std::nullopt},              // before it: nothing of ours
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        WindowDamage damage;
        damage.toCopy(0, 0, kPlacement);
        damage.frameChanged(1, {0, 0, 10, 10});
        damage.toCopy(1, 1, kPlacement);
        damage.frameChanged(2, {50, 50, 10, 10});
        damage.toCopy(2, 1, kPlacement);
        damage.toCopy(3, 1, kPlacement);
        damage.frameChanged(4, {20, 100, 5, 5});
        EXPECT_EQ(damage.toCopy(4, c.age, kPlacement), c.copy);
    }
}

TEST(WindowDamageTest, ANewPlacementIsCopiedWholeIntoEveryBufferOnce) {
    WindowDamage damage;
    for (int64_t swaps = 0; swaps < 3; ++swaps)
        damage.toCopy(swaps, 2, kPlacement);
    EXPECT_EQ(damage.toCopy(3, 2, kPlacement), PixelRect{});

    const WindowPlacement wider{{10, 0, 100, 200}, 120, 200};
    EXPECT_EQ(damage.toCopy(4, 2, wider), std::nullopt);
    EXPECT_EQ(damage.toCopy(5, 2, wider), std::nullopt); // the other buffer holds the old place
    EXPECT_EQ(damage.toCopy(6, 2, wider), PixelRect{});
}

TEST(WindowDamageTest, SwapsWithNoCopyChangedNothing) {
    WindowDamage damage;
    damage.toCopy(0, 1, kPlacement);
    damage.frameChanged(1, {5, 5, 10, 10});
    damage.toCopy(1, 1, kPlacement);
    // Swaps with no frame between changed nothing: a buffer lacks the change after swap 1 only
    // when it is older than that.
    EXPECT_EQ(damage.toCopy(4, 3, kPlacement), PixelRect{});
    EXPECT_EQ(damage.toCopy(4, 4, kPlacement), (PixelRect{5, 5, 10, 10}));
}

} // namespace
} // namespace tp
