// The snap-scroll lists: layout, snapping onto the centre mark, selection events, hiding.

#include <framework/utilities/scroll_rect_snap.h>
#include <framework/utilities/scroll_snap_layout_group.h>
#include <framework/utilities/vertical_scroll_grid_layout_group.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/prefs/preference_store.h>
#include <platform/ui/ui.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace framework::utilities_tests {
namespace {

using tp::PointerAction;
using tp::Vec2;

// A 1080 x 1920 screen canvas at scale 1 (canvas units are pixels) holding a 1080 x 400 list at
// the screen's centre: a scroll view with its panel, a centre mark and four 100 x 100 button
// items. The list is built inactive and woken by `show`, as a page shows its lists.
class ScrollSnapTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;
    static constexpr Vec2 kCentre{540, 960};

    ScrollSnapTest() {
        tp::registerUi();
        tp::installUi(engine);
        tp::GameObject& canvas = engine.createObject("Canvas");
        canvas.addComponent<tp::RectTransform>();
        canvas.addComponent<tp::Canvas>();

        tp::GameObject& object = engine.createObject("List", &canvas);
        // Adding components to an inactive object does not wake them. Each test can thus change
        // the list's fields before `show` lets it read them.
        object.setActive(false);
        auto& rect = object.addComponent<tp::RectTransform>();
        rect.setSizeDelta({1080, 400});
        object.addComponent<tp::Image>();
        scroll = &object.addComponent<tp::ScrollRect>();
        scroll->vertical = false;
        // No coasting after the release, so any later motion of the panel is the list's own
        // easing.
        scroll->inertia = false;
        // Lets the panel rest at any offset. A bounded view would pull it back by itself and
        // disturb the positions the tests measure.
        scroll->movementType = tp::MovementType::Unrestricted;
        list = &object.addComponent<ScrollSnapLayoutGroup>();

        tp::GameObject& panelObject = engine.createObject("Panel", &object);
        panel = &panelObject.addComponent<tp::RectTransform>();
        scroll->content = panel;
        tp::GameObject& centre = engine.createObject("Centre", &object);
        centre.addComponent<tp::RectTransform>().setSizeDelta({10, 10});
        for (int32_t k = 0; k < 4; ++k) {
            tp::GameObject& item = engine.createObject("Item" + std::to_string(k), &panelObject);
            item.addComponent<tp::RectTransform>();
            item.addComponent<tp::Image>();
            auto& button = item.addComponent<tp::Button>();
            // `k` is captured by value, as the loop variable is gone by the time a click arrives.
            button.clicked.subscribe([this, k] { clicks.push_back(k); });
            items.push_back(&item);
        }
        list->scrollPanel = panel;
        list->centerTransform = &centre;
        list->OnSelect.subscribe([this](tp::GameObject& item) { selected.push_back(item.name()); });
        listObject = &object;
    }

    // Activation wakes the list, which lays out its items at once and not in the next frame.
    void show() { listObject->setActive(true); }
    void frames(int32_t count) {
        for (int32_t i = 0; i < count; ++i)
            engine.runFrame(kFrame);
    }
    // A press at `from`, moved in ten steps by `by`, released; one frame each.
    void drag(Vec2 from, Vec2 by) {
        // The press gets a frame of its own before the first move, so the drag starts from a known
        // point. A whole drag takes 12 frames.
        engine.input().queuePointer(PointerAction::Down, from);
        frames(1);
        for (int32_t i = 1; i <= 10; ++i) {
            engine.input().queuePointer(PointerAction::Move, from + by * (i / 10.0f));
            frames(1);
        }
        engine.input().queuePointer(PointerAction::Up, from + by);
        frames(1);
    }
    // Runs against the items: with item k at 150k, centring it puts the panel at -150k.
    float panelX() const { return panel->anchoredPosition().x; }
    float scaleOf(int32_t k) const { return items[k]->transform().localScale().x; }

    tp::PreferenceStore prefs = tp::PreferenceStore::inMemory();
    tp::Engine engine{prefs, nullptr};
    tp::GameObject* listObject = nullptr;
    ScrollSnapLayoutGroup* list = nullptr;
    tp::ScrollRect* scroll = nullptr;
    tp::RectTransform* panel = nullptr;
    std::vector<tp::GameObject*> items;
    std::vector<std::string> selected;
    std::vector<int32_t> clicks;
};

