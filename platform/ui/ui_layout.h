// The layout of canvases and the draw list of their graphics, in the order they are drawn.
#pragma once

#include <platform/core/engine.h>
#include <platform/core/handle.h>
#include <platform/ui/canvas.h>
#include <platform/ui/graphic.h>
#include <platform/ui/rect_transform.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tp {

class LayoutGroup;
class ScrollRect;

// One graphic in draw order, as the last layout pass found it.
struct UiDrawItem {
    Handle<Graphic> graphic;
    const RectTransform* rect = nullptr; // on the graphic's object; valid while graphic is
    const Canvas* canvas = nullptr;      // the canvas that sorts it
    Rect screenRect;                     // pixels
    Rect clip;                           // pixels; the whole item when nothing clips it
    float alpha = 1;                     // canvas groups' alpha (the colour's not included)
    bool takesRays = false;
    // The screen rect (and the clip, unless a mask's) is read from the rect's placement by
    // drawList(), after a pass that placed it.
    bool fromPlacement = false;
    bool clipped = false;
};

// Lays out every active canvas, in the render phase and whenever input needs fresh rects, and
// keeps the draw list: canvases by sorting order (overlays above the rest), then depth first
// in sibling order, so later items draw over earlier ones.
//
// A pass lays out only what changed since the last one: an element marked dirty (its fields,
// its transform, its graphics, its place in the tree) with everything below it, a canvas whose
// screen, camera or place in the world moved. An unchanged subtree keeps its rects and its draw
// items, so a second pass in a frame with nothing changed costs a few comparisons.
class UiLayoutSystem final : public EngineSystem, public TreeObserver {
public:
    explicit UiLayoutSystem(Engine& engine);
    ~UiLayoutSystem() override;
    UiLayoutSystem(const UiLayoutSystem&) = delete;
    UiLayoutSystem& operator=(const UiLayoutSystem&) = delete;

    void render() override { layout(); }
    void treeChanged(GameObject& object) override;

    void layout();
    const std::vector<UiDrawItem>& drawList() const;
    // Calls of layout() so far, whether or not they found anything to do.
    uint64_t pass() const { return pass_; }
    // Elements placed since the system began; a pass that finds nothing changed adds none.
    uint64_t elementsLaidOut() const { return elementsLaidOut_; }
    // Of those, the ones whose place in their parent's rect was kept and only the world
    // placement worked out again, under a canvas or element that moved as a whole.
    uint64_t elementsOnlyMoved() const { return elementsOnlyMoved_; }
    // Times the draw list was gathered again from the canvases: not when their items only moved.
    uint64_t drawListMerges() const { return drawListMerges_; }
    // Canvases that moved with nothing in them changed, whose elements were carried along
    // without a walk of their tree.
    uint64_t canvasesMovedWhole() const { return canvasesMovedWhole_; }
    // Times a canvas's parents were searched for a canvas above it: once, and again only after
    // the objects above it change or one of them has a component added.
    uint64_t rootSearches() const { return rootSearches_; }
    // Whether the element was reached by the last pass (active, under an active canvas).
    bool shown(const RectTransform& rect) const;

    void addCanvas(Canvas& canvas);
    void removeCanvas(const Canvas& canvas);

private:
    struct Context {
        const Canvas* canvas = nullptr;
        const ScreenProjection* projection = nullptr; // world-space canvases only
        bool overlay = true;
        int32_t sortingOrder = 0;
        float alpha = 1;
        bool blocksRaycasts = true;
        bool clipped = false;
        Rect clip;
        std::vector<const GameObject*> viewports;
        Mat4 world{1.0f}; // of the element being visited; passed down so no chain is walked twice
        int32_t placedIndex = -1; // of the element being visited in its record's `placed`
    };
    // What the layout reads on an object, found in one scan of its components: the first of
    // each kind, as getComponent would, and whether it has any canvas group or graphic.
    struct ElementParts {
        RectTransform* rect = nullptr;
        Canvas* canvas = nullptr;
        ScrollRect* scroll = nullptr;
        RectMask* mask = nullptr;
        LayoutGroup* arranger = nullptr;
        bool groups = false;
        bool graphics = false;
    };
    // What a visit redoes of an element: nothing unless something below it changed, its world
    // placement only, or its place in its parent's rect too.
    enum class Redo : uint8_t { None, Move, Place };
    struct SortKey {
        int32_t overlay;
        int32_t sortingOrder;
        friend bool operator==(const SortKey&, const SortKey&) = default;
    };
    // What a pass did to a canvas's draw items.
    enum class Outcome : uint8_t { Unchanged, RectsMoved, ItemsChanged };
    // What one root canvas's last pass left, and what it was laid out with.
    struct CanvasRecord {
        Handle<Canvas> canvas;
        Handle<RectTransform> rect; // the canvas's own
        uint32_t id = 0;
        bool laidOut = false;
        std::vector<UiDrawItem> items; // depth first
        std::vector<SortKey> keys;     // one per item
        Mat4 parentWorld{1.0f};
        // The parent's transform and its world version when parentWorld was worked out; while
        // the trees keep their shape, an equal version means an equal parentWorld.
        const Transform* parent = nullptr;
        uint32_t parentWorldVersion = 0;
        uint64_t parentKnownAt = 0;
        Vec2 screen{0, 0};
        ScreenProjection projection;
        // Every element below the canvas in the order the last full walk reached them, each
        // with its parent's index (-1 for the canvas); valid while nothing in the tree changed
        // and the walk met nothing a move alone would redo differently (a layout group, a
        // mask, a rect a scroll view had moved).
        struct Placed {
            Handle<RectTransform> rect;
            int32_t parent;
        };
        std::vector<Placed> placed;
        bool movesWhole = false;
    };
    // The record being rebuilt, with the items of its last pass still to be taken over.
    struct Walk {
        CanvasRecord& record;
        std::vector<UiDrawItem> oldItems;
        std::vector<SortKey> oldKeys;
        bool sameItems = true;   // so far, the new items are the old ones, in their places
        bool reachesAll = false; // the walk visits every element, so `placed` is rebuilt
        bool movesWhole = true;
    };
    // Where the subtree being visited starts in the old and the new item list.
    struct Span {
        uint32_t oldBegin = 0;
        uint32_t newBegin = 0;
    };

