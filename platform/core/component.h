// The base of every component: its hooks, its enabled flag and its sequences and delayed calls.
#pragma once

#include <platform/core/handle.h>
#include <platform/core/methods.h>
#include <platform/core/sequence.h>

#include <cstdint>
#include <string_view>

namespace tp {

class Engine;
class GameObject;
class Transform;
struct ComponentType;

// Behaviour attached to an object. Override the hooks you need; the engine calls them in the
// frame order of the engine (see engine.h). A component is owned by its object.
class Component : public Live {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    // False only for a component made on its own, outside any object (a test's).
    bool hasGameObject() const { return owner_ != nullptr; }
    Transform& transform() const;
    Engine& engine() const;
    const ComponentType& type() const { return *type_; }
    // A dense number for the dynamic type of this component; see component_kind.h.
    int32_t dynamicKind() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Counts every change of a component's enabled flag in the process, so what is worked out
    // from isActiveAndEnabled() may be kept until the next (with the hierarchy and the deaths).
    static uint64_t enableChanges() { return enableChanges_; }
    bool isActiveAndEnabled() const;

    // Lifecycle hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}
    // After declared fields were written from outside the component's setters (an animation
    // curve), for a component that works something out from them.
    virtual void onFieldsWritten() {}

    // Timed sequences; the first step runs before startSequence returns.
    SequenceHandle startSequence(Sequence sequence);
    void stopSequence(const SequenceHandle& handle);
    void stopAllSequences();

    // Delayed and repeating calls of a declared method, on scaled time.
    void invoke(std::string_view method, float delay);
    void invokeRepeating(std::string_view method, float delay, float period);
    void cancelInvoke(std::string_view method);
    void cancelInvoke();
    bool isInvoking(std::string_view method) const;
    bool isInvoking() const;

    // A declared method of every component of this object; false when none received it.
    bool sendMessage(std::string_view method, const MethodArg& arg = {}) const;

private:
    friend class Engine;
    friend class GameObject;

    GameObject* owner_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDelivered_ = false; // onEnable ran and onDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    mutable int32_t dynamicKind_ = -1; // worked out at the first lookup, when fully built
    static inline uint64_t enableChanges_ = 0;
};

} // namespace tp
