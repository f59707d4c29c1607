// The layout pass over every canvas, and the draw list it leaves.
#include <platform/core/component_kind.h>
#include <platform/core/game_object.h>
#include <platform/ui/layout_group.h>
#include <platform/ui/scroll_rect.h>
#include <platform/ui/ui_layout.h>

#include <algorithm>
#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <iterator>
#include <numeric>
#include <utility>

namespace tp {

namespace {

// Places the elements of the canvases and keeps a sorted draw list, redoing as little as it can. A
// pass settles which canvases are roots, then for each root does nothing, shifts its elements as a
// block, or walks the changed parts of its tree. A record per root canvas, a cache on each rect
// and the rects' dirty flags decide how far a walk goes. Records hold draw items and sort keys,
// merged into one list when items change; screen rects are filled in when that list is next read.
// This search finds the canvases present at construction, and addCanvas takes later ones.
void findCanvases(GameObject& object, UiLayoutSystem& system) {
    for (Canvas* canvas : object.getComponents<Canvas>())
        if (canvas->isActiveAndEnabled())
            system.addCanvas(*canvas);
    for (const auto& child : object.children())
        if (child->isAlive())
            findCanvases(*child, system);
}

enum Role : uint8_t {
    kRect = 1,
    kCanvas = 2,
    kGroup = 4,
    kGraphic = 8,
    kScroll = 16,
    kMask = 32,
    kArranger = 64,
};

// The roles of a component's type, worked out at the first sight of the type.
uint8_t rolesOf(const Component& component) {
    static std::vector<int16_t> byKind; // -1: not seen yet
    const auto kind = static_cast<size_t>(component.dynamicKind());
    if (kind >= byKind.size())
        byKind.resize(kind + 1, -1);
    // The reference is taken after the resize, which may move the table. Entries are wider than a
    // byte so that -1 stays apart from every role set, 0 included.
    int16_t& roles = byKind[kind];
    if (roles < 0)
        roles = static_cast<int16_t>((detail::isA<RectTransform>(component) ? kRect : 0) |
                                     (detail::isA<Canvas>(component) ? kCanvas : 0) |
                                     (detail::isA<CanvasGroup>(component) ? kGroup : 0) |
                                     (detail::isA<Graphic>(component) ? kGraphic : 0) |
                                     (detail::isA<ScrollRect>(component) ? kScroll : 0) |
                                     (detail::isA<RectMask>(component) ? kMask : 0) |
                                     (detail::isA<LayoutGroup>(component) ? kArranger : 0));
    return static_cast<uint8_t>(roles);
}

// Bit for bit: a rect of -0 over one of 0 places its children differently.
bool sameRect(const Rect& a, const Rect& b) {
    return std::memcmp(&a, &b, sizeof(Rect)) == 0;
}

// The same graphic drawn the same way, wherever its rect now is.
bool sameItem(const UiDrawItem& a, const UiDrawItem& b) {
    // An item that follows its placement is compared without its screen rect, because drawList
    // reads that again. One holding a copied rect has to match in rect and clip too.
    return a.graphic.get() == b.graphic.get() && a.rect == b.rect && a.canvas == b.canvas &&
           std::memcmp(&a.alpha, &b.alpha, sizeof(float)) == 0 && a.takesRays == b.takesRays &&
           a.clipped == b.clipped && (!a.clipped || sameRect(a.clip, b.clip)) &&
           a.fromPlacement == b.fromPlacement &&
           (a.fromPlacement || (sameRect(a.screenRect, b.screenRect) && sameRect(a.clip, b.clip)));
}

template <class T>
void takeFirst(T*& slot, Component* component, uint8_t roles, Role role) {
    if (!slot && (roles & role))
        slot = static_cast<T*>(component);
}

} // namespace

UiLayoutSystem::UiLayoutSystem(Engine& engine) : engine_(engine) {
    for (GameObject* root : engine.roots())
        findCanvases(*root, *this);
    engine_.addTreeObserver(*this);
}

UiLayoutSystem::~UiLayoutSystem() {
    engine_.removeTreeObserver(*this);
}

void UiLayoutSystem::treeChanged(GameObject& object) {
    if (RectTransform* rect = object.getComponent<RectTransform>())
        rect->markLayoutDirty();
    // A child come, gone or switched changes where a layout group puts its siblings.
    GameObject* parent = object.parent();
    if (!parent)
        return;
    bool arranged = false;
    parent->eachComponent<LayoutGroup>(
        [&](const LayoutGroup& g) { arranged = arranged || g.enabled(); });
    if (arranged)
        if (RectTransform* rect = parent->getComponent<RectTransform>())
            rect->markLayoutDirty();
}

void UiLayoutSystem::addCanvas(Canvas& canvas) {
    for (const auto& known : canvases_)
        if (known.canvas.refersTo(&canvas))
            return;
    canvases_.emplace_back().canvas = &canvas;
    ++canvasChanges_;
}

void UiLayoutSystem::removeCanvas(const Canvas& canvas) {
    std::erase_if(canvases_, [&](const KnownCanvas& known) {
        return !known.canvas || known.canvas.refersTo(&canvas);
    });
    ++canvasChanges_;
}

bool UiLayoutSystem::refreshRoots() {
    const bool dead =
        std::any_of(roots_.begin(), roots_.end(), [](const Handle<Canvas>& c) { return !c; });
    // The search is skipped while no root has died and neither the object tree nor the set of
    // canvases has changed since the last one.
    if (!dead && rootsKnownAt_ == GameObject::hierarchyChanges() &&
        rootsCanvasChanges_ == canvasChanges_)
        return false;
    rootsKnownAt_ = GameObject::hierarchyChanges();
    rootsCanvasChanges_ = canvasChanges_;
    std::erase_if(canvases_, [](const KnownCanvas& known) { return !known.canvas; });
    std::vector<Handle<Canvas>>& roots = rootsFound_;
    roots.clear();
    for (KnownCanvas& known : canvases_)
        if (Canvas* canvas = known.canvas.get();
            canvas && canvas->isActiveAndEnabled() && isRoot(known, *canvas))
            roots.push_back(known.canvas);
    // Objects come and go elsewhere far more often than canvases do.
    if (std::equal(
            roots.begin(), roots.end(), roots_.begin(), roots_.end(),
            [](const Handle<Canvas>& a, const Handle<Canvas>& b) { return a.get() == b.get(); }))
        return false;
    roots_.swap(roots);
    // Records of canvases that are no longer roots go first. The pointers below are then rebuilt
    // in the order of roots_, since layout pairs the two lists by index.
    std::erase_if(records_, [&](const auto& entry) {
        return std::none_of(roots_.begin(), roots_.end(),
                            [&](const Handle<Canvas>& c) { return c.refersTo(entry.first); });
    });
    rootRecords_.clear();
    for (const auto& handle : roots_)
        rootRecords_.push_back(&recordFor(*handle.get()));
    return true;
}

bool UiLayoutSystem::isRoot(KnownCanvas& known, const Canvas& canvas) {
    // An earlier answer of root holds while the chain of parents is the same and none of them has
    // gained a component. Only that answer is remembered; with a canvas above, the search runs
    // again.
    if (known.rootWhileSame) {
        auto entry = known.above.begin();
        const GameObject* p = canvas.gameObject().parent();
        for (; p && entry != known.above.end(); p = p->parent(), ++entry)
            if (entry->first != p || entry->second != p->lastComponentAddition())
                break;
        // Both must run out together: a shorter or longer chain means the canvas was moved.
        if (!p && entry == known.above.end())
            return true;
    }
    ++rootSearches_;
    known.above.clear();
    bool canvasAbove = false;
    for (const GameObject* p = canvas.gameObject().parent(); p; p = p->parent()) {
        known.above.emplace_back(p, p->lastComponentAddition());
        canvasAbove = canvasAbove || p->hasComponent<Canvas>();
    }
    known.rootWhileSame = !canvasAbove;
    return !canvasAbove || canvas.isRootCanvas();
}

UiLayoutSystem::CanvasRecord& UiLayoutSystem::recordFor(Canvas& canvas) {
    CanvasRecord& record = records_[&canvas];
    // The map is keyed by address, and a new canvas may get the address of a destroyed one. The
    // handle tells them apart, and a new id makes rect caches stamped with the old one count as
    // out of date.
    if (!record.canvas.refersTo(&canvas) || !record.canvas) {
        record = CanvasRecord{};
        record.canvas = &canvas;
        record.id = nextRecordId_++;
    }
    return record;
}

const Camera* UiLayoutSystem::cameraOf(const Canvas& canvas) {
    if (const Camera* own = canvas.worldCamera().get())
        return own;
    // Looked up at most once a pass, even when the answer is null; layout clears the flag.
    if (!mainCameraKnown_) {
        mainCamera_ = Camera::main();
        mainCameraKnown_ = true;
    }
    return mainCamera_;
}

const ScreenProjection& UiLayoutSystem::projectionOf(const Camera& camera) {
    for (const auto& [seen, projection] : projections_)
        if (seen == &camera)
            return projection;
    projections_.emplace_back(&camera, camera.screenProjection());
    return projections_.back().second;
}

void UiLayoutSystem::layout() {
    ++pass_;
    screen_ = {static_cast<float>(engine_.input().screenWidth()),
               static_cast<float>(engine_.input().screenHeight())};
    bool changed = refreshRoots();
    bool moved = false;
    projections_.clear();
    mainCameraKnown_ = false;
    projections_.reserve(4); // handed out by reference: no growth while a pass holds one
    for (size_t i = 0; i < roots_.size(); ++i)
        if (Canvas* canvas = roots_[i].get()) {
            const Outcome outcome = layoutCanvas(*canvas, *rootRecords_[i]);
            changed = changed || outcome == Outcome::ItemsChanged;
            moved = moved || outcome == Outcome::RectsMoved;
        }
    if (changed)
        mergeDrawList();
    else if (moved)
        drawListStale_ = true;
}

const std::vector<UiDrawItem>& UiLayoutSystem::drawList() const {
    if (!drawListStale_)
        return drawList_;
    for (UiDrawItem& item : drawList_) {
        if (!item.fromPlacement || !item.graphic)
            continue; // nothing reads the item of a graphic gone
        item.screenRect = item.rect->placedScreenRect();
        if (!item.clipped)
            item.clip = item.screenRect;
    }
    drawListStale_ = false;
    return drawList_;
}

void UiLayoutSystem::mergeDrawList() {
    std::vector<UiDrawItem>& merged = mergeSorted_;
    std::vector<SortKey>& keys = mergeKeys_;
    merged.clear();
    keys.clear();
    for (const auto& handle : roots_) {
        auto it = records_.find(handle.get());
        if (!handle || it == records_.end() || !it->second.laidOut)
            continue;
        // Copied, not moved, because the records need their items for comparison and reuse in the
        // next pass.
        merged.insert(merged.end(), it->second.items.begin(), it->second.items.end());
        keys.insert(keys.end(), it->second.keys.begin(), it->second.keys.end());
    }
    std::vector<size_t>& order = mergeOrder_;
    order.resize(merged.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // World-space canvases sort before overlays, then lower orders before higher. Keys (overlay 1,
    // order 0), (0, 5) and (1, -1) give the index order 1, 2, 0. A stable sort keeps equal keys in
    // root and tree order, so later siblings end up on top.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const SortKey& x = keys[a];
        const SortKey& y = keys[b];
        if (x.overlay != y.overlay)
            return x.overlay < y.overlay;
        return x.sortingOrder < y.sortingOrder;
    });
    drawList_.clear();
    for (size_t i : order)
        drawList_.push_back(std::move(merged[i]));
    drawListStale_ = true;
    ++drawListMerges_;
}