    // True when the root canvases, or their order, changed.
    bool refreshRoots();
    CanvasRecord& recordFor(Canvas& canvas);
    // The canvas's camera; the main camera is looked up once a pass.
    const Camera* cameraOf(const Canvas& canvas);
    const ScreenProjection& projectionOf(const Camera& camera);
    // Whether what places the canvas in the world (its parents' transforms) has moved.
    static bool parentMoved(const GameObject& object, CanvasRecord& record);
    // Lays out what changed in one root canvas.
    Outcome layoutCanvas(Canvas& canvas, CanvasRecord& record);
    // Carries every element of a canvas that moved as a whole; false when one is gone.
    bool moveWhole(CanvasRecord& record, const Context& context);
    static ElementParts partsOf(const GameObject& object);
    void visit(GameObject& object, const RectTransform& parent, Context context, Redo redo,
               Span parentSpan, Walk& walk);
    void visitContent(GameObject& object, RectTransform& rect, const ElementParts& parts,
                      Context& context, Redo children, Span span, Walk& walk);
    void addDrawItems(const GameObject& object, const RectTransform& rect, const Context& context,
                      Walk& walk);
    void mergeDrawList();
    static Mat4 localMatrix(const Transform& t);

    // An enabled canvas, and what it takes to know it is still a root canvas without a search
    // of its parents' components: the objects above it with the component additions each had
    // when none of them held a canvas. Components are only appended, so while every object
    // there is the same with no addition since, none holds one yet.
    struct KnownCanvas {
        Handle<Canvas> canvas;
        bool rootWhileSame = false;
        std::vector<std::pair<const GameObject*, uint64_t>> above;
    };
    bool isRoot(KnownCanvas& known, const Canvas& canvas);

    Engine& engine_;
    std::vector<KnownCanvas> canvases_;
    uint64_t canvasChanges_ = 1;
    // The root canvases in registration order, worked out again after the trees change.
    std::vector<Handle<Canvas>> roots_;
    std::vector<Handle<Canvas>> rootsFound_; // refreshRoots' own, kept for its capacity
    std::vector<CanvasRecord*> rootRecords_; // one per root; records_ keeps its nodes in place
    uint64_t rootsKnownAt_ = 0;
    uint64_t rootsCanvasChanges_ = 0;
    std::unordered_map<const Canvas*, CanvasRecord> records_;
    uint32_t nextRecordId_ = 1;
    // The camera snapshots of this pass: no camera moves while the canvases are laid out.
    std::vector<std::pair<const Camera*, ScreenProjection>> projections_;
    const Camera* mainCamera_ = nullptr;
    bool mainCameraKnown_ = false;
    mutable std::vector<UiDrawItem> drawList_;
    mutable bool drawListStale_ = false; // some item's rect was placed since it was read
    std::vector<GameObject*> children_;  // a stack of the children being visited, level by level
    // Buffers kept between passes so a pass allocates nothing once the lists have grown.
    std::vector<UiDrawItem> spareItems_;
    std::vector<SortKey> spareKeys_;
    std::vector<SortKey> mergeKeys_;
    std::vector<size_t> mergeOrder_;
    std::vector<UiDrawItem> mergeSorted_;
    uint64_t pass_ = 0;
    uint64_t elementsLaidOut_ = 0;
    uint64_t elementsOnlyMoved_ = 0;
    uint64_t drawListMerges_ = 0;
    uint64_t canvasesMovedWhole_ = 0;
    uint64_t rootSearches_ = 0;
    std::vector<Mat4> placedWorlds_; // moveWhole's, one per element
    Vec2 screen_{1080, 1920};
};

} // namespace tp
