// An object's placement: local and world position, rotation and scale, and its change version.
#include <platform/core/game_object.h>
#include <platform/core/transform.h>
#include <platform/maths/rotation.h>
#include <platform/maths/vector_math.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace tp {

// Works out an object's world placement from its local one and turns world-space writes back into
// local values. Only the local position, rotation and scale are set directly; the world matrix,
// rotation and inverse are caches, filled on demand through the parents and marked stale by
// touch() and markWorldStale(). World setters convert through the parent and end in the local
// setters, which skip a write that changes nothing. The parent is asked of the owning object on
// each call.
Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

// The caches are marked stale before the watcher is told, so it reads the new placement. Children
// get a new worldVersion_ only; their version_ and watchers are left alone.
void Transform::touch() {
    ++version_;
    markWorldStale();
    if (watcher_)
        watcher_->transformChanged();
}

// The inverse needs no test, as working it out refreshes the matrix first. Two writes with no read
// between them raise worldVersion_ once.
void Transform::markWorldStale() {
    if (matrixStale_ && rotationStale_)
        return;
    matrixStale_ = true;
    rotationStale_ = true;
    inverseStale_ = true;
    ++worldVersion_;
    for (const auto& child : owner_.children())
        child->transform().markWorldStale();
}

// The same products, in the same order, as working the chain out afresh on every call.
const Mat4& Transform::worldMatrix() const {
    if (matrixStale_) {
        // Scale applies first, then rotation, then translation: unrotated, with scale 2 and
        // position 5, a local x of 1 becomes 7.
        const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) *
                           glm::mat4_cast(localRotation_) * glm::scale(Mat4(1.0f), localScale_);
        const Transform* p = parent();
        worldMatrix_ = p ? p->worldMatrix() * local : local;
        matrixStale_ = false;
    }
    return worldMatrix_;
}

void Transform::workOutWorldRotation() const {
    const Transform* p = parent();
    // Normalized so that rounding does not build up along a deep chain.
    worldRotation_ = p ? glm::normalize(p->worldRotation() * localRotation_) : localRotation_;
    rotationStale_ = false;
}

const Mat4* Transform::worldInverse() const {
    if (inverseStale_) {
        const Mat4& toWorld = worldMatrix();
        // The outcome is cached too, so a matrix without an inverse is not tested again until the
        // next change.
        invertible_ = glm::determinant(toWorld) != 0;
        if (invertible_)
            worldInverse_ = glm::inverse(toWorld);
        inverseStale_ = false;
    }
    return invertible_ ? &worldInverse_ : nullptr;
}

// Worked out from the quaternion, so angles may differ from those set: -90 about y reads back as
// about 270.
Vec3 Transform::localEulerAngles() const {
    return quatToEuler(localRotation_);
}

void Transform::setLocalScale(Vec3 s) {
    if (sameBits(s, localScale_))
        return;
    localScale_ = s;
    touch();
}

void Transform::setLocalEulerAngles(Vec3 degrees) {
    setLocalRotation(eulerToQuat(degrees));
}

Mat4 Transform::localToWorld() const {
    return worldMatrix();
}

Mat4 Transform::worldToLocal() const {
    return glm::inverse(localToWorld());
}

// Goes through the parent's matrix, so this transform's own matrix need not be worked out.
Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition_) : localPosition_;
}

Vec3 Transform::eulerAngles() const {
    return quatToEuler(rotation());
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

// Under an unrotated parent at x 10 with scale 2, a world x of 14 is stored as a local x of 2.
void Transform::setPosition(const Vec3& p) {
    const Transform* parentTransform = parent();
    setLocalPosition(parentTransform ? parentTransform->inverseTransformPoint(p) : p);
}

// World rotation is parent times local, so the parent's is undone on the left: 90 degrees about y
// under a parent turned 30 about y stores 60.
void Transform::setRotation(const Quat& q) {
    const Transform* p = parent();
    setLocalRotation(p ? glm::inverse(p->rotation()) * q : q);
}

void Transform::setEulerAngles(Vec3 degrees) {
    setRotation(eulerToQuat(degrees));
}

// Two separate writes: when both values change, the version rises by two and the watcher is told
// twice.
void Transform::setPositionAndRotation(Vec3 p, Quat q) {
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::forward() const {
    return rotateVector(rotation(), {0, 0, 1});
}
Vec3 Transform::right() const {
    return rotateVector(rotation(), {1, 0, 0});
}
Vec3 Transform::up() const {
    return rotateVector(rotation(), {0, 1, 0});
}

void Transform::setForward(Vec3 forward) {
    if (glm::length(forward) <= 1e-5f)
        return;
    setRotation(lookRotation(forward, {0, 1, 0}));
}

void Transform::lookAt(Vec3 worldPoint, Vec3 worldUp) {
    const Vec3 direction = worldPoint - position();
    // A point this close to the position gives no usable direction, so the rotation stays.
    if (glm::length(direction) <= 1e-5f)
        return;
    setRotation(lookRotation(direction, worldUp));
}

// In Self space the delta is turned but not scaled: one unit forward is one world unit at any
// scale.
void Transform::translate(Vec3 delta, Space space) {
    setPosition(position() + (space == Space::Self ? rotateVector(rotation(), delta) : delta));
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::rotate(Vec3 eulerDegrees, Space space) {
    const Quat delta = eulerToQuat(eulerDegrees);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * delta);
    else
        setRotation(delta * rotation());
}

void Transform::rotate(Vec3 axis, float degrees, Space space) {
    const Quat delta = angleAxis(degrees, axis);
    if (space == Space::Self)
        setLocalRotation(localRotation_ * delta);
    else
        setRotation(delta * rotation());
}

void Transform::rotateAround(Vec3 worldPoint, Vec3 worldAxis, float degrees) {
    const Quat delta = angleAxis(degrees, worldAxis);
    // Turns the offset from the point: 180 degrees about y around the origin takes (1, 0, 0) to
    // (-1, 0, 0). The object then turns by the same delta.
    setPosition(worldPoint + rotateVector(delta, position() - worldPoint));
    setRotation(delta * rotation());
}

Vec3 Transform::transformPoint(Vec3 local) const {
    return Vec3(worldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    if (const Mat4* toLocal = worldInverse()) {
        const Vec3 local(*toLocal * Vec4(world, 1.0f));
        // A nearly flat scale can pass the determinant test and still overflow the inverse; such a
        // result falls through to the link-by-link way.
        if (std::isfinite(local.x) && std::isfinite(local.y) && std::isfinite(local.z))
            return local;
    }
    // A scale of 0 (a pop-in from nothing) has no inverse: undo each link, 0 on a flat axis.
    const Transform* p = parent();
    const Vec3 inParent = p ? p->inverseTransformPoint(world) : world;
    // Undoes position, rotation and scale in the reverse of the order worldMatrix() applies them.
    // With scale (2, 0, 1), a d of (4, 3, 5) gives (2, 0, 5).
    const Vec3 d = rotateVector(glm::inverse(localRotation_), inParent - localPosition_);
    auto safeDivide = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safeDivide(d.x, localScale_.x), safeDivide(d.y, localScale_.y),
            safeDivide(d.z, localScale_.z)};
}

// Uses the rotation alone, so position and scale have no effect and the length is kept.
Vec3 Transform::transformDirection(Vec3 local) const {
    return rotateVector(rotation(), local);
}

Vec3 Transform::inverseTransformDirection(Vec3 world) const {
    return rotateVector(glm::inverse(rotation()), world);
}

} // namespace tp
