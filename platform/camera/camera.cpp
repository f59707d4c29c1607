// The camera's projections: world points to the screen and back, rays, and its place on screen.
#include <platform/camera/camera.h>
#include <platform/core/component_registry.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <vector>

namespace tp {

void Camera::describe(TypeDecl<Camera>& d) {
    d.field("projection", &Camera::projection)
        .field("fieldOfView", &Camera::fieldOfView)
        .field("orthographicSize", &Camera::orthographicSize)
        .field("nearClip", &Camera::nearClip)
        .field("farClip", &Camera::farClip)
        .field("depth", &Camera::depth)
        .field("cullingMask", &Camera::cullingMask)
        .field("backgroundColor", &Camera::backgroundColor);
}

namespace {

// Every camera of the process, templates' too: the main camera is chosen among these rather
// than by a walk of the whole tree.
std::vector<Camera*>& allCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

} // namespace

Camera::Camera() {
    allCameras().push_back(this);
}

Camera::~Camera() {
    std::erase(allCameras(), this);
    if (locatorEngine_ && Engine::currentOrNull() == locatorEngine_)
        locatorEngine_->removeScreenLocator(*this);
}

namespace {

// The answer is kept until a camera is switched on or off, a tag changes or the trees change
// (an object switched on or off, moved to another parent or among its siblings).
struct MainCameraCache {
    const Engine* engine = nullptr;
    uint64_t hierarchyChanges = 0;
    uint64_t tagChanges = 0;
    uint64_t cameraChanges = 0;
    Handle<Camera> camera;
    bool found = false;
    bool valid = false;
};

MainCameraCache& mainCameraCache() {
    static MainCameraCache cache;
    return cache;
}

uint64_t& cameraChanges() {
    static uint64_t changes = 0;
    return changes;
}

// The object and its parents, root first.
std::vector<const GameObject*> lineageOf(const GameObject& object) {
    std::vector<const GameObject*> line;
    for (const GameObject* o = &object; o; o = o->parent())
        line.push_back(o);
    std::reverse(line.begin(), line.end());
    return line;
}

size_t indexAmong(const std::vector<GameObject*>& objects, const GameObject* object) {
    return static_cast<size_t>(std::find(objects.begin(), objects.end(), object) - objects.begin());
}

// Whether a comes before b in the order the engine's lookups walk: roots in order, each
// object before its children, components in order on one object.
bool comesFirst(const Camera& a, const Camera& b, const Engine& engine) {
    const GameObject& objectA = a.gameObject();
    const GameObject& objectB = b.gameObject();
    if (&objectA == &objectB) {
        for (const auto& component : objectA.components())
            if (component.get() == &a || component.get() == &b)
                return component.get() == &a;
    }
    const auto lineA = lineageOf(objectA);
    const auto lineB = lineageOf(objectB);
    if (lineA.front() != lineB.front()) {
        const auto roots = engine.roots();
        return indexAmong(roots, lineA.front()) < indexAmong(roots, lineB.front());
    }
    size_t depth = 1;
    while (depth < lineA.size() && depth < lineB.size() && lineA[depth] == lineB[depth])
        ++depth;
    // One holds the other: the holder comes first.
    if (depth == lineA.size() || depth == lineB.size())
        return lineA.size() < lineB.size();
    return lineA[depth]->siblingIndex() < lineB[depth]->siblingIndex();
}

Camera* findMainCamera(const Engine& engine) {
    Camera* first = nullptr;
    for (Camera* camera : allCameras())
        if (camera->hasGameObject() && camera->gameObject().engine() == &engine &&
            camera->gameObject().compareTag("MainCamera") && camera->isActiveAndEnabled() &&
            (!first || comesFirst(*camera, *first, engine)))
            first = camera;
    return first;
}

} // namespace

Camera* Camera::main() {
    Engine* engine = Engine::currentOrNull();
    if (!engine)
        return nullptr;
    MainCameraCache& cache = mainCameraCache();
    const bool fresh = cache.valid && cache.engine == engine &&
                       cache.hierarchyChanges == GameObject::hierarchyChanges() &&
                       cache.tagChanges == GameObject::tagChanges() &&
                       cache.cameraChanges == cameraChanges();
    // A destroyed camera is absent at once, before its onDisable at the end of the frame.
    if (fresh && (!cache.found || cache.camera))
        return cache.camera.get();
    Camera* camera = findMainCamera(*engine);
    cache = {engine,
             GameObject::hierarchyChanges(),
             GameObject::tagChanges(),
             cameraChanges(),
             camera,
             camera != nullptr,
             true};
    return camera;
}

float Camera::screenWidth() const {
    Engine* engine = gameObject().engine();
    return static_cast<float>(engine ? engine->input().screenWidth() : 1080);
}

float Camera::screenHeight() const {
    Engine* engine = gameObject().engine();
    return static_cast<float>(engine ? engine->input().screenHeight() : 1920);
}

Vec2 Camera::halfExtent() const {
    const float halfHeight = projection == Projection::Orthographic
                                 ? orthographicSize
                                 : std::tan(glm::radians(fieldOfView) * 0.5f);
    return {halfHeight * aspect(), halfHeight};
}

Vec3 Camera::worldToViewPoint(Vec3 world) const {
    // Scale is not part of a view.
    const Transform& t = transform();
    return glm::inverse(t.rotation()) * (world - t.position());
}

Vec3 Camera::viewToWorldPoint(Vec3 view) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * view;
}