UiLayoutSystem::Outcome UiLayoutSystem::layoutCanvas(Canvas& canvas, CanvasRecord& record) {
    GameObject& object = canvas.gameObject();
    // Components are only ever appended: a live one found first stays the first.
    RectTransform* rect = record.rect.get();
    if (!rect) {
        rect = object.getComponent<RectTransform>();
        record.rect = rect;
    }
    const bool wasLaidOut = record.laidOut;
    // Reports a change only if the canvas was laid out before, as its items then have to leave the
    // draw list.
    auto notLaidOut = [&] {
        record.laidOut = false;
        record.movesWhole = false;
        record.items.clear();
        record.keys.clear();
        return wasLaidOut ? Outcome::ItemsChanged : Outcome::Unchanged;
    };
    if (!rect)
        return notLaidOut();
    Context context;
    context.canvas = &canvas;
    context.overlay = canvas.renderMode() != RenderMode::WorldSpace;
    context.sortingOrder = canvas.sortingOrder();
    if (!context.overlay) {
        const Camera* camera = cameraOf(canvas);
        if (!camera)
            return notLaidOut();
        context.projection = &projectionOf(*camera);
    }
    RectTransform::LayoutCache& cache = rect->layoutCache();
    // First, so the record always learns where the canvas now is.
    const bool moved =
        parentMoved(object, record) || !wasLaidOut || rect->layoutDirty() ||
        cache.canvasRecord != record.id ||
        (context.overlay ? screen_ != record.screen : !(*context.projection == record.projection));
    if (!moved && !rect->subtreeLayoutDirty())
        return Outcome::Unchanged;
    record.screen = screen_;
    if (context.projection)
        record.projection = *context.projection;

    const Rect placedBefore = rect->rect();
    if (!moved) {
        context.world = rect->placedWorld();
    } else if (context.overlay) {
        // The canvas is sized in its own units and scaled up to cover the screen: 1920 by 1080
        // pixels at scale 2 gives a size of 960 by 540, a rect from (-480, -270) to (480, 270),
        // and a position of (960, 540).
        const float scale = canvas.scaleFor(screen_);
        const Vec2 size = screen_ / scale;
        rect->setPlacementForLayout({0, 0}, {0, 0}, {0.5f, 0.5f}, screen_ * 0.5f, size);
        Transform& t = object.transform();
        if (t.localRotation() != Quat(1, 0, 0, 0))
            t.setLocalRotation(Quat(1, 0, 0, 0));
        if (t.localScale() != Vec3(scale, scale, scale))
            t.setLocalScale({scale, scale, scale});
        rect->place({-size * 0.5f, size * 0.5f}, screen_ * 0.5f);
    } else {
        const Vec2 size = rect->sizeDelta();
        const Vec2 pivot = rect->pivot();
        // The rect is measured from the pivot: a size of (200, 100) with pivot (0.5, 0) runs from
        // (-100, 0) to (100, 100).
        rect->placeFixed({-size * pivot, size * (Vec2(1, 1) - pivot)});
    }
    if (moved) {
        context.world = object.transform().localToWorld();
        rect->setScreenPlacement(context.world, context.projection);
        ++elementsLaidOut_;
    }
    // Children are placed against the canvas rect, so if that came out the same, only their world
    // matrices need work. A new rect means placing them again.
    const Redo children = !moved                                               ? Redo::None
                          : wasLaidOut && sameRect(placedBefore, rect->rect()) ? Redo::Move
                                                                               : Redo::Place;
    // The shortcut needs a complete list from the last walk and nothing changed below the canvas.
    // The canvas itself may be dirty only through its transform. moveWhole stands last because it
    // does the work as well as the final test.
    if (children == Redo::Move && record.movesWhole && !rect->subtreeLayoutDirty() &&
        (!rect->layoutDirty() || rect->onlyTransformMoved()) && cache.canvasRecord == record.id &&
        moveWhole(record, context)) {
        rect->layoutDone();
        return Outcome::RectsMoved;
    }
    // The last pass's lists are read from while the new ones fill the buffers kept spare.
    Walk walk{record, std::exchange(record.items, std::move(spareItems_)),
              std::exchange(record.keys, std::move(spareKeys_))};
    record.items.clear();
    record.keys.clear();
    // With a redo other than None no subtree is skipped, so the list of placed elements comes out
    // complete.
    walk.reachesAll = children != Redo::None;
    if (walk.reachesAll)
        record.placed.clear();
    cache.canvasRecord = record.id;
    visitContent(object, *rect, partsOf(object), context, children, Span{}, walk);
    // A partial walk switches whole moves off, at least until a full one has rebuilt the list.
    record.movesWhole = walk.reachesAll && walk.movesWhole;
    // The walk compares only the items it adds. Five old items and four new ones that match the
    // first four would pass without the count.
    const bool sameItems = walk.sameItems && record.items.size() == walk.oldItems.size();
    spareItems_ = std::move(walk.oldItems);
    spareKeys_ = std::move(walk.oldKeys);
    spareItems_.clear();
    spareKeys_.clear();
    cache.itemsOffset = 0;
    cache.itemsCount = static_cast<uint32_t>(record.items.size());
    rect->layoutDone();
    record.laidOut = true;
    return sameItems && wasLaidOut ? Outcome::RectsMoved : Outcome::ItemsChanged;
}

