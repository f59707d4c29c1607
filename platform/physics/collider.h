// The colliders of objects: boxes, spheres, capsules and meshes, and their surfaces.
#pragma once

#include <platform/core/component.h>
#include <platform/core/readouts.h>
#include <platform/core/type_decl.h>
#include <platform/maths/types.h>
#include <platform/physics/collider_shape.h>

#include <cstdint>
#include <string>

namespace tp {

class PhysicsSystem;
class Rigidbody;
namespace physics_detail {
struct ColliderSlot;
}

// Surface of a collider. The friction of a pair is the product of both sides (so zero friction
// on either side gives exact sliding); the bounciness of a pair is the larger of the two.
struct PhysicMaterial {
    float friction = 0.6f;
    float bounciness = 0;

    static void describe(TypeDecl<PhysicMaterial>& d) {
        d.field("friction", &PhysicMaterial::friction)
            .field("bounciness", &PhysicMaterial::bounciness);
    }
    friend bool operator==(const PhysicMaterial&, const PhysicMaterial&) = default;
};

// World-space box: centre and half sizes.
struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 extents{0, 0, 0};

    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    bool contains(Vec3 p) const;
    bool intersects(const Bounds& other) const;
};

enum class ColliderKind : int32_t { Box, Sphere, Capsule, Mesh };
const char* colliderKindName(ColliderKind kind);

// A shape on an object. It belongs to the nearest Rigidbody on its object or a parent; with none
// it is static and follows its transform when code moves it. The lossy scale of the object
// applies to the shape. Fields may be changed at run time; the next step or query picks them up.
class Collider : public Component, public Inspectable {
public:
    bool isTrigger = false;
    PhysicMaterial material;
    Vec3 center{0, 0, 0};

    ~Collider() override;

    virtual ColliderKind kind() const = 0;
    // The shape in the object's frame, with the given lossy scale applied.
    virtual ShapeDesc shape(Vec3 lossyScale) const = 0;

    // World bounds from the current transform; valid at any time, also before any step.
    Bounds bounds() const;
    // The body this collider moves with, or nullptr when it is static.
    Rigidbody* attachedRigidbody() const;
    // The nearest point of the collider's bounds to a world point.
    Vec3 closestPointOnBounds(Vec3 point) const;

    void onEnable() override;
    void onDisable() override;
    nlohmann::json inspectState() const override;

protected:
    template <class T>
    static void describeCollider(TypeDecl<T>& d) {
        d.field("isTrigger", &Collider::isTrigger)
            .field("material", &Collider::material)
            .field("center", &Collider::center);
    }
    // Common content checks: a finite centre and a sane material.
    std::string checkCommon() const;

private:
    friend class PhysicsSystem;
    PhysicsSystem* system_ = nullptr;
    physics_detail::ColliderSlot* slot_ = nullptr;
};

class BoxCollider final : public Collider {
public:
    Vec3 size{1, 1, 1};

    static void describe(TypeDecl<BoxCollider>& d);
    ColliderKind kind() const override { return ColliderKind::Box; }
    ShapeDesc shape(Vec3 lossyScale) const override;
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;

    static void describe(TypeDecl<SphereCollider>& d);
    ColliderKind kind() const override { return ColliderKind::Sphere; }
    ShapeDesc shape(Vec3 lossyScale) const override;
};

// A cylinder with rounded ends along axis direction (0 x, 1 y, 2 z); height includes the ends.
class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    int32_t direction = 1;

    static void describe(TypeDecl<CapsuleCollider>& d);
    ColliderKind kind() const override { return ColliderKind::Capsule; }
    ShapeDesc shape(Vec3 lossyScale) const override;
};

// The convex hull of a primitive mesh: "box", "sphere", "capsule", "cylinder", "plane" or
// "quad". Primitives are convex already, so each has its exact shape and exact bounds.
class MeshCollider final : public Collider {
public:
    std::string mesh = "box";

    static void describe(TypeDecl<MeshCollider>& d);
    ColliderKind kind() const override { return ColliderKind::Mesh; }
    ShapeDesc shape(Vec3 lossyScale) const override;
};

} // namespace tp
