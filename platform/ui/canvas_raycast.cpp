// A ray cast of one canvas.

#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/ui/canvas.h>
#include <platform/ui/canvas_raycast.h>
#include <platform/ui/ui_event_system.h>
#include <platform/ui/ui_layout.h>

namespace tp {

bool canvasTakesRayAt(const Canvas& canvas, Vec2 screen) {
    Engine& engine = canvas.engine();
    auto* layout = engine.system<UiLayoutSystem>();
    if (!layout || !engine.system<UiEventSystem>())
        return false;
    layout->layout();
    const GameObject& root = canvas.gameObject();
    for (const UiDrawItem& item : layout->drawList()) {
        const Graphic* graphic = item.graphic.get();
        if (!item.takesRays || !graphic || !graphic->isActiveAndEnabled())
            continue;
        const GameObject& element = graphic->gameObject();
        if ((&element == &root || element.isChildOf(root)) && item.clip.contains(screen) &&
            item.screenRect.contains(screen))
            return true;
    }
    return false;
}

} // namespace tp