Vec3 ScreenProjection::worldToScreenPoint(Vec3 world) const {
    const Vec3 view = inverseRotation * (world - position);
    Vec2 extent = halfExtent;
    if (perspective)
        extent *= view.z;
    // A point in the camera's plane has no perspective image; put it at the centre.
    const Vec2 ndc = extent.x != 0 && extent.y != 0 ? Vec2(view.x, view.y) / extent : Vec2(0, 0);
    return {(ndc.x * 0.5f + 0.5f) * screen.x, (ndc.y * 0.5f + 0.5f) * screen.y, view.z};
}

ScreenProjection Camera::screenProjection() const {
    // Scale is not part of a view.
    const Transform& t = transform();
    return {glm::inverse(t.rotation()),
            t.position(),
            halfExtent(),
            projection == Projection::Perspective,
            {screenWidth(), screenHeight()}};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    return screenProjection().worldToScreenPoint(world);
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    const Vec2 ndc{screen.x / screenWidth() * 2 - 1, screen.y / screenHeight() * 2 - 1};
    Vec2 extent = halfExtent();
    if (projection == Projection::Perspective)
        extent *= screen.z;
    return viewToWorldPoint({ndc.x * extent.x, ndc.y * extent.y, screen.z});
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    Ray ray;
    ray.origin = screenToWorldPoint({screen.x, screen.y, nearClip});
    if (projection == Projection::Orthographic)
        ray.direction = transform().forward();
    else
        ray.direction = glm::normalize(ray.origin - transform().position());
    return ray;
}

std::optional<Vec2> Camera::screenPointOf(const GameObject& object) const {
    if (!isAlive() || !object.activeInHierarchy() || main() != this)
        return std::nullopt;
    const Vec3 p = worldToScreenPoint(object.transform().position());
    if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x > screenWidth() || p.y > screenHeight())
        return std::nullopt;
    return Vec2(p.x, p.y);
}

void Camera::onEnable() {
    ++cameraChanges();
    Engine& e = engine();
    if (locatorEngine_)
        return;
    locatorEngine_ = &e;
    e.addScreenLocator(*this);
}

void Camera::onDisable() {
    ++cameraChanges();
    if (!locatorEngine_)
        return;
    locatorEngine_->removeScreenLocator(*this);
    locatorEngine_ = nullptr;
}

void registerCamera() {
    static const bool registered = [] {
        ComponentRegistry::instance().add<Camera>("Camera");
        return true;
    }();
    (void)registered;
}

} // namespace tp