TEST_F(ScrollSnapTest, ItWakesAtItsFirstShowingLaysOutAndSnapsTheNearestItem) {
    EXPECT_FALSE(list->isReadyForSnapping()) << "an inactive list has not woken";
    show();
    // Checked before any frame has run, so the layout belongs to the activation. The step of 150
    // is the list's default spacing.
    for (int32_t k = 0; k < 4; ++k)
        EXPECT_EQ(items[k]->getComponent<tp::RectTransform>()->anchoredPosition(),
                  Vec2(150 * k, 0));
    EXPECT_TRUE(list->isReadyForSnapping());
    frames(60);
    EXPECT_EQ(selected, std::vector<std::string>{"Item0"}) << "one event per change";
    EXPECT_EQ(list->CURRENT_ITEM_IND, 0);
    EXPECT_NEAR(scaleOf(0), 2, 1e-3);
    EXPECT_NEAR(scaleOf(1), 1, 1e-3);
    EXPECT_EQ(panelX(), 0);
}

TEST_F(ScrollSnapTest, ADragReportsTheItemItLeavesAtTheCentreAndTheReleaseEasesOntoIt) {
    show();
    // Lets the first selection of Item0 happen, so that clearing the record leaves only what the
    // drag causes.
    frames(2);
    selected.clear();
    // 290 to the left puts item 2 (at 300) nearest the centre, 10 short of it.
    drag(kCentre, {-290, 0});
    // The drag moves 29 a frame and passes the halfway marks 75 and 225 without landing on them.
    // No two items tie, so each change is reported once.
    EXPECT_EQ(std::count(selected.begin(), selected.end(), "Item2"), 1);
    EXPECT_EQ(selected.back(), "Item2");
    EXPECT_TRUE(clicks.empty()) << "a drag is no click on the item it started on";
    EXPECT_FALSE(list->dragging());
    frames(60);
    // Eased the last 10 units, from -290 to the exact place of item 2.
    EXPECT_NEAR(panelX(), -300, 1e-2);
    EXPECT_EQ(list->CURRENT_ITEM_IND, 2);
    EXPECT_NEAR(scaleOf(2), 2, 1e-3);
    EXPECT_NEAR(scaleOf(0), 1, 1e-3);
}

TEST_F(ScrollSnapTest, WhileTheFingerIsOnTheListItDoesNotSnap) {
    show();
    frames(2);
    engine.input().queuePointer(PointerAction::Down, kCentre);
    frames(1);
    for (int32_t i = 1; i <= 10; ++i) {
        // Ends at -140, 10 short of item 1, close enough that a snap would be plain to see.
        engine.input().queuePointer(PointerAction::Move, kCentre + Vec2(-14.0f * i, 0));
        frames(1);
    }
    EXPECT_TRUE(list->dragging());
    // Half a second without movement. The easing would have covered the last 10 units by now if it
    // ran during the hold.
    frames(30);
    EXPECT_NEAR(panelX(), -140, 1e-2) << "held where the finger is";
    engine.input().queuePointer(PointerAction::Up, kCentre + Vec2(-140, 0));
    frames(60);
    EXPECT_NEAR(panelX(), -150, 1e-2);
}

TEST_F(ScrollSnapTest, ATapOnAnItemStillClicksIt) {
    show();
    frames(2);
    // Item 1 lies one spacing to the right of the centre. With no move between press and release
    // the list leaves the click to the button.
    engine.input().queuePointer(PointerAction::Down, kCentre + Vec2(150, 0));
    frames(1);
    engine.input().queuePointer(PointerAction::Up, kCentre + Vec2(150, 0));
    frames(1);
    EXPECT_EQ(clicks, std::vector<int32_t>{1});
}

TEST_F(ScrollSnapTest, ANegativeSpacingSnapsToPositiveOffsets) {
    // Item k now sits at -150k, so item 2 is at -300 and the panel has to go to +300 to centre it.
    list->spacing = -150;
    show();
    frames(2);
    drag(kCentre, {290, 0});
    frames(60);
    EXPECT_NEAR(panelX(), 300, 1e-2);
    EXPECT_EQ(list->CURRENT_ITEM_IND, 2);
}

TEST_F(ScrollSnapTest, ADestroyedItemStopsTheSnappingAndTheEvents) {
    show();
    frames(2);
    // One lost item is enough: the list stops being ready, and with that the easing and the
    // selection events both end.
    engine.destroy(items[1]);
    selected.clear();
    drag(kCentre, {-290, 0});
    frames(60);
    EXPECT_FALSE(list->isReadyForSnapping());
    EXPECT_TRUE(selected.empty());
    EXPECT_NEAR(panelX(), -290, 1e-2) << "left where the drag ended";
}

