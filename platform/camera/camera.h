// The camera: projection between world space and screen pixels (origin bottom left, y up).
// The view is left-handed: the camera looks along its transform's forward (+z local), and the
// depth of a point is its distance along that forward.
#pragma once

#include <platform/core/component.h>
#include <platform/core/fields.h>
#include <platform/core/readouts.h>
#include <platform/core/type_decl.h>
#include <platform/maths/types.h>

#include <cstdint>

namespace tp {

class Engine;

struct Ray {
    Vec3 origin{0, 0, 0};
    Vec3 direction{0, 0, 1}; // unit length
};

enum class Projection : int32_t { Perspective, Orthographic };

// A camera's placement, lens and screen as they were when taken: many points projected with
// one walk of the transform chain (a world-space canvas projects four corners per element).
struct ScreenProjection {
    Quat inverseRotation{1, 0, 0, 0};
    Vec3 position{0, 0, 0};
    Vec2 halfExtent{1, 1}; // at depth 1 when perspective
    bool perspective = true;
    Vec2 screen{1080, 1920};

    // Pixels, with z the view depth (negative behind the camera).
    Vec3 worldToScreenPoint(Vec3 world) const;
    friend bool operator==(const ScreenProjection&, const ScreenProjection&) = default;
};

class Camera : public Component, public ScreenLocator {
public:
    Projection projection = Projection::Perspective;
    float fieldOfView = 60;     // vertical, degrees
    float orthographicSize = 5; // half the view's height in world units
    float nearClip = 0.3f;
    float farClip = 1000;
    // Kept for the renderer: draw order among cameras, the layers drawn, the clear colour.
    float depth = 0;
    LayerMask cullingMask;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

    static void describe(TypeDecl<Camera>& d);

    Camera();
    ~Camera() override;

    // The first active, enabled camera on an object tagged "MainCamera"; nullptr if none.
    static Camera* main();

    // From the engine's screen size (1080 x 1920 with no engine).
    float screenWidth() const;
    float screenHeight() const;
    float aspect() const { return screenWidth() / screenHeight(); }

    // Pixels, with z the view depth (negative behind the camera).
    Vec3 worldToScreenPoint(Vec3 world) const;
    ScreenProjection screenProjection() const;
    // The world point seen at a pixel at view depth z.
    Vec3 screenToWorldPoint(Vec3 screenWithDepth) const;
    // From the near plane through the pixel.
    Ray screenPointToRay(Vec2 screen) const;
    Vec3 worldToViewPoint(Vec3 world) const;
    Vec3 viewToWorldPoint(Vec3 view) const;

    // Where a world object's position shows, when this is the main camera and the object is
    // active, in front of the camera and within the screen.
    std::optional<Vec2> screenPointOf(const GameObject& object) const override;

    void onEnable() override;
    void onDisable() override;

private:
    // Half the view's extent at depth 1 (perspective) or at any depth (orthographic).
    Vec2 halfExtent() const;

    Engine* locatorEngine_ = nullptr;
};

// Registers the camera component type; safe to call twice.
void registerCamera();

} // namespace tp
