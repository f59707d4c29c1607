// A ray cast of one canvas.

#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/ui/canvas.h>
#include <platform/ui/canvas_raycast.h>
#include <platform/ui/ui_event_system.h>
#include <platform/ui/ui_layout.h>

namespace tp {

namespace {

// Topmost first.
std::vector<GameObject*> hitsAt(Engine& engine, Vec2 screen) {
    std::vector<GameObject*> hits;
    auto* layout = engine.system<UiLayoutSystem>();
    if (!layout || !engine.system<UiEventSystem>())
        return hits;
    // Laying out first brings the draw list up to date, so the rectangles and clips tested below
    // match the current fields.
    layout->layout();
    const auto& items = layout->drawList();
    // Later items draw over earlier ones, so walking backwards puts the topmost hit first.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* graphic = it->graphic.get();
        if (it->takesRays && graphic && graphic->isActiveAndEnabled() &&
            it->clip.contains(screen) && it->screenRect.contains(screen))
            hits.push_back(&graphic->gameObject());
    }
    return hits;
}

} // namespace

bool canvasTakesRayAt(const Canvas& canvas, Vec2 screen) {
    const GameObject& root = canvas.gameObject();
    // Any hit counts, not just the topmost: an element of another canvas drawn over this one does
    // not stop the ray. The root object itself counts as well as its descendants.
    for (GameObject* element : hitsAt(canvas.engine(), screen))
        if (element == &root || element->isChildOf(root))
            return true;
    return false;
}

std::vector<GameObject*> uiElementsAt(Engine& engine, Vec2 screen) {
    return hitsAt(engine, screen);
}

} // namespace tp
