// The bonus wheel: the claim under the needle, the amount, and the video's outcomes.
#include <battle/screens/tavik_ui_spinner.h>
#include <battle/screens/wheel_needle.h>
#include <framework/services/ads.h>
#include <platform/animation/animator.h>
#include <platform/core/game_object.h>
#include <platform/services/ad_outcomes.h>
#include <platform/ui/graphic.h>

#include <tests/battle/screens/result_page_fixture.h>

#include <cmath>
#include <string>
#include <vector>

namespace battle::test {
namespace {

// The needle's angle about z, in (-180, 180].
float needleAngle(const tp::GameObject& spinnerObject) {
    // Turns an angle such as 330 into -30, so that the ranges on both sides of the upright needle
    // can be compared as plain numbers.
    float z = spinnerObject.find("Needle")->transform().localEulerAngles().z;
    return z > 180 ? z - 360 : z;
}

// Opens the wheel on the result page. The starting balance is 50 and the level pays 700, hence the
// 750 that the video tests expect before any bonus.
class WheelTest : public ResultPageTest {
protected:
    // A won level 4 with 700 coins: no bonus, so the wheel multiplies 700.
    void showWheel() {
        load(50);
        showResultPage({4, true, 700});
        seconds(0.35);
        ASSERT_TRUE(shown("Spinner"));
    }
};

struct StopCase {
    double spinSeconds; // from the wheel being shown to the claim
    int32_t multiplier;
    float angleFrom, angleTo; // where the needle stands
    std::string shown;        // the amount on the wheel
};

// The needle passes the middle at about 0.5 s and again at 1.5 s on its way back, so both give 3;
// the positive side gives 2 and the negative side 4. Each case loads a new page, so the times do
// not add up.
TEST_F(WheelTest, ClaimStopsTheWheelOnTheMultiplierUnderTheNeedle) {
    const std::vector<StopCase> cases = {
        {0.125, 2, 20, 40, "1.4K"}, {0.5, 3, -10, 10, "2.1K"}, {0.9, 4, -40, -20, "2.8K"},
        {1.5, 3, -10, 10, "2.1K"},  {1.9, 2, 20, 40, "1.4K"},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE("claimed after " + std::to_string(c.spinSeconds) + " s");
        showWheel();
        seconds(c.spinSeconds);
        TavikUiSpinner& wheel = spinner();
        wheel.ClaimButton();
        EXPECT_EQ(wheel.coinMulti, c.multiplier);
        EXPECT_EQ(wheel.bonusAmount(), c.multiplier * 700);
        // Read before another frame runs, so the later comparison would reveal any movement after
        // the claim.
        const float angle = needleAngle(wheel.gameObject());
        EXPECT_GE(angle, c.angleFrom);
        EXPECT_LE(angle, c.angleTo);
        // Stopped: neither the needle nor the amount moves any more.
        seconds(0.6);
        EXPECT_EQ(wheel.coinMulti, c.multiplier);
        EXPECT_FLOAT_EQ(needleAngle(wheel.gameObject()), angle);
        EXPECT_EQ(wheel.anim->speed, 0);
        EXPECT_EQ(wheel.bonusCoin->text(), c.shown);
    }
}

// Before the claim the amount is worked out anew from the level's counter: 1500 gives 3000 or
// 4500, depending on the multiplier. After it, a counter of 9 must leave the amount as it was.
TEST_F(WheelTest, TheAmountFollowsTheCounterUntilTheClaim) {
    showWheel();
    TavikUiSpinner& wheel = spinner();
    frames(2);
    EXPECT_EQ(wheel.bonusAmount(), wheel.coinMulti * 700);
    level().currentLevelCoinCounter = 1500;
    frames(1);
    EXPECT_EQ(wheel.bonusAmount(), wheel.coinMulti * 1500);
    EXPECT_EQ(wheel.bonusCoin->text(), wheel.coinMulti == 2 ? "3.0K" : "4.5K");
    wheel.ClaimButton();
    level().currentLevelCoinCounter = 9;
    frames(3);
    EXPECT_EQ(wheel.bonusAmount(), wheel.coinMulti * 1500);
}

TEST_F(WheelTest, AWatchedVideoPaysTheFrozenAmountAndLoadsTheSceneAgain) {
    showWheel();
    const double afterPayout = balance();
    ASSERT_DOUBLE_EQ(afterPayout, 750);
    seconds(0.5);
    TavikUiSpinner& wheel = spinner();
    // The outcome has to be queued before the claim, because the claim is what asks for the video.
    tp::ScriptedAdOutcomes::instance().push(tp::AdOutcome::Rewarded);
    wheel.ClaimButton();
    const int32_t amount = wheel.bonusAmount();
    ASSERT_EQ(amount, 3 * 700);
    // The result is checked some frames after the claim. Half a second of spinning gives 3, so
    // 2100 is added to 750 and the balance ends at 2850.
    frames(3);
    EXPECT_DOUBLE_EQ(balance(), afterPayout + amount);
    EXPECT_TRUE(reloaded());
}

// The first claim fixes the amount even though its video pays nothing. The scene is not loaded
// again, so the same wheel can be claimed a second time, and only that rewarded video pays.
TEST_F(WheelTest, AVideoClosedEarlyPaysNothingAndASecondClaimAsksAgainForTheSameAmount) {
    showWheel();
    const double afterPayout = balance();
    seconds(0.1);
    tp::ScriptedAdOutcomes::instance().push(tp::AdOutcome::Closed);
    spinner().ClaimButton();
    const int32_t amount = spinner().bonusAmount();
    frames(3);
    EXPECT_DOUBLE_EQ(balance(), afterPayout);
    EXPECT_FALSE(reloaded());
    EXPECT_TRUE(spinner().isClaimed());
    // The wheel was stopped on the first claim; waiting does not move it.
    seconds(1);
    tp::ScriptedAdOutcomes::instance().push(tp::AdOutcome::Rewarded);
    spinner().ClaimButton();
    EXPECT_EQ(spinner().bonusAmount(), amount);
    frames(3);
    EXPECT_DOUBLE_EQ(balance(), afterPayout + amount);
    EXPECT_TRUE(reloaded());
}

// A video that cannot be shown ends like one closed early: the balance stays, the scene stays and
// the wheel remains stopped on its claim.
TEST_F(WheelTest, NoVideoToShowPaysNothingAndLeavesTheWheelClaimed) {
    showWheel();
    const double afterPayout = balance();
    tp::ScriptedAdOutcomes::instance().push(tp::AdOutcome::Failed);
    spinner().ClaimButton();
    frames(3);
    EXPECT_DOUBLE_EQ(balance(), afterPayout);
    EXPECT_TRUE(spinner().isClaimed());
    EXPECT_FALSE(reloaded());
}

} // namespace
} // namespace battle::test