TEST_F(ScrollSnapTest, WithOneItemItIsNeverReady) {
    // The snap step is the distance between the first two items, so a single active item gives the
    // list nothing to measure.
    for (int32_t k = 1; k < 4; ++k)
        items[k]->setActive(false);
    show();
    frames(30);
    EXPECT_FALSE(list->isReadyForSnapping());
    EXPECT_TRUE(selected.empty());
    // Compared exactly, because an unready list must not touch the scale even of the item at the
    // centre.
    EXPECT_EQ(scaleOf(0), 1);
}

TEST_F(ScrollSnapTest, AMoveBeforeTheListWakesTakesEffectAtItsLayout) {
    // Placed by its content where the list will lay it out.
    items[2]->getComponent<tp::RectTransform>()->setAnchoredPosition({300, 0});
    // The list is still asleep, so the target is kept until the layout that `show` starts.
    list->MoveTo(*items[2]);
    show();
    EXPECT_EQ(panelX(), -300);
    frames(2);
    // Item0 is never reported, since the panel was already moved when the first selection was
    // made.
    EXPECT_EQ(selected, std::vector<std::string>{"Item2"});
}

TEST_F(ScrollSnapTest, AMoveOnAShownListWaitsForTheNextLayoutPass) {
    show();
    frames(2);
    // Only stores the target. The panel stays put until a change of spacing or axis starts a
    // layout, and that pass carries out the move.
    list->MoveTo(*items[3]);
    frames(10);
    EXPECT_EQ(panelX(), 0) << "spacing and axis unchanged: nothing lays out again";
    list->spacing = 160;
    frames(60);
    EXPECT_EQ(list->CURRENT_ITEM_IND, 3);
    EXPECT_NEAR(panelX(), -480, 1e-2) << "item 3 now at 3 x 160";
}

TEST_F(ScrollSnapTest, ItemsBeyondTheScreenMarginAreHiddenOneAFrame) {
    list->spacing = 300; // items at x 540, 840, 1140, 1440 on a 1080-pixel screen
    show();
    frames(1);
    EXPECT_FALSE(items[2]->activeSelf()) << "1140 is past 1080 + 50";
    EXPECT_TRUE(items[3]->activeSelf()) << "the frame ended at the item it hid";
    frames(1);
    EXPECT_FALSE(items[3]->activeSelf());
    EXPECT_TRUE(items[1]->activeSelf());
    // Dragged back into view, they show again.
    drag(kCentre, {-600, 0});
    // Several frames, because a frame can end at the item it changes and more than one item has to
    // change here.
    frames(5);
    EXPECT_TRUE(items[2]->activeSelf());
    EXPECT_TRUE(items[3]->activeSelf());
    EXPECT_FALSE(items[0]->activeSelf()) << "now 540 - 600 is short of -50";
}

TEST_F(ScrollSnapTest, TheSnapStepIsTheTruncatedDistanceOfTheFirstTwoItems) {
    // The distance 150.75 is cut to a step of 150. Item 2 stands at 301.5 while the panel stops at
    // 2 x 150 = 300.
    list->spacing = 150.75f;
    show();
    frames(2);
    drag(kCentre, {-290, 0});
    frames(60);
    EXPECT_EQ(list->CURRENT_ITEM_IND, 2);
    EXPECT_NEAR(panelX(), -300, 1e-2) << "item 2 sits 1.5 off the centre mark";
}

TEST_F(ScrollSnapTest, OnlyTheScreenXHidesAnItemEvenOnAVerticalList) {
    list->scrollType = ScrollSnapLayoutGroup::ScrollType::Verical;
    // The items stand at heights 0, 600, 1200 and 1800 from the centre, and the screen ends 960
    // above and below it. Their x stays 540, which is all the hiding looks at.
    list->spacing = 600; // items 2 and 3 lie beyond the top or bottom of the screen
    show();
    frames(3);
    for (int32_t k = 0; k < 4; ++k)
        EXPECT_TRUE(items[k]->activeSelf()) << "item " << k;
}

