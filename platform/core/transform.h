// An object's placement relative to its parent, in position, rotation and scale.
#pragma once

#include <platform/maths/same_bits.h>
#include <platform/maths/types.h>

#include <cstdint>
#include <glm/ext/quaternion_geometric.hpp>
#include <string_view>

namespace tp {

class GameObject;

enum class Space { Self, World };

// Told of every change of the transform it watches, so what is worked out from the placement
// (a canvas element's layout) is redone only after one.
class TransformWatcher {
public:
    virtual void transformChanged() = 0;

protected:
    ~TransformWatcher() = default;
};

// Placement of one object relative to its parent. Rotations are kept as quaternions; Euler
// angles are degrees applied z, then x, then y, and read back in [0, 360).
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const;
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat q);
    void setLocalScale(Vec3 s);
    void setLocalEulerAngles(Vec3 degrees);

    Vec3 position() const;
    Quat rotation() const { return worldRotation(); }
    Vec3 eulerAngles() const;
    // The scale of the whole chain, ignoring any skew from rotated non-uniform parents.
    Vec3 lossyScale() const;
    // By reference: a value passed in registers is rebuilt through the stack on entry, a stalled
    // reload on every write, and these are not inlined (that made their callers slower).
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    void setEulerAngles(Vec3 degrees);
    void setPositionAndRotation(Vec3 p, Quat q);

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;
    // A zero forward leaves the rotation unchanged.
    void setForward(Vec3 forward);
    void lookAt(Vec3 worldPoint, Vec3 worldUp = {0, 1, 0});

    void translate(Vec3 delta, Space space = Space::Self);
    void rotate(Vec3 eulerDegrees, Space space = Space::Self);
    void rotate(Vec3 axis, float degrees, Space space = Space::Self);
    void rotateAround(Vec3 worldPoint, Vec3 worldAxis, float degrees);

    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const;
    Vec3 inverseTransformDirection(Vec3 world) const;

    // Bumped by every change of this transform; a system compares it to see what moved.
    uint32_t version() const { return version_; }
    // Bumped when the world placement changes: a write to this transform or any parent, or a new
    // parent. A system keeps the value it saw to learn, without walking the parents, what moved.
    uint32_t worldVersion() const {
        // Only a placement worked out since the last change is marked stale by the next one.
        if (rotationStale_)
            workOutWorldRotation();
        return worldVersion_;
    }
    // One watcher at most; nullptr stops watching.
    void setWatcher(TransformWatcher* watcher) { watcher_ = watcher; }
    TransformWatcher* watcher() const { return watcher_; }

private:
    friend class Engine;
    friend class GameObject;
    void touch();
    // The world placement of this transform and everything below it is out of date. A stale
    // transform has only stale children, so the marking stops at the first one.
    void markWorldStale();
    const Mat4& worldMatrix() const;
    // Inline, as asked for far more often than it is stale.
    const Quat& worldRotation() const {
        if (rotationStale_)
            workOutWorldRotation();
        return worldRotation_;
    }
    void workOutWorldRotation() const;
    // The inverse of the world matrix, or null when it has none.
    const Mat4* worldInverse() const;

    // The marks and the local placement first, the worked-out matrices after: marking a tree
    // stale or reading a version touches the first cache line of each transform only.
    GameObject& owner_;
    uint32_t version_ = 0;
    uint32_t worldVersion_ = 0;
    mutable bool matrixStale_ = true;
    mutable bool rotationStale_ = true;
    mutable bool inverseStale_ = true;
    mutable bool invertible_ = true;
    TransformWatcher* watcher_ = nullptr;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    // The world placement, each half worked out when first asked for after a change.
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Mat4 worldMatrix_{1.0f};
    // Kept apart: each body written back from physics places its transform through its parent's.
    mutable Mat4 worldInverse_{1.0f};
};

// Inline, so a caller's value stays in registers: passed to a call, a rotation travels in two
// halves that are put together again through the stack, a stalled reload on every write.
// A write of the value already held is no change: the version stays, so the physics does not
// teleport a body that game code merely turned to where it already faced.
inline void Transform::setLocalPosition(Vec3 p) {
    if (sameBits(p, localPosition_))
        return;
    localPosition_ = p;
    touch();
}

inline void Transform::setLocalRotation(Quat q) {
    const Quat normalized = glm::normalize(q);
    if (sameBits(normalized, localRotation_))
        return;
    localRotation_ = normalized;
    touch();
}

} // namespace tp
