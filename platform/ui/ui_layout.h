// The layout of canvases and the draw list of their graphics, in the order they are drawn.
#pragma once

#include <platform/core/engine.h>
#include <platform/core/handle.h>
#include <platform/ui/canvas.h>
#include <platform/ui/graphic.h>
#include <platform/ui/rect_transform.h>

#include <cstdint>
#include <vector>

namespace tp {

// One graphic in draw order, as the last layout pass found it.
struct UiDrawItem {
    Handle<Graphic> graphic;
    const RectTransform* rect = nullptr; // on the graphic's object; valid while graphic is
    const Canvas* canvas = nullptr;      // the canvas that sorts it
    Rect screenRect;                     // pixels
    Rect clip;                           // pixels; the whole item when nothing clips it
    float alpha = 1;                     // canvas groups' alpha (the colour's not included)
    bool takesRays = false;
};

// Lays out every active canvas, in the render phase and whenever input needs fresh rects, and
// keeps the draw list: canvases by sorting order (overlays above the rest), then depth first
// in sibling order, so later items draw over earlier ones.
class UiLayoutSystem final : public EngineSystem {
public:
    explicit UiLayoutSystem(Engine& engine);
    UiLayoutSystem(const UiLayoutSystem&) = delete;
    UiLayoutSystem& operator=(const UiLayoutSystem&) = delete;

    void render() override { layout(); }

    void layout();
    const std::vector<UiDrawItem>& drawList() const { return drawList_; }
    uint64_t pass() const { return pass_; }
    // Whether the element was reached by the last pass (active, under an active canvas).
    bool shown(const RectTransform& rect) const { return rect.layoutPass() == pass_ && pass_ != 0; }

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
    };
    struct Sorted {
        int32_t overlay;
        int32_t sortingOrder;
        size_t sequence;
    };

    void layoutCanvas(Canvas& canvas);
    void visit(GameObject& object, const RectTransform& parent, Context context);
    void visitContent(GameObject& object, RectTransform& rect, Context& context);
    Rect toScreen(const RectTransform& rect, const Context& context) const;
    static Mat4 localMatrix(const Transform& t);

    Engine& engine_;
    std::vector<Handle<Canvas>> canvases_;
    std::vector<UiDrawItem> drawList_;
    std::vector<Sorted> order_;
    uint64_t pass_ = 0;
    Vec2 screen_{1080, 1920};
};

} // namespace tp