bool UiLayoutSystem::moveWhole(CanvasRecord& record, const Context& context) {
    // Checked in full before anything is written, so a failure leaves every placement alone and
    // the caller can walk the tree instead.
    for (const CanvasRecord::Placed& p : record.placed)
        if (!p.rect) {
            record.movesWhole = false;
            return false;
        }
    // The products the walk would take, in its order: each element's world from its parent's.
    placedWorlds_.clear();
    placedWorlds_.reserve(record.placed.size());
    // Parents stand before their children in the list, so the world a child needs is already
    // there, and a negative index means the canvas. With parents -1, 0, 0, 2 the last world is
    // canvas * L0 * L2 * L3, where Ln is the local matrix of entry n.
    for (const CanvasRecord::Placed& p : record.placed) {
        RectTransform& rect = *p.rect.get();
        const Mat4& parentWorld =
            p.parent < 0 ? context.world : placedWorlds_[static_cast<size_t>(p.parent)];
        const Mat4 world = parentWorld * rect.layoutCache().local;
        placedWorlds_.push_back(world);
        rect.setScreenPlacement(world, context.projection);
    }
    elementsLaidOut_ += record.placed.size();
    elementsOnlyMoved_ += record.placed.size();
    ++canvasesMovedWhole_;
    return true;
}