TEST_F(ScrollSnapTest, ItemsTiedForTheCentreAreEachSelectedAndTheLastStays) {
    show();
    frames(2);
    selected.clear();
    engine.input().queuePointer(PointerAction::Down, kCentre);
    frames(1);
    // Five steps of 15 end at -75, where items 0 and 1 are both exactly 75 from the centre.
    for (int32_t i = 1; i <= 5; ++i) {
        engine.input().queuePointer(PointerAction::Move, kCentre + Vec2(-15.0f * i, 0));
        frames(1);
    }
    frames(1);
    // Held halfway between items 0 and 1: each frame reports both, item 1 last.
    selected.clear();
    frames(2);
    // Both items count as nearest, so each frame the selection goes to Item0 and then to Item1.
    // That makes Item0 a change again in the next frame, and the events go on as long as the tie
    // is held.
    EXPECT_EQ(selected, (std::vector<std::string>{"Item0", "Item1", "Item0", "Item1"}));
    EXPECT_EQ(list->CURRENT_ITEM_IND, 1);
}

TEST_F(ScrollSnapTest, AVerticalListLaysOutAgainOnItsFirstFrameAndScrollsUpAndDown) {
    list->scrollType = ScrollSnapLayoutGroup::ScrollType::Verical;
    show();
    // The list is already shown, so the move waits for a layout. A vertical list does one in its
    // first frame, which is why no change of spacing is needed here.
    list->MoveTo(*items[1]);
    frames(1);
    // The fixture had set the opposite axes. The list switches the scroll view to match its own
    // direction.
    EXPECT_FALSE(scroll->horizontal);
    EXPECT_TRUE(scroll->vertical);
    // Vertical items stack upward, so item 2 is at +300 and the panel goes down to centre a later
    // item.
    EXPECT_EQ(items[2]->getComponent<tp::RectTransform>()->anchoredPosition(), Vec2(0, 300));
    EXPECT_NEAR(panel->anchoredPosition().y, -150, 1) << "the move was applied by that layout";
    frames(2);
    EXPECT_EQ(list->CURRENT_ITEM_IND, 1);
}

TEST_F(ScrollSnapTest, ACircularListBendsItsItemsAwayFromTheCentredOne) {
    list->circular = true;
    show();
    // The bend is eased in over many frames. It settles at 35 units for each place away from the
    // centred item, so item 3 ends at -105.
    frames(120);
    for (int32_t k = 0; k < 4; ++k)
        EXPECT_NEAR(items[k]->getComponent<tp::RectTransform>()->anchoredPosition().x, -35.0f * k,
                    0.1)
            << "item " << k;
    // Changed on a running list without a new layout: the bend is worked out every frame, so the
    // items swing over to the other side.
    list->rightCircular = true;
    frames(120);
    EXPECT_NEAR(items[3]->getComponent<tp::RectTransform>()->anchoredPosition().x, 105, 0.1);
}

// The older strip, made by Create over a 1080 x 1920 canvas from three 100 x 100 templates,
// 200 apart.
class ScrollRectSnapTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    ScrollRectSnapTest() {
        tp::registerUi();
        tp::installUi(engine);
        tp::GameObject& canvasObject = engine.createObject("Canvas");
        canvasObject.addComponent<tp::RectTransform>();
        tp::Canvas& canvas = canvasObject.addComponent<tp::Canvas>();
        tp::GameObject& shelf = engine.createObject("Templates");
        // Keeps the templates themselves out of sight; only the copies made from them are meant to
        // be used.
        shelf.setActive(false);
        std::vector<const tp::GameObject*> templates;
        for (const char* name : {"A", "B", "C"}) {
            tp::GameObject& t = engine.createObject(name, &shelf);
            t.addComponent<tp::RectTransform>();
            t.addComponent<tp::Image>();
            // Each template's own flag stays on although its parent is off, so a copy placed under
            // the strip is active.
            t.setActive(true);
            templates.push_back(&t);
        }
        strip = &ScrollRectSnap::Create(templates, canvas, {1, 1, 1});
        strip->OnSelect.subscribe(
            [this](tp::GameObject& item) { selected.push_back(item.name()); });
        strip->OnDeselect.subscribe([this](tp::GameObject&) { ++deselections; });
        strip->OnPanelSelect.subscribe([this] { ++panelSelections; });
        // This frame already selects A and reports the other two as deselected. Counts in the
        // tests have to include it.
        frames(1);
    }
    void frames(int32_t count) {
        for (int32_t i = 0; i < count; ++i)
            engine.runFrame(kFrame);
    }
    float panelX() const { return strip->scrollPanel->anchoredPosition().x; }

    tp::PreferenceStore prefs = tp::PreferenceStore::inMemory();
    tp::Engine engine{prefs, nullptr};
    ScrollRectSnap* strip = nullptr;
    std::vector<std::string> selected;
    int32_t deselections = 0;
    int32_t panelSelections = 0;
};

