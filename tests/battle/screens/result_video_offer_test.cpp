// The video offer's eight-second countdown, its skip button, its events and its restart.
#include <battle/screens/tavik_ui_video_offer.h>
#include <platform/content/content_library.h>
#include <platform/core/component_registry.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/core/process_statics.h>
#include <platform/core/type_decl.h>
#include <platform/prefs/preference_store.h>
#include <platform/ui/graphic.h>
#include <platform/ui/ui.h>

#include <gtest/gtest.h>
#include <tests/battle/screens/result_page_fixture.h>
#include <tests/support/temp_content_folder.h>

#include <memory>
#include <string>
#include <vector>

namespace battle::test {
namespace {

// Records which of the offer's events were raised.
class OfferEvents final : public tp::Component {
public:
    // Static because the engine creates the component and the tests never hold it. The list
    // outlives a test, so SetUp clears it.
    static inline std::vector<std::string> raised;
    static void describe(tp::TypeDecl<OfferEvents>& d) {
        // The scene's event entries name their targets by these strings, so a renamed method must
        // change in both places.
        d.method("Started", &OfferEvents::Started).method("Closed", &OfferEvents::Closed);
    }
    void Started() { raised.emplace_back("started"); }
    void Closed() { raised.emplace_back("closed"); }
};

// Borrows the registration, preferences and time stepping of ResultPageTest but never calls
// load(). It places an engine with its own small scene in the inherited member, so seconds() and
// the base TearDown act on the offer.
class VideoOfferTest : public ResultPageTest {
protected:
    void SetUp() override {
        ResultPageTest::SetUp();
        auto& registry = tp::ComponentRegistry::instance();
        // The registry lasts for the whole process while SetUp runs for each test, so the type is
        // added only the first time.
        if (!registry.find("OfferEvents"))
            registry.add<OfferEvents>("OfferEvents");
        OfferEvents::raised.clear();
        offerFolder.writeScene(R"(
          {"name": "Events", "components": [{"type": "OfferEvents"}]},
          {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
           "children": [{"name": "Offer", "components": [
              {"type": "RectTransform"},
              {"type": "TavikUIVideoOffer", "fillImage": "Fill", "skipButton": "Skip",
               "onVideoStarted": [{"target": "/Events", "method": "Started"}],
               "onClosed": [{"target": "/Events", "method": "Closed"}]}],
             "children": [
              {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
              {"name": "Skip", "components": [{"type": "RectTransform"}]}]}]})");
        // The engine keeps a raw pointer to this library. The base TearDown resets the engine
        // before the fixture's members are destroyed, so the library outlives it.
        offerLibrary = std::make_unique<tp::ContentLibrary>(offerFolder.root());
        engine = std::make_unique<tp::Engine>(prefs, offerLibrary.get());
        tp::installUi(*engine);
        engine->loadSceneNow(0);
        offer = engine->find("Offer")->getComponent<TavikUIVideoOffer>();
    }
    bool skipShown() const { return engine->find("Canvas")->find("Offer/Skip")->activeSelf(); }
    // Reads the drawn image, whereas remainingFill() asks the offer itself.
    float fill() const {
        return engine->find("Canvas")->find("Offer/Fill")->getComponent<tp::Image>()->fillAmount();
    }

    tp::test_support::TempContentFolder offerFolder;
    std::unique_ptr<tp::ContentLibrary> offerLibrary;
    TavikUIVideoOffer* offer = nullptr;
};

TEST_F(VideoOfferTest, CountsDownOverEightSecondsShowingSkipAfterThreePointTwo) {
    EXPECT_FALSE(skipShown());
    seconds(3.1);
    EXPECT_FALSE(skipShown());
    // The fill loses an eighth per second, so after 3.1 s about 0.61 is left.
    EXPECT_NEAR(fill(), 1 - 3.1 * 0.125, 0.01);
    seconds(0.2);
    EXPECT_TRUE(skipShown());
    // That makes 7.9 s, just short of the end; the next step reaches 8.1 s and must have raised
    // the closed event.
    seconds(4.6);
    EXPECT_TRUE(OfferEvents::raised.empty());
    seconds(0.2);
    EXPECT_EQ(OfferEvents::raised, (std::vector<std::string>{"closed"}));
    EXPECT_FALSE(offer->isCounting());
    // Further time must not raise the event a second time.
    seconds(2);
    EXPECT_EQ(OfferEvents::raised.size(), 1u);
}

TEST_F(VideoOfferTest, ClickOrCloseStopsTheCountdownAndRaisesItsOwnEvent) {
    struct Case {
        void (TavikUIVideoOffer::*press)();
        std::string event;
    };
    const Case cases[] = {{&TavikUIVideoOffer::Click, "started"},
                          {&TavikUIVideoOffer::Close, "closed"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        OfferEvents::raised.clear();
        // Switching the object off and on restarts the countdown, which the second case needs
        // because the first one stopped it.
        offer->gameObject().setActive(false);
        offer->gameObject().setActive(true);
        seconds(1);
        (offer->*c.press)();
        const float stoppedAt = offer->remainingFill();
        // Nine seconds exceed the whole countdown, so one that was still running would add a
        // "closed" event and change the fill.
        seconds(9);
        EXPECT_EQ(OfferEvents::raised, (std::vector<std::string>{c.event}));
        EXPECT_FLOAT_EQ(offer->remainingFill(), stoppedAt);
    }
}

TEST_F(VideoOfferTest, ShowingTheOfferAgainRestartsTheCountdown) {
    // Five seconds lie past the 3.2 s at which the skip button appears, so there is a visible
    // state to reset.
    seconds(5);
    ASSERT_TRUE(skipShown());
    offer->gameObject().setActive(false);
    offer->gameObject().setActive(true);
    // No frame runs after the object is switched on, so the reset must happen during activation
    // itself.
    EXPECT_FALSE(skipShown());
    EXPECT_FLOAT_EQ(offer->remainingFill(), 1);
    EXPECT_TRUE(offer->isCounting());
}

} // namespace
} // namespace battle::test