bool UiLayoutSystem::parentMoved(const GameObject& object, CanvasRecord& record) {
    const GameObject* parent = object.parent();
    const Transform* above = parent ? &parent->transform() : nullptr;
    const uint32_t version = above ? above->worldVersion() : 0;
    // The cheap test by counter, parent and version comes first. If it fails, the record is
    // updated and the matrices decide, so a parent that was changed and set back doesn't count as
    // moved.
    if (record.parentKnownAt == GameObject::hierarchyChanges() && record.parent == above &&
        record.parentWorldVersion == version)
        return false;
    record.parent = above;
    record.parentWorldVersion = version;
    record.parentKnownAt = GameObject::hierarchyChanges();
    const Mat4 parentWorld = above ? above->localToWorld() : Mat4(1.0f);
    if (parentWorld == record.parentWorld)
        return false;
    record.parentWorld = parentWorld;
    return true;
}

bool UiLayoutSystem::shown(const RectTransform& rect) const {
    const GameObject* object = &rect.gameObject();
    if (pass_ == 0 || !object->activeInHierarchy())
        return false;
    // Reached when every object from it up to a root canvas laid out is a canvas element.
    for (const GameObject* o = object; o && o->getComponent<RectTransform>(); o = o->parent()) {
        // A record counts only if its handle still refers to this canvas, not to an earlier one at
        // the same address. Alpha and clipping play no part, so an element clipped away entirely
        // still counts as shown.
        bool root = false;
        o->eachComponent<Canvas>([&](const Canvas& canvas) {
            auto it = records_.find(&canvas);
            root = root || (it != records_.end() && it->second.laidOut &&
                            it->second.canvas.refersTo(&canvas));
        });
        if (root)
            return true;
    }
    return false;
}

