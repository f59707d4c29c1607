// Pointer events on canvases under test: clicks, what is on top, groups, scroll views, multi-touch.
#include <tests/platform/ui/ui_fixture.h>

namespace tp::ui_tests {
namespace {

using PointerEventsTest = UiTest;

// The button covers x 440..640 and y 910..1010. The second tap at (10, 10) meets no element, so
// the click count stays at one and the pointer no longer counts as over the UI.
TEST_F(PointerEventsTest, ClickReachesTheButtonOnce) {
    Canvas& root = canvas();
    Button& play = button(root.gameObject(), "Play");
    frames();
    click(play.gameObject());
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
    EXPECT_TRUE(pointerOverUi()); // the pointer rests where it was released
    tap({10, 10});
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_FALSE(pointerOverUi());
}

// No frame runs between building the canvas and queueing the events. The single frame must
// therefore have the button in place and take both events in order, without losing the short
// press.
TEST_F(PointerEventsTest, PressAndReleaseInOneFrameClicks) {
    Canvas& root = canvas();
    button(root.gameObject(), "Play");
    engine.input().queuePointer(PointerAction::Down, {540, 960});
    engine.input().queuePointer(PointerAction::Up, {540, 960});
    frames();
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

// The press lands on the button, but the release at y 1500 is far above its top edge at 1010.
TEST_F(PointerEventsTest, ReleaseOffTheButtonDoesNotClick) {
    Canvas& root = canvas();
    button(root.gameObject(), "Play");
    drag({540, 960}, {540, 1500});
    EXPECT_TRUE(clicks.empty());
}

// The cover is created after the button, so it lies above it. Its half-transparent colour doesn't
// matter: only the raycast target flag decides whether it stops the pointer.
TEST_F(PointerEventsTest, FullScreenCoverBlocksEverythingBeneath) {
    Canvas& root = canvas();
    Button& play = button(root.gameObject(), "Play");
    GameObject& cover = stretched(root.gameObject(), "Cover").gameObject();
    cover.addComponent<Image>().color = {0, 0, 0, 0.5f};
    frames();
    EXPECT_EQ(uiElementAt({540, 960}), &cover);
    click(play.gameObject());
    EXPECT_TRUE(clicks.empty());

    cover.getComponent<Image>()->setRaycastTarget(false);
    click(play.gameObject());
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

// Both buttons lie at the screen's centre, so only the sorting order decides which one gets the
// tap. Raising the back canvas from 1 to 9, above the 5 of the front one, must take effect by the
// next tap.
TEST_F(PointerEventsTest, TheHigherSortingOrderIsOnTop) {
    Canvas& front = canvas("Front", 5);
    Canvas& back = canvas("Back", 1); // created later, sorted lower
    button(front.gameObject(), "FrontButton");
    button(back.gameObject(), "BackButton");
    tap({540, 960});
    EXPECT_EQ(clicks, std::vector<std::string>{"FrontButton"});

    back.setSortingOrder(9);
    tap({540, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"FrontButton", "BackButton"}));
}

TEST_F(PointerEventsTest, LaterSiblingsAreOnTop) {
    Canvas& root = canvas();
    button(root.gameObject(), "First");
    Button& second = button(root.gameObject(), "Second");
    tap({540, 960});
    // Index 0 puts Second below First. The list of clicks isn't cleared between taps, so it
    // records the order in which the two were on top.
    second.gameObject().setSiblingIndex(0);
    tap({540, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Second", "First"}));
}

TEST_F(PointerEventsTest, TextChildPassesTheClickToItsButton) {
    Canvas& root = canvas();
    Button& b = button(root.gameObject(), "Shop");
    // The label covers the whole button and has no click handler of its own, so a tap that meets
    // the text has to count for the button above it in the tree.
    stretched(b.gameObject(), "Label").gameObject().addComponent<Text>().setText("Shop");
    tap({540, 960});
    EXPECT_EQ(clicks, std::vector<std::string>{"Shop"});
}

TEST_F(PointerEventsTest, CanvasGroupsSwitchRaysAndInteraction) {
    struct Case {
        const char* name;
        bool interactable;
        bool blocksRaycasts;
        bool buttonInteractable;
        std::vector<std::string> want;
    };
    // Not blocking rays and not being interactable differ in what happens beneath. The first lets
    // the tap fall through to Under, while the second still stops it, so nobody is clicked.
    const std::vector<Case> cases = {
        {"open", true, true, true, {"Top"}},
        {"rays pass through", true, false, true, {"Under"}},
        {"not interactable", false, true, true, {}},
        {"button switched off", true, true, false, {}},
    };
    for (const auto& c : cases) {
        Canvas& root = canvas();
        button(root.gameObject(), "Under");
        GameObject& panel = stretched(root.gameObject(), "Panel").gameObject();
        CanvasGroup& group = panel.addComponent<CanvasGroup>();
        group.interactable = c.interactable;
        group.setBlocksRaycasts(c.blocksRaycasts);
        button(panel, "Top").setInteractable(c.buttonInteractable);
        // The fixture's list lives through all the cases, so it is emptied before each tap.
        clicks.clear();
        tap({540, 960});
        EXPECT_EQ(clicks, c.want) << c.name;
        EXPECT_TRUE(pointerOverUi()) << c.name; // the cover or the button beneath
        // A canvas left in place would keep its buttons at the same point the next case taps.
        engine.destroy(&root.gameObject());
        frames();
    }
}

class ScrollViewTest : public UiTest {
protected:
    // A 600 x 400 view over a 600 x 1000 column of three buttons.
    ScrollViewTest() {
        Canvas& root = canvas();
        RectTransform& viewRect = element(root.gameObject(), "Scroll", {0, 0}, {600, 400});
        scroll = &viewRect.gameObject().addComponent<ScrollRect>();
        // With inertia off and movement unrestricted, the content ends exactly where the drag
        // leaves it, so tests can compare its position with the drag distance.
        scroll->horizontal = false;
        scroll->inertia = false;
        scroll->movementType = MovementType::Unrestricted;
        RectTransform& viewport = stretched(viewRect.gameObject(), "Viewport");
        content = &element(viewport.gameObject(), "Content", {0, 0}, {600, 1000});
        // Anchor and pivot are both at the top centre, so an anchored y of 0 means the tops of
        // content and view meet, and scrolling further down the column makes y grow.
        content->setAnchors({0.5f, 1}, {0.5f, 1});
        content->setPivot({0.5f, 1});
        auto& column = content->gameObject().addComponent<VerticalLayoutGroup>();
        column.setSpacing(50);
        // Three buttons of 300 and two gaps of 50 fill the content's 1000 exactly.
        for (const char* name : {"Item0", "Item1", "Item2"})
            items.push_back(&button(content->gameObject(), name, {0, 0}, {600, 300}));
        scroll->content = content;
        scroll->setViewport(&viewport);
        frames();
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Button*> items;
};

// The press starts on Item0, but the drag belongs to the scroll view once it moves far enough. The
// content must follow the full 200 pixels from the press, with nothing lost to the distance that
// told a drag from a click.
TEST_F(ScrollViewTest, DragOnAButtonScrollsAndCancelsItsClick) {
    // Item0 spans y 860..1160 (its top at the view's top).
    drag({540, 1000}, {540, 1200});
    EXPECT_TRUE(clicks.empty());
    EXPECT_NEAR(content->anchoredPosition().y, 200, 1e-3);
    EXPECT_FALSE(items[0]->pressed());
    // Now Item1 sits under the same point and still clicks.
    tap({540, 1000});
    EXPECT_EQ(clicks, std::vector<std::string>{"Item1"});
}

// A move of 5 pixels on each axis is still a click, and the content must not shift at all, hence
// the exact comparison.
TEST_F(ScrollViewTest, SmallMovesStillClick) {
    drag({540, 1000}, {545, 1005});
    EXPECT_EQ(clicks, std::vector<std::string>{"Item0"});
    EXPECT_EQ(content->anchoredPosition(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, TheViewportClipsHits) {
    // Item2 lies below the view (y 160..460 with the view 760..1160).
    EXPECT_EQ(uiElementAt({540, 400}), nullptr);
    tap({540, 400});
    EXPECT_TRUE(clicks.empty());
}

// The content is 1000 tall in a view of 400, so its y may run from 0 to 600. The first drag pulls
// 600 below that range and the second 1000 up, and each must stop at its end.
TEST_F(ScrollViewTest, ClampedContentStaysInTheView) {
    scroll->movementType = MovementType::Clamped;
    drag({540, 1000}, {540, 400}); // pulls the top of the content down into the view
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);
    drag({540, 800}, {540, 1800}); // far past the bottom
    frames();
    EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3);
}

// The second finger goes down and up on Right while the first still holds Left. It must neither
// click Right nor disturb the press on Left.
TEST_F(PointerEventsTest, WithMultiTouchOffOnlyTheFirstTouchCounts) {
    Canvas& root = canvas();
    button(root.gameObject(), "Left", {-300, 0});
    button(root.gameObject(), "Right", {300, 0});
    UiEventSystem::multiTouchEnabled = false;
    engine.input().queuePointer(PointerAction::Down, {240, 960}, 0);
    frames();
    engine.input().queuePointer(PointerAction::Down, {840, 960}, 1);
    frames();
    engine.input().queuePointer(PointerAction::Up, {840, 960}, 1);
    engine.input().queuePointer(PointerAction::Up, {240, 960}, 0);
    frames();
    // The flag is static and outlives this test, so it is restored before the check; left off, it
    // would change the tests that run later in the same process.
    UiEventSystem::multiTouchEnabled = true;
    EXPECT_EQ(clicks, std::vector<std::string>{"Left"});
}

} // namespace
} // namespace tp::ui_tests
