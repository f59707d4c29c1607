// The layout redoes only what a change reaches, and what it leaves is what a full layout gives.

#include "ui_fixture.h"

#include <platform/camera/camera.h>
#include <platform/maths/rotation.h>
#include <platform/ui/layout_group.h>
#include <platform/ui/ui_layout.h>

#include <functional>
#include <string>
#include <vector>

namespace tp::ui_tests {
namespace {

// Every element's rects and the draw list, to hold one pass's result beside another's.
struct LayoutSnapshot {
    struct Element {
        std::string path;
        Rect rect;
        Rect screenRect;
        friend bool operator==(const Element&, const Element&) = default;
    };
    struct Item {
        const Graphic* graphic;
        Rect screenRect;
        Rect clip;
        float alpha;
        bool takesRays;
        friend bool operator==(const Item&, const Item&) = default;
    };
    std::vector<Element> elements;
    std::vector<Item> items;
    friend bool operator==(const LayoutSnapshot&, const LayoutSnapshot&) = default;
};

void markTree(const GameObject& object) {
    if (RectTransform* rect = object.getComponent<RectTransform>())
        rect->markLayoutDirty();
    for (const auto& child : object.children())
        markTree(*child);
}

void addElements(const GameObject& object, LayoutSnapshot& into) {
    if (!object.activeInHierarchy())
        return;
    if (const RectTransform* rect = object.getComponent<RectTransform>())
        into.elements.push_back({object.path(), rect->rect(), rect->screenRect()});
    for (const auto& child : object.children())
        if (child->isAlive())
            addElements(*child, into);
}

class LayoutDirtyTest : public UiTest {
public:
    LayoutDirtyTest() {
        screen(1080, 1920);
        root = &canvas();
        GameObject& top = root->gameObject();
        panel = &element(top, "Panel", {0, 0}, {400, 300});
        panel->gameObject().addComponent<Image>();
        group = &panel->gameObject().addComponent<CanvasGroup>();
        label = &element(panel->gameObject(), "Label", {0, 50}, {200, 50})
                     .gameObject()
                     .addComponent<Text>();
        label->setText("old");
        icon = &element(panel->gameObject(), "Icon", {0, -50}, {50, 50});
        iconImage = &icon->gameObject().addComponent<Image>();
        hidden = &element(panel->gameObject(), "Hidden", {100, 0}, {20, 20}).gameObject();
        hidden->addComponent<Image>();
        hidden->setActive(false);
        row = &element(top, "Row", {0, -400}, {600, 100});
        row->gameObject().addComponent<HorizontalLayoutGroup>();
        for (const char* name : {"Cell0", "Cell1", "Cell2"}) {
            cells.push_back(&element(row->gameObject(), name));
            cells.back()->gameObject().addComponent<Image>();
        }
        other = &element(top, "Other", {300, 600}, {80, 80});
        otherImage = &other->gameObject().addComponent<Image>();
        frames(2);
    }

    using UiTest::engine;
    using UiTest::frames;
    using UiTest::screen;

    UiLayoutSystem& layout() { return *engine.system<UiLayoutSystem>(); }
    uint64_t laidOut() { return layout().elementsLaidOut(); }

    LayoutSnapshot snapshot(const GameObject* tree = nullptr) {
        LayoutSnapshot s;
        addElements(tree ? *tree : root->gameObject(), s);
        for (const UiDrawItem& item : layout().drawList())
            s.items.push_back(
                {item.graphic.get(), item.screenRect, item.clip, item.alpha, item.takesRays});
        return s;
    }
    // What a layout of everything from scratch gives for the tree as it stands.
    LayoutSnapshot fullLayout(const GameObject* tree = nullptr) {
        const GameObject& top = tree ? *tree : root->gameObject();
        markTree(top);
        layout().layout();
        return snapshot(&top);
    }
    // A unit carrying a world canvas with a bar on it, seen through a camera of its own.
    struct WorldBar {
        GameObject* camera;
        GameObject* unit;
        GameObject* canvas;
        RectTransform* bar;
    };
    WorldBar worldBar() {
        GameObject& cameraObject = engine.createObject("Camera");
        Camera& camera = cameraObject.addComponent<Camera>();
        cameraObject.transform().setPosition({0, 0, -10});
        GameObject& unit = engine.createObject("Unit");
        GameObject& barCanvas = engine.createObject("BarCanvas", &unit);
        barCanvas.addComponent<RectTransform>().setSizeDelta({2, 0.5f});
        Canvas& world = barCanvas.addComponent<Canvas>();
        world.setRenderMode(RenderMode::WorldSpace);
        world.setWorldCamera(&camera);
        RectTransform& bar = element(barCanvas, "Bar", {-0.2f, 0}, {1.5f, 0.25f});
        bar.gameObject().addComponent<Image>();
        return {&cameraObject, &unit, &barCanvas, &bar};
    }
    bool drawn(const Graphic& graphic) {
        for (const UiDrawItem& item : layout().drawList())
            if (item.graphic.get() == &graphic)
                return true;
        return false;
    }