Mat4 UiLayoutSystem::localMatrix(const Transform& t) {
    // Scaling the rotation's columns and writing the position into the fourth gives translation *
    // rotation * scale. With no rotation, scale 2 and position (5, 0, 0), the point (1, 0, 0) goes
    // to (7, 0, 0).
    Mat4 m = glm::mat4_cast(t.localRotation());
    const Vec3 s = t.localScale();
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vec4(t.localPosition(), 1);
    return m;
}

UiLayoutSystem::ElementParts UiLayoutSystem::partsOf(const GameObject& object) {
    ElementParts parts;
    for (const auto& owned : object.components()) {
        Component* component = owned.get();
        if (!component->isAlive())
            continue;
        const uint8_t roles = rolesOf(*component);
        if (roles == 0)
            continue;
        takeFirst(parts.rect, component, roles, kRect);
        takeFirst(parts.canvas, component, roles, kCanvas);
        takeFirst(parts.scroll, component, roles, kScroll);
        takeFirst(parts.mask, component, roles, kMask);
        takeFirst(parts.arranger, component, roles, kArranger);
        // Groups and graphics are only flagged, since an object may have several and each counts.
        // Disabled components are included here; the steps that use groups, graphics, masks and
        // arrangers test for that.
        parts.groups = parts.groups || (roles & kGroup);
        parts.graphics = parts.graphics || (roles & kGraphic);
    }
    return parts;
}

