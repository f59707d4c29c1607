// The layout pass over every canvas, and the draw list it leaves.
#include <platform/core/game_object.h>
#include <platform/ui/layout_group.h>
#include <platform/ui/scroll_rect.h>
#include <platform/ui/ui_layout.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <numeric>

namespace tp {

namespace {

void findCanvases(GameObject& object, UiLayoutSystem& system) {
    for (Canvas* canvas : object.getComponents<Canvas>())
        if (canvas->isActiveAndEnabled())
            system.addCanvas(*canvas);
    for (const auto& child : object.children())
        if (child->isAlive())
            findCanvases(*child, system);
}

} // namespace

UiLayoutSystem::UiLayoutSystem(Engine& engine) : engine_(engine) {
    for (GameObject* root : engine.roots())
        findCanvases(*root, *this);
}

void UiLayoutSystem::addCanvas(Canvas& canvas) {
    for (const auto& c : canvases_)
        if (c.refersTo(&canvas))
            return;
    canvases_.emplace_back(&canvas);
}

void UiLayoutSystem::removeCanvas(const Canvas& canvas) {
    std::erase_if(canvases_, [&](const Handle<Canvas>& c) { return !c || c.refersTo(&canvas); });
}

void UiLayoutSystem::layout() {
    ++pass_;
    screen_ = {static_cast<float>(engine_.input().screenWidth()),
               static_cast<float>(engine_.input().screenHeight())};
    drawList_.clear();
    order_.clear();
    std::erase_if(canvases_, [](const Handle<Canvas>& c) { return !c; });
    // Layout may create nothing, but a canvas list changed by a callback must not move under us.
    const auto canvases = canvases_;
    for (const auto& handle : canvases)
        if (Canvas* canvas = handle.get();
            canvas && canvas->isActiveAndEnabled() && canvas->isRootCanvas())
            layoutCanvas(*canvas);

    std::vector<size_t> index(drawList_.size());
    std::iota(index.begin(), index.end(), size_t{0});
    std::stable_sort(index.begin(), index.end(), [&](size_t a, size_t b) {
        const Sorted& x = order_[a];
        const Sorted& y = order_[b];
        if (x.overlay != y.overlay)
            return x.overlay < y.overlay;
        if (x.sortingOrder != y.sortingOrder)
            return x.sortingOrder < y.sortingOrder;
        return x.sequence < y.sequence;
    });
    std::vector<UiDrawItem> sorted;
    sorted.reserve(drawList_.size());
    for (size_t i : index)
        sorted.push_back(std::move(drawList_[i]));
    drawList_ = std::move(sorted);
}

void UiLayoutSystem::layoutCanvas(Canvas& canvas) {
    GameObject& object = canvas.gameObject();
    RectTransform* rect = object.getComponent<RectTransform>();
    if (!rect)
        return;
    Context context;
    context.canvas = &canvas;
    context.overlay = canvas.renderMode != RenderMode::WorldSpace;
    context.sortingOrder = canvas.sortingOrder;
    ScreenProjection projection; // taken once: no camera moves while the canvases are laid out
    if (context.overlay) {
        const float scale = canvas.scaleFor(screen_);
        const Vec2 size = screen_ / scale;
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->pivot = {0.5f, 0.5f};
        rect->sizeDelta = size;
        rect->anchoredPosition = screen_ * 0.5f;
        Transform& t = object.transform();
        if (t.localRotation() != Quat(1, 0, 0, 0))
            t.setLocalRotation(Quat(1, 0, 0, 0));
        if (t.localScale() != Vec3(scale, scale, scale))
            t.setLocalScale({scale, scale, scale});
        rect->place({-size * 0.5f, size * 0.5f}, screen_ * 0.5f);
    } else {
        const Camera* camera = canvas.camera();
        if (!camera)
            return;
        projection = camera->screenProjection();
        context.projection = &projection;
        rect->placeFixed(
            {-rect->sizeDelta * rect->pivot, rect->sizeDelta * (Vec2(1, 1) - rect->pivot)});
    }
    context.world = object.transform().localToWorld();
    rect->setScreenRect(toScreen(*rect, context));
    rect->setLayoutPass(pass_);
    visitContent(object, *rect, context);
}

Mat4 UiLayoutSystem::localMatrix(const Transform& t) {
    Mat4 m = glm::mat4_cast(t.localRotation());
    const Vec3 s = t.localScale();
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vec4(t.localPosition(), 1);
    return m;
}

Rect UiLayoutSystem::toScreen(const RectTransform& rect, const Context& context) const {
    const Mat4& m = context.world;
    const Rect& r = rect.rect();
    const Vec2 corners[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    Rect out{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (const Vec2& c : corners) {
        Vec3 p = Vec3(m * Vec4(c.x, c.y, 0, 1));
        if (context.projection)
            p = context.projection->worldToScreenPoint(p);
        out.min = glm::min(out.min, Vec2(p.x, p.y));
        out.max = glm::max(out.max, Vec2(p.x, p.y));
    }
    return out;
}

void UiLayoutSystem::visit(GameObject& object, const RectTransform& parent, Context context) {
    RectTransform* rect = object.getComponent<RectTransform>();
    if (!rect)
        return;
    if (Canvas* nested = object.getComponent<Canvas>();
        nested && nested->isActiveAndEnabled() && nested->overrideSorting) {
        context.canvas = nested;
        context.sortingOrder = nested->sortingOrder;
    }
    rect->adoptTransformMoves();
    const Rect& p = parent.rect();
    const Vec2 parentSize = p.size();
    const Vec2 min = p.min + rect->anchorMin * parentSize + rect->offsetMin();
    const Vec2 max = p.min + rect->anchorMax * parentSize + rect->offsetMax();
    const Vec2 size = max - min;
    const Vec2 pivotAt = min + rect->pivot * size;
    rect->place({-rect->pivot * size, (Vec2(1, 1) - rect->pivot) * size}, pivotAt);
    context.world = context.world * localMatrix(object.transform());
    rect->setScreenRect(toScreen(*rect, context));
    rect->setLayoutPass(pass_);
    visitContent(object, *rect, context);
}

void UiLayoutSystem::visitContent(GameObject& object, RectTransform& rect, Context& context) {
    object.eachComponent<CanvasGroup>([&](CanvasGroup& group) {
        if (!group.enabled())
            return;
        if (group.ignoreParentGroups) {
            context.alpha = 1;
            context.blocksRaycasts = true;
        }
        context.alpha *= group.groupAlpha;
        context.blocksRaycasts = context.blocksRaycasts && group.blocksRaycasts;
    });
    object.eachComponent<Graphic>([&](Graphic& graphic) {
        if (!graphic.enabled())
            return;
        UiDrawItem item;
        item.graphic = &graphic;
        item.rect = &rect;
        item.canvas = context.canvas;
        item.screenRect = rect.screenRect();
        item.clip = context.clipped ? context.clip : rect.screenRect();
        item.alpha = context.alpha;
        item.takesRays = graphic.raycastTarget && context.blocksRaycasts;
        order_.push_back({context.overlay ? 1 : 0, context.sortingOrder, drawList_.size()});
        drawList_.push_back(std::move(item));
    });
    if (ScrollRect* scroll = object.getComponent<ScrollRect>(); scroll && scroll->enabled())
        if (RectTransform* view = scroll->viewRect())
            context.viewports.push_back(&view->gameObject());
    const bool masked = std::find(context.viewports.begin(), context.viewports.end(), &object) !=
                            context.viewports.end() ||
                        [&] {
                            RectMask* mask = object.getComponent<RectMask>();
                            return mask && mask->enabled();
                        }();
    if (masked) {
        context.clip =
            context.clipped ? context.clip.intersect(rect.screenRect()) : rect.screenRect();
        context.clipped = true;
    }

    std::vector<GameObject*> children;
    children.reserve(object.childCount());
    for (const auto& child : object.children())
        if (child->isAlive() && child->activeSelf())
            children.push_back(child.get());
    LayoutGroup* group = object.getComponent<LayoutGroup>();
    if (group && group->enabled()) {
        std::vector<RectTransform*> placed;
        for (GameObject* child : children)
            if (RectTransform* r = child->getComponent<RectTransform>())
                placed.push_back(r);
        group->arrange(rect, placed);
    }
    for (GameObject* child : children)
        visit(*child, rect, context);
}

} // namespace tp