TEST_F(ScrollRectSnapTest, CreateBuildsTheStripAndItSelectsTheCentredItem) {
    // Ends the test on a wrong size, since the lines below index the items.
    ASSERT_EQ(strip->items.size(), 3u);
    EXPECT_EQ(strip->gameObject().name(), "ItemHolder");
    EXPECT_EQ(strip->items[1]->name(), "B") << "copies keep the template's name";
    EXPECT_EQ(strip->items[2]->getComponent<tp::RectTransform>()->anchoredPosition(), Vec2(400, 0));
    frames(30);
    // Selection is reported on a change only, unlike deselection, which repeats each frame: 1
    // frame in the fixture and 30 here, for 2 items.
    EXPECT_EQ(selected, std::vector<std::string>{"A"});
    EXPECT_EQ(deselections, 31 * 2) << "the others are reported every frame";
    EXPECT_NEAR(strip->items[0]->transform().localScale().x, 2, 1e-3);
    // The items off the centre shrink to half, where the newer list keeps them at 1.
    EXPECT_NEAR(strip->items[1]->transform().localScale().x, 0.5f, 1e-3);
}

TEST_F(ScrollRectSnapTest, ADragSelectsTheNearestItemAndTheReleaseEasesOntoIt) {
    const Vec2 from{540, 960};
    engine.input().queuePointer(PointerAction::Down, from);
    frames(1);
    for (int32_t i = 1; i <= 10; ++i) {
        // Ends at -390, 10 short of C at 400. Steps of 39 never land on the halfway marks 100 and
        // 300, so no two items tie.
        engine.input().queuePointer(PointerAction::Move, from + Vec2(-39.0f * i, 0));
        frames(1);
    }
    engine.input().queuePointer(PointerAction::Up, from + Vec2(-390, 0));
    frames(60);
    EXPECT_EQ(selected.back(), "C");
    EXPECT_NEAR(panelX(), -400, 1e-2);
}

TEST_F(ScrollRectSnapTest, APressOnTheStripItselfSelectsThePanelAndForgetsTheItem) {
    frames(2);
    // Drops the A of the start, so the entry found below must come from after the press.
    selected.clear();
    const Vec2 offItems{540, 1500}; // on the strip's own image, above the items
    engine.input().queuePointer(PointerAction::Down, offItems);
    frames(1);
    engine.input().queuePointer(PointerAction::Up, offItems);
    frames(1);
    EXPECT_EQ(panelSelections, 1);
    // A never left the centre. The press on the panel cleared the remembered item, so A counts as
    // a new selection.
    EXPECT_EQ(selected, std::vector<std::string>{"A"}) << "reported again after the panel";
}

TEST_F(ScrollRectSnapTest, OutOfFocusNothingIsSelected) {
    // The strip now needs a press in the same frame to be in focus.
    strip->alwaysInFocus = false;
    // Gives the change time to take effect before the count is taken.
    frames(2);
    EXPECT_FALSE(strip->isFocus) << "no press this frame";
    const int32_t before = deselections;
    frames(1);
    // In focus the centred item is left out and the count is 2 a frame; out of focus all three are
    // reported.
    EXPECT_EQ(deselections - before, 3) << "every item, the centred one too";
}

// Borrows only the panel and the items from the fixture. The list is never shown, so it cannot lay
// them out or move the panel.
TEST_F(ScrollSnapTest, TheVerticalGridShowsAnItemAtTheTop) {
    tp::GameObject& grid = engine.createObject("Grid");
    auto& group = grid.addComponent<VerticalScrollGridLayoutGroup>();
    group.putItemsUnderThisObject = &panel->gameObject();
    // An x other than zero, to show that the move changes the height only.
    panel->setAnchoredPosition({12, 0});
    items[2]->getComponent<tp::RectTransform>()->setAnchoredPosition({0, -340});
    group.MoveTo(*items[2]);
    // The panel rises by as much as the item lies below its origin, -340 becoming 340. It holds at
    // once, with no frame run.
    EXPECT_EQ(panel->anchoredPosition(), Vec2(12, 340));
}

} // namespace
} // namespace framework::utilities_tests