// Lays out one element and its subtree. The context comes by value, so what this element adds to
// clip, alpha or world reaches its descendants and not its siblings. An object without a
// RectTransform ends the descent, even if objects below it have one.
void UiLayoutSystem::visit(GameObject& object, const RectTransform& parent, Context context,
                           Redo redo, Span parentSpan, Walk& walk) {
    const ElementParts parts = partsOf(object);
    RectTransform* rect = parts.rect;
    if (!rect)
        return;
    RectTransform::LayoutCache& cache = rect->layoutCache();
    std::vector<UiDrawItem>& items = walk.record.items;
    const auto newBegin = static_cast<uint32_t>(items.size());
    // Offsets are kept relative to the parent, so a subtree whose items were carried over needs
    // only its top offset updated. With the parent's old items starting at 10 and an offset of 3,
    // this element's started at 13.
    const uint32_t oldBegin = parentSpan.oldBegin + cache.itemsOffset;
    if (rect->layoutDirty() || cache.canvasRecord != walk.record.id || !rect->laidOut() ||
        cache.placedIn != &parent)
        redo = Redo::Place;
    if (redo == Redo::None && !rect->subtreeLayoutDirty()) {
        // Nothing in the subtree changed: its draw items are those of the last pass.
        if (oldBegin + cache.itemsCount <= walk.oldItems.size()) {
            const auto from = walk.oldItems.begin() + oldBegin;
            items.insert(items.end(), std::make_move_iterator(from),
                         std::make_move_iterator(from + cache.itemsCount));
            const auto keys = walk.oldKeys.begin() + oldBegin;
            walk.record.keys.insert(walk.record.keys.end(), keys, keys + cache.itemsCount);
            // Items that shifted, say from 4 to 5 after an earlier sibling gained one, mean the
            // draw list has to be merged again.
            walk.sameItems = walk.sameItems && oldBegin == newBegin;
            cache.itemsOffset = newBegin - parentSpan.newBegin;
            return;
        }
        redo = Redo::Place;
    }
    if (Canvas* nested = parts.canvas;
        nested && nested->isActiveAndEnabled() && nested->overrideSorting()) {
        context.canvas = nested;
        context.sortingOrder = nested->sortingOrder();
    }
    Redo children = redo;
    if (redo == Redo::Place) {
        rect->adoptTransformMoves();
        const Rect placedBefore = rect->rect();
        const Rect& p = parent.rect();
        const Vec2 parentSize = p.size();
        // Anchors are fractions of the parent's size, and offsets are added on top. In a parent
        // from (-100, -50) sized (200, 100), anchors (0, 0) to (1, 0) with offsets (10, 0) and
        // (-10, 30) give (-90, -50) to (90, -20). A centred pivot then sits at (0, -35) and the
        // stored rect is (-90, -15) to (90, 15).
        const Vec2 min = p.min + rect->anchorMin() * parentSize + rect->offsetMin();
        const Vec2 max = p.min + rect->anchorMax() * parentSize + rect->offsetMax();
        const Vec2 size = max - min;
        const Vec2 pivot = rect->pivot();
        const Vec2 pivotAt = min + pivot * size;
        rect->place({-pivot * size, (Vec2(1, 1) - pivot) * size}, pivotAt);
        // Taken after place, so the cached matrix has the position the placement left on the
        // transform. A later Move reuses it untouched.
        cache.local = localMatrix(object.transform());
        cache.placedIn = &parent;
        // Children keep their place in a rect that came out the same, bit for bit.
        if (sameRect(placedBefore, rect->rect()))
            children = Redo::Move;
    } else if (redo == Redo::Move) {
        // Neither its rect nor its transform changed: only what carries it moved.
        ++elementsOnlyMoved_;
    }
    if (redo == Redo::None) {
        context.world = rect->placedWorld();
    } else {
        context.world = context.world * cache.local;
        rect->setScreenPlacement(context.world, context.projection);
        ++elementsLaidOut_;
    }
    cache.canvasRecord = walk.record.id;
    if (walk.reachesAll) {
        // Added before the children are visited, which keeps parents first for moveWhole.
        walk.record.placed.push_back({rect, context.placedIndex});
        context.placedIndex = static_cast<int32_t>(walk.record.placed.size()) - 1;
    }
    visitContent(object, *rect, parts, context, children, Span{oldBegin, newBegin}, walk);
    cache.itemsOffset = newBegin - parentSpan.newBegin;
    cache.itemsCount = static_cast<uint32_t>(items.size()) - newBegin;
    rect->layoutDone();
}

