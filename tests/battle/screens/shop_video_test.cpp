// Units paid for by video: a free cell found late, a board filled meanwhile, a full board.
#include <framework/services/ads.h>
#include <platform/services/ad_network.h>
#include <platform/services/app_settings.h>
#include <platform/services/main_thread_queue.h>

#include <tests/battle/screens/shop_fixture.h>

namespace battle::test {
namespace {

constexpr const char* kPlacement = "rewardvideo201901";

// Always has a video; the test decides when the viewer has earned the reward.
class VideoNetwork final : public tp::AdNetwork {
public:
    void initialise(const std::string&, const tp::AdMetadata&) override {}
    bool isRewardedVideoAvailable(std::string_view placement) const override {
        return placement == kPlacement;
    }
    void showRewardedVideo(std::string_view) override { ++shows; }
    void finish() {
        post(tp::AdEventKind::Rewarded, kPlacement);
        post(tp::AdEventKind::Closed, kPlacement);
    }
    int32_t shows = 0;
};

class ShopVideoTest : public ShopTest {
protected:
    ShopVideoTest() {
        tp::MainThreadQueue::instance().clear();
        auto owned = std::make_unique<VideoNetwork>();
        network = owned.get();
        tp::setAdNetwork(std::move(owned));
        tp::setAppSettings(
            tp::AppSettings::fromJson({{"ads",
                                        {{"app_key", "test-key"},
                                         {"metadata", nlohmann::ordered_json::object()},
                                         {"rewarded_placement", kPlacement}}}},
                                      "test settings"));
        adService = true;
    }
    ~ShopVideoTest() override {
        engine.reset();
        tp::MainThreadQueue::instance().clear();
        tp::setAdNetwork(nullptr);
        tp::setAppSettings({});
    }
    void reward() {
        network->finish();
        frames(3);
    }
    VideoNetwork* network = nullptr;
};

TEST_F(ShopVideoTest, AVideoRewardFindsAFreeCellWhenItsCellWasFilledMeanwhile) {
    storeLevel(3);
    load();
    ASSERT_TRUE(card("sword").showsFreeLook());
    buy("sword"); // no coins: a video for the first free cell, "Quad (0)"
    EXPECT_EQ(network->shows, 1);
    EXPECT_EQ(unitOn(0), nullptr);

    storeCoins(1000);
    card("sword").UpdatePrice();
    buy("sword"); // paid, onto "Quad (0)"
    ASSERT_NE(unitOn(0), nullptr);
    EXPECT_DOUBLE_EQ(owned("sword"), 2);

    reward();
    ASSERT_NE(unitOn(1), nullptr);
    EXPECT_EQ(unitOn(1)->thisUnitData.unitID, "sword");
    EXPECT_DOUBLE_EQ(owned("sword"), 3);
    EXPECT_DOUBLE_EQ(coins(), 1000 - 128); // the video took no coins

    reload();
    EXPECT_EQ(prefs.getString("id_Quad (0)"), "sword");
    EXPECT_EQ(prefs.getString("id_Quad (1)"), "sword");
    ASSERT_NE(unitOn(0), nullptr);
    ASSERT_NE(unitOn(1), nullptr);
}

TEST_F(ShopVideoTest, AVideoRewardOnABoardFilledMeanwhileUpgradesOrGrantsNothing) {
    storeLevel(3);
    std::vector<StoredUnit> units;
    for (int32_t i = 0; i < kBoardCells - 1; ++i)
        units.push_back({i, "archar", kArcherTop});
    units.push_back({kBoardCells - 2, "sword", 1});
    storeUnits(units);
    load();
    buy("sword"); // a video for the last free cell
    TavikGridView& last = cell(kBoardCells - 1);
    ASSERT_EQ(last.currentStandingPlayer.get(), nullptr);

    storeCoins(1000);
    card("sword").UpdatePrice();
    buy("sword"); // paid, fills the board
    ASSERT_NE(last.currentStandingPlayer.get(), nullptr);
    const double count = owned("sword");

    // The board is full: the reward upgrades the lowest swordsman instead.
    reward();
    EXPECT_DOUBLE_EQ(owned("sword"), count + 1);
    EXPECT_EQ(prefs.getInt("gen_Quad (14)"), 1);
    EXPECT_EQ(prefs.getInt("gen_Quad (13)"), 1);
}

TEST_F(ShopVideoTest, AFullBoardVideoUpgradesTheTargetWithoutCharging) {
    storeLevel(3);
    std::vector<StoredUnit> units;
    for (int32_t i = 1; i < kBoardCells; ++i)
        units.push_back({i, "archar", kArcherTop});
    units.push_back({0, "sword", 2});
    storeUnits(units);
    load();
    buy("sword");
    EXPECT_EQ(network->shows, 1);
    reward();
    EXPECT_EQ(prefs.getInt("gen_Quad (0)"), 3);
    EXPECT_DOUBLE_EQ(owned("sword"), 2);
    EXPECT_DOUBLE_EQ(coins(), 0);
    // The card is not refreshed by a video reward.
    EXPECT_DOUBLE_EQ(card("sword").price, 128);
}

} // namespace
} // namespace battle::test
