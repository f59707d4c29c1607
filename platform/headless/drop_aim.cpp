// Where a carried object must show to land on a target, on a canvas or under the main camera.
#include <platform/camera/camera.h>
#include <platform/core/engine.h>
#include <platform/headless/drop_aim.h>
#include <platform/ui/rect_transform.h>

namespace tp {

namespace {

// Picks the screen point a drag must reach, after sorting the carried object and the target by how
// each is seen. When the main camera sees both, dropAim projects a world point through
// seenByMainCamera; any other mix takes the engine's screen point of the target. If the way chosen
// yields no point, dropAim returns nullopt.
enum class Seen { OnCanvas, ByMainCamera, Otherwise };

Seen howSeen(const GameObject& object) {
    if (object.getComponent<RectTransform>())
        return Seen::OnCanvas;
    const Camera* camera = Camera::main();
    return camera && camera->screenPointOf(object) ? Seen::ByMainCamera : Seen::Otherwise;
}

std::optional<Vec2> seenByMainCamera(Vec3 world) {
    const Camera* camera = Camera::main();
    if (!camera)
        return std::nullopt;
    const Vec3 p = camera->worldToScreenPoint(world);
    if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x > camera->screenWidth() ||
        p.y > camera->screenHeight())
        return std::nullopt;
    return Vec2(p.x, p.y);
}

} // namespace

std::optional<DropAim> dropAim(const Engine& engine, const GameObject& carried,
                               const GameObject& target) {
    const Seen carriedSeen = howSeen(carried);
    const Seen targetSeen = howSeen(target);
    if (carriedSeen == Seen::ByMainCamera && targetSeen == Seen::ByMainCamera) {
        const Vec3 below = target.transform().position();
        // With the carried object at height 2 and the target at (3, 0, 5), the point projected is
        // (3, 2, 5).
        const auto over = seenByMainCamera({below.x, carried.transform().position().y, below.z});
        if (!over)
            return std::nullopt;
        return DropAim{*over, true};
    }
    const auto centre = engine.screenPointOf(target);
    if (!centre)
        return std::nullopt;
    // Two objects that are both Otherwise also compare equal, so the carried object is steered
    // then too.
    return DropAim{*centre, carriedSeen == targetSeen};
}

} // namespace tp