    Canvas* root = nullptr;
    RectTransform* panel = nullptr;
    CanvasGroup* group = nullptr;
    Text* label = nullptr;
    RectTransform* icon = nullptr;
    Image* iconImage = nullptr;
    GameObject* hidden = nullptr;
    RectTransform* row = nullptr;
    std::vector<RectTransform*> cells;
    RectTransform* other = nullptr;
    Image* otherImage = nullptr;
};

// One more copy of the scene, for a case of a table.
struct FreshScene final : LayoutDirtyTest {
    void TestBody() override {}
};

TEST_F(LayoutDirtyTest, FramesWithNothingChangedLayOutNothing) {
    const uint64_t before = laidOut();
    const LayoutSnapshot still = snapshot();
    const uint64_t passes = layout().pass();
    frames(3);
    layout().layout();
    EXPECT_GT(layout().pass(), passes) << "input and render still ask";
    EXPECT_EQ(laidOut(), before);
    EXPECT_EQ(snapshot(), still);
}

TEST_F(LayoutDirtyTest, ObjectsComingAndGoingOutsideTheCanvasesGatherNothingAgain) {
    const uint64_t merges = layout().drawListMerges();
    const uint64_t before = laidOut();
    for (int32_t i = 0; i < 3; ++i) {
        GameObject& shot = engine.createObject("Shot");
        frames();
        shot.setActive(false);
        frames();
        engine.destroy(&shot);
        frames();
    }
    EXPECT_EQ(layout().drawListMerges(), merges);
    EXPECT_EQ(laidOut(), before);
    EXPECT_TRUE(drawn(*label));
}

// Each change lays out what depends on it, once however many passes the frame asks for, and
// leaves exactly what a layout of everything would. A scene of its own for each case, one at a
// time: the engine allows no other beside it.
TEST(LayoutDirty, EachChangeLaysOutOnlyWhatDependsOnItAndMatchesAFullLayout) {
    // Of those laid out, how many kept their place in their parent and only moved with it.
    struct Case {
        const char* name;
        std::function<void(LayoutDirtyTest&)> change;
        uint64_t wantLaidOut;
        uint64_t wantOnlyMoved = 0;
    };
    const std::vector<Case> cases = {
        {"a text", [](LayoutDirtyTest& t) { t.label->setText("new"); }, 1},
        // The panel, its label and its icon.
        {"a rect field",
         [](LayoutDirtyTest& t) {
             t.panel->setSizeDelta({500, 300});
         },
         3},
        {"a transform moved by a tween or game code",
         [](LayoutDirtyTest& t) {
             t.icon->transform().setLocalPosition({5, 5, 0});
         },
         1},
        {"a canvas group's alpha", [](LayoutDirtyTest& t) { t.group->setAlpha(0.5f); }, 3, 2},
        {"a panel moved by a tween",
         [](LayoutDirtyTest& t) {
             t.panel->transform().setLocalPosition({30, -20, 0});
         },
         3, 2},
        {"a graphic's raycast target",
         [](LayoutDirtyTest& t) { t.iconImage->setRaycastTarget(false); }, 1},
        {"a graphic switched off", [](LayoutDirtyTest& t) { t.otherImage->setEnabled(false); }, 1},
        // Its siblings are copied: the switched-off element's items just leave.
        {"an element switched off",
         [](LayoutDirtyTest& t) { t.icon->gameObject().setActive(false); }, 0},
        {"an element switched on", [](LayoutDirtyTest& t) { t.hidden->setActive(true); }, 1},
        // A layout group places every child again when one of them changes size.
        {"a child of a layout group",
         [](LayoutDirtyTest& t) {
             t.cells[1]->setSizeDelta({200, 100});
         },
         3},
        {"an order of siblings",
         [](LayoutDirtyTest& t) { t.cells[2]->gameObject().setSiblingIndex(0); }, 4},
        // The icon under its new parent, which is laid out again with it, and the old parent
        // with the label it keeps, which only moves with it.
        {"a parent",
         [](LayoutDirtyTest& t) { t.icon->gameObject().setParent(&t.other->gameObject(), false); },
         4, 1},
        {"a clone",
         [](LayoutDirtyTest& t) {
             t.engine.instantiate(t.label->gameObject(), &t.panel->gameObject());
         },
         4, 2},
        {"a destroyed element",
         [](LayoutDirtyTest& t) { t.engine.destroy(&t.label->gameObject()); }, 2, 1},
        // The reference matches the screen whichever side the canvas follows: the panel, its
        // children, the row and the other element keep their place. The row's cells are
        // arranged again.
        {"a canvas field", [](LayoutDirtyTest& t) { t.root->setMatchWidthOrHeight(1); }, 9, 5},
        // The canvas's size in its own units stays; only its scale follows the screen.
        {"the screen", [](LayoutDirtyTest& t) { t.screen(720, 1280); }, 9, 5},
        // Everything is placed again but the panel's children, whose parent only moved.
        {"a screen of another shape", [](LayoutDirtyTest& t) { t.screen(1080, 1080); }, 9, 2},
    };
    for (const Case& c : cases) {
        FreshScene t;
        const uint64_t before = t.laidOut();
        const uint64_t movedBefore = t.layout().elementsOnlyMoved();
        c.change(t);
        t.frames(2);
        EXPECT_EQ(t.laidOut() - before, c.wantLaidOut) << c.name;
        EXPECT_EQ(t.layout().elementsOnlyMoved() - movedBefore, c.wantOnlyMoved) << c.name;
        const LayoutSnapshot incremental = t.snapshot();
        EXPECT_EQ(incremental, t.fullLayout()) << c.name;
    }
}

TEST_F(LayoutDirtyTest, TheDrawListFollowsElementsSwitchedOffAndOn) {
    Image& hiddenImage = *hidden->getComponent<Image>();
    hidden->setActive(true);
    icon->gameObject().setActive(false);
    frames();
    EXPECT_TRUE(drawn(hiddenImage));
    EXPECT_FALSE(drawn(*iconImage));
    EXPECT_TRUE(drawn(*label));
}

TEST_F(LayoutDirtyTest, AWorldCanvasIsLaidOutAgainOnlyWhenItsCameraOrPlaceMoves) {
    const WorldBar scene = worldBar();
    GameObject& unit = *scene.unit;
    GameObject& cameraObject = *scene.camera;
    frames();

    uint64_t before = laidOut();
    frames(2);
    EXPECT_EQ(laidOut(), before) << "nothing moved";

    unit.transform().setPosition({1, 0, 0});
    frames();
    EXPECT_EQ(laidOut() - before, 2u) << "the unit carrying the canvas moved";
    before = laidOut();
    cameraObject.transform().setPosition({0, 1, -10});
    frames();
    EXPECT_EQ(laidOut() - before, 2u) << "the camera moved";
    const LayoutSnapshot incremental = snapshot();
    EXPECT_EQ(incremental, fullLayout());
}

// A world canvas turned every frame tells the elements above it, if any, without searching the
// unit's components each time; a parent that gains an element, or a new parent, is searched.
TEST_F(LayoutDirtyTest, AWorldCanvasSearchesAPlainParentOnlyAfterItChanges) {
    const WorldBar scene = worldBar();
    GameObject& unit = *scene.unit;
    GameObject& barCanvas = *scene.canvas;
    frames();
    auto turn = [&](float degrees) {
        barCanvas.transform().setRotation(eulerToQuat({degrees, 0, 0}));
    };
    turn(5);
    uint64_t searched = RectTransform::objectsAboveSearched();
    for (int32_t step = 1; step <= 3; ++step)
        turn(10.0f * static_cast<float>(step));
    EXPECT_EQ(RectTransform::objectsAboveSearched(), searched) << "the same plain parent";

    RectTransform& unitElement = unit.addComponent<RectTransform>();
    EXPECT_FALSE(unitElement.subtreeLayoutDirty());
    turn(50);
    EXPECT_TRUE(unitElement.subtreeLayoutDirty()) << "the parent gained an element";

    GameObject& carrier = engine.createObject("Carrier");
    searched = RectTransform::objectsAboveSearched();
    barCanvas.setParent(&carrier);
    turn(60);
    turn(70);
    EXPECT_EQ(RectTransform::objectsAboveSearched() - searched, 1u) << "a new parent, once";
}

// Shots coming and going make the layout look for the root canvases again; a world canvas under
// a unit is known to be one without a search of the unit's components until what is above it
// changes, and a canvas that comes above it takes it in.
TEST_F(LayoutDirtyTest, AWorldCanvasIsKnownToBeARootUntilWhatIsAboveItChanges) {
    const WorldBar scene = worldBar();
    const Image& barImage = *scene.bar->gameObject().getComponent<Image>();
    frames();
    auto sortedBy = [&]() -> const Canvas* {
        for (const UiDrawItem& item : layout().drawList())
            if (item.graphic.get() == &barImage)
                return item.canvas;
        return nullptr;
    };
    const Canvas* own = scene.canvas->getComponent<Canvas>();
    ASSERT_EQ(sortedBy(), own);

    uint64_t searched = layout().rootSearches();
    for (int32_t i = 0; i < 3; ++i) {
        GameObject& shot = engine.createObject("Shot", scene.unit);
        frames();
        engine.destroy(&shot);
        frames();
    }
    EXPECT_EQ(layout().rootSearches(), searched) << "the same unit above it";

    GameObject& carrier = engine.createObject("Carrier");
    scene.unit->setParent(&carrier);
    frames();
    EXPECT_EQ(layout().rootSearches() - searched, 1u) << "a new object above it, once";
    EXPECT_EQ(sortedBy(), own);

    Canvas& above = scene.unit->addComponent<Canvas>();
    frames();
    EXPECT_EQ(sortedBy(), &above) << "a canvas added above it";
    above.setEnabled(false);
    frames();
    EXPECT_EQ(sortedBy(), own) << "the canvas above it switched off";
    const LayoutSnapshot incremental = snapshot(scene.unit);
    EXPECT_EQ(incremental, fullLayout(scene.unit));
}

// A health bar over a unit that walks every frame, turned back to one heading as the battle
// turns it: placed each frame without a walk of its tree unless something in it changed,
// projected only when a rect is read, and then just as a layout from scratch would have placed
// it.
TEST_F(LayoutDirtyTest, AMovingWorldCanvasIsCarriedWholeAndProjectedOnlyWhenRead) {
    const WorldBar scene = worldBar();
    GameObject& barCanvas = *scene.canvas;
    stretched(barCanvas, "Back").gameObject().addComponent<Image>();
    stretched(scene.bar->gameObject(), "Fill").gameObject().addComponent<Image>();
    frames();
    (void)layout().drawList();

    // Resized, the bar is placed again and so is its fill: only the back keeps its place.
    for (int32_t step = 1; step <= 4; ++step) {
        const bool resized = step == 3; // the bar's own change is laid out by a walk
        const uint64_t projected = RectTransform::screenRectsWorkedOut();
        const uint64_t placed = laidOut();
        const uint64_t carried = layout().elementsOnlyMoved();
        const uint64_t whole = layout().canvasesMovedWhole();
        const uint64_t merges = layout().drawListMerges();
        const auto along = static_cast<float>(step);
        scene.unit->transform().setPosition({0.5f * along, 0.1f, 0});
        barCanvas.transform().setRotation(eulerToQuat({10 * along, 0, 0}));
        if (resized)
            scene.bar->setSizeDelta({1.2f, 0.25f});
        frames(2);
        EXPECT_EQ(laidOut() - placed, 4u) << "step " << step;
        EXPECT_EQ(layout().elementsOnlyMoved() - carried, resized ? 1u : 3u) << "step " << step;
        EXPECT_EQ(layout().canvasesMovedWhole() - whole, resized ? 0u : 1u) << "step " << step;
        EXPECT_EQ(layout().drawListMerges(), merges) << "the same items at step " << step;
        EXPECT_EQ(RectTransform::screenRectsWorkedOut(), projected)
            << "nothing read a rect at step " << step;
        const LayoutSnapshot moved = snapshot(&barCanvas);
        EXPECT_EQ(RectTransform::screenRectsWorkedOut() - projected, 4u) << "step " << step;
        EXPECT_EQ(moved, fullLayout(&barCanvas)) << "step " << step;
    }
    const Rect& shown = scene.bar->screenRect();
    EXPECT_GT(shown.size().x, 0);
    EXPECT_GT(shown.size().y, 0);
}

} // namespace
} // namespace tp::ui_tests
