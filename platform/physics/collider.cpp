// Colliders: their declared shapes and materials, their checks and their bounds.
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/physics/collider.h>
#include <platform/physics/physics_system.h>
#include <platform/physics/rigidbody.h>

#include <algorithm>
#include <cmath>

namespace tp {

namespace {

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool nonNegative(float v) {
    return std::isfinite(v) && v >= 0;
}

nlohmann::json toJson(Vec3 v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}

} // namespace

bool Bounds::contains(Vec3 p) const {
    // Folding the point to one side of the centre lets one comparison cover both faces of an axis.
    // The faces belong to the box: with centre 0 and extent 1, x = 1 is inside.
    const Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

bool Bounds::intersects(const Bounds& other) const {
    const Vec3 d = glm::abs(other.center - center);
    // Boxes meet on an axis when their centres are no further apart than both half sizes together,
    // and touching counts: centres 0 and 3 with half sizes 1 and 2 give 3 <= 3. All three axes
    // must meet.
    const Vec3 reach = extents + other.extents;
    return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
}

const char* colliderKindName(ColliderKind kind) {
    switch (kind) {
    case ColliderKind::Box:
        return "box";
    case ColliderKind::Sphere:
        return "sphere";
    case ColliderKind::Capsule:
        return "capsule";
    case ColliderKind::Mesh:
        return "mesh";
    }
    return "?";
}

Collider::~Collider() {
    // PhysicsSystem clears system_ when it removes the collider or is itself destroyed, so this
    // runs only for a collider that is still registered.
    if (system_)
        system_->remove(*this);
}

Bounds Collider::bounds() const {
    const Transform& t = transform();
    // The scale is already inside the shape, so only the rotation and position are left to apply.
    // The offset has to turn with the object before the position is added.
    const ShapeDesc desc = shape(t.lossyScale());
    const Quat rotation = t.rotation();
    return {t.position() + rotation * desc.offset, shapeExtents(desc, rotation)};
}

Rigidbody* Collider::attachedRigidbody() const {
    // The search starts at the collider's own object and passes over bodies that are disabled, so
    // the next active one further up is found instead.
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* body = o->getComponent<Rigidbody>(); body && body->isActiveAndEnabled())
            return body;
    return nullptr;
}

Vec3 Collider::closestPointOnBounds(Vec3 point) const {
    const Bounds b = bounds();
    return glm::clamp(point, b.min(), b.max());
}

void Collider::onEnable() {
    if (PhysicsSystem* system = engine().system<PhysicsSystem>())
        system->add(*this);
}

void Collider::onDisable() {
    // A sync may have removed the collider before this call; system_ is then null and there is
    // nothing left to undo.
    if (system_)
        system_->remove(*this);
}

nlohmann::json Collider::inspectState() const {
    const Bounds b = bounds();
    nlohmann::json state = {
        {"kind", colliderKindName(kind())},
        {"enabled", enabled()},
        {"isTrigger", isTrigger},
        {"bounds", {{"center", toJson(b.center)}, {"extents", toJson(b.extents)}}},
    };
    if (Rigidbody* body = attachedRigidbody())
        state["attachedRigidbody"] = body->gameObject().path();
    return state;
}

std::string Collider::checkCommon() const {
    if (!finite(center))
        return "center must be finite";
    if (!nonNegative(material.friction))
        return "material friction must be a number >= 0";
    if (!nonNegative(material.bounciness))
        return "material bounciness must be a number >= 0";
    return {};
}

// ---------------------------------------------------------------- box

void BoxCollider::describe(TypeDecl<BoxCollider>& d) {
    describeCollider(d);
    d.field("size", &BoxCollider::size);
    d.validate([](const BoxCollider& c) -> std::string {
        // nonNegative also tests for finiteness, so NaN and infinity are refused along with
        // negative sizes.
        if (!nonNegative(c.size.x) || !nonNegative(c.size.y) || !nonNegative(c.size.z))
            return "size must be finite and not negative";
        return c.checkCommon();
    });
}

ShapeDesc BoxCollider::shape(Vec3 lossyScale) const {
    const Vec3 s = glm::abs(lossyScale);
    ShapeDesc d;
    d.form = ShapeDesc::Form::Box;
    // The offset takes the signed scale and the size the absolute one: at scale -2, a centre of 1
    // moves to -2 while a size of 1 still gives a half size of 1.
    d.offset = center * lossyScale;
    d.halfExtents = glm::abs(size) * s * 0.5f;
    d.solidHalfExtents = d.halfExtents;
    return d;
}

// ---------------------------------------------------------------- sphere

void SphereCollider::describe(TypeDecl<SphereCollider>& d) {
    describeCollider(d);
    d.field("radius", &SphereCollider::radius);
    d.validate([](const SphereCollider& c) -> std::string {
        if (!nonNegative(c.radius))
            return "radius must be finite and not negative";
        return c.checkCommon();
    });
}

ShapeDesc SphereCollider::shape(Vec3 lossyScale) const {
    const Vec3 s = glm::abs(lossyScale);
    ShapeDesc d;
    d.form = ShapeDesc::Form::Sphere;
    d.offset = center * lossyScale;
    // The largest axis scale is used for all directions, since the shape has to stay a sphere:
    // radius 0.5 at scale (1, 3, 2) becomes 1.5.
    d.radius = std::abs(radius) * std::max({s.x, s.y, s.z});
    return d;
}

// ---------------------------------------------------------------- capsule

void CapsuleCollider::describe(TypeDecl<CapsuleCollider>& d) {
    describeCollider(d);
    d.field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
    d.validate([](const CapsuleCollider& c) -> std::string {
        if (!nonNegative(c.radius))
            return "radius must be finite and not negative";
        if (!nonNegative(c.height))
            return "height must be finite and not negative";
        if (c.direction < 0 || c.direction > 2)
            return "direction must be 0 (x), 1 (y) or 2 (z)";
        return c.checkCommon();
    });
}

ShapeDesc CapsuleCollider::shape(Vec3 lossyScale) const {
    const Vec3 s = glm::abs(lossyScale);
    // The declared check covers content only; code can set any number, and the clamp keeps s[axis]
    // within the vector.
    const int32_t axis = std::clamp(direction, 0, 2);
    float radial = 0;
    // The radius grows with the larger of the two scales across the axis. Along y at scale (2, 1,
    // 3), radial is 3.
    for (int32_t i = 0; i < 3; ++i)
        if (i != axis)
            radial = std::max(radial, s[i]);
    ShapeDesc d;
    d.form = ShapeDesc::Form::Capsule;
    d.axis = axis;
    d.offset = center * lossyScale;
    // The radius must be known before the half height, which is what remains once the round end is
    // taken off: height 2 and radius 0.5 at scale 1 leave 1 - 0.5 = 0.5.
    d.radius = std::abs(radius) * radial;
    // A height below the diameter leaves a sphere.
    d.halfHeight = std::max(0.0f, std::abs(height) * s[axis] * 0.5f - d.radius);
    return d;
}

// ---------------------------------------------------------------- mesh

void MeshCollider::describe(TypeDecl<MeshCollider>& d) {
    describeCollider(d);
    d.field("mesh", &MeshCollider::mesh);
    d.validate([](const MeshCollider& c) -> std::string {
        // The lookup serves as the name check; the unit scale has no influence on whether a name
        // is found.
        if (!primitiveMeshShape(c.mesh, {1, 1, 1}))
            return "no mesh named \"" + c.mesh +
                   "\" (box, sphere, capsule, cylinder, plane or quad)";
        return c.checkCommon();
    });
}

ShapeDesc MeshCollider::shape(Vec3 lossyScale) const {
    // An unknown mesh (only possible from code) collides as a unit box.
    ShapeDesc d =
        primitiveMeshShape(mesh, lossyScale).value_or(*primitiveMeshShape("box", lossyScale));
    // Only offset is replaced. The solidOffset of a plane or quad stays, so its slab remains
    // behind the face wherever the centre is put.
    d.offset = center * lossyScale;
    return d;
}

} // namespace tp