void UiLayoutSystem::addDrawItems(const GameObject& object, const RectTransform& rect,
                                  const Context& context, Walk& walk) {
    for (const auto& owned : object.components()) {
        Component* component = owned.get();
        if (!component->isAlive() || !(rolesOf(*component) & kGraphic))
            continue;
        auto& graphic = static_cast<Graphic&>(*component);
        if (!graphic.enabled())
            continue;
        UiDrawItem item;
        item.graphic = &graphic;
        item.rect = &rect;
        item.canvas = context.canvas;
        item.clipped = context.clipped;
        if (context.clipped)
            item.clip = context.clip;
        // A rect a scroll view has moved since its placement is copied as it stands now.
        if (rect.screenRectOverridden()) {
            item.screenRect = rect.screenRect();
            if (!context.clipped)
                item.clip = item.screenRect;
            // The copied rect would not follow a move of the whole canvas, so that shortcut is
            // ruled out.
            walk.movesWhole = false;
        } else {
            item.fromPlacement = true;
        }
        item.alpha = context.alpha;
        item.takesRays = graphic.raycastTarget() && context.blocksRaycasts;
        const SortKey key{context.overlay ? 1 : 0, context.sortingOrder};
        // Where the items come out as the last pass left them, the draw list needs only
        // their rects read again.
        const size_t at = walk.record.items.size();
        walk.sameItems = walk.sameItems && at < walk.oldItems.size() &&
                         sameItem(walk.oldItems[at], item) && walk.oldKeys[at] == key;
        walk.record.keys.push_back(key);
        walk.record.items.push_back(std::move(item));
    }
}

void UiLayoutSystem::visitContent(GameObject& object, RectTransform& rect,
                                  const ElementParts& parts, Context& context, Redo children,
                                  Span span, Walk& walk) {
    if (parts.groups)
        object.eachComponent<CanvasGroup>([&](CanvasGroup& group) {
            if (!group.enabled())
                return;
            // Clears what parents and earlier groups on this object have set. Under a parent alpha
            // of 0.5, a group of 0.8 gives 0.4, or 0.8 when it ignores its parents.
            if (group.ignoreParentGroups()) {
                context.alpha = 1;
                context.blocksRaycasts = true;
            }
            context.alpha *= group.alpha();
            context.blocksRaycasts = context.blocksRaycasts && group.blocksRaycasts();
        });
    // Added before this element's own mask is worked out, so the mask clips its descendants and
    // not its own graphics.
    if (parts.graphics)
        addDrawItems(object, rect, context, walk);
    // Noted before the mask test, because the view may be this very object; otherwise it is
    // recognised when the walk reaches it.
    if (ScrollRect* scroll = parts.scroll; scroll && scroll->enabled())
        if (RectTransform* view = scroll->viewRect())
            context.viewports.push_back(&view->gameObject());
    const bool masked = std::find(context.viewports.begin(), context.viewports.end(), &object) !=
                            context.viewports.end() ||
                        (parts.mask && parts.mask->enabled());
    if (masked) {
        // Clips are stored in the items as finished screen rects, which moveWhole doesn't update.
        walk.movesWhole = false;
        context.clip =
            context.clipped ? context.clip.intersect(rect.screenRect()) : rect.screenRect();
        context.clipped = true;
    }

    // This level's children sit on the shared stack above the levels being visited.
    const size_t first = children_.size();
    for (const auto& child : object.children())
        if (child->isAlive() && child->activeSelf())
            children_.push_back(child.get());
    const size_t last = children_.size();
    LayoutGroup* group = parts.arranger;
    if (group && group->enabled()) {
        walk.movesWhole = false;
        std::vector<RectTransform*> placed;
        for (size_t i = first; i < last; ++i)
            if (RectTransform* r = children_[i]->getComponent<RectTransform>())
                placed.push_back(r);
        // A child's own change (its size, its pivot) moves its siblings too.
        // Arranging again gives what the last pass gave only up to rounding: it runs whenever
        // the group is laid out.
        const bool arrange =
            children != Redo::None || std::any_of(placed.begin(), placed.end(), [](const auto* r) {
                return r->layoutDirty() || !r->laidOut();
            });
        if (arrange) {
            // Runs once this rect is known and before the children are visited, so that they are
            // placed with the group's result.
            group->arrange(rect, placed);
            children = Redo::Place;
        }
    }
    for (size_t i = first; i < last; ++i)
        visit(*children_[i], rect, context, children, span, walk);
    // Drops this level's entries, so the caller finds the stack as it was.
    children_.resize(first);
}

} // namespace tp
