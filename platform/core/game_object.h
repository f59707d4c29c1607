// An object of the scene tree, owning its transform, its components and its children.
#pragma once

#include <platform/core/component_registry.h>
#include <platform/core/handle.h>
#include <platform/core/transform.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

class Component;
class Engine;

// One object of the scene tree. Objects are owned by their parent (roots by the engine);
// everyone else holds a Handle. A destroyed object is detached from the tree at once.
class GameObject final : public Live {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) {
        tag_ = std::move(tag);
        ++tagChanges_;
    }
    // Counts every tag change of the process, so a lookup by tag may be cached until the next.
    static uint64_t tagChanges() { return tagChanges_; }
    // Counts every change of the process's trees (an active flag, a parent, an order of
    // children), so what is worked out from them may be kept until the next.
    static uint64_t hierarchyChanges() { return hierarchyChanges_; }
    static void noteHierarchyChange() { ++hierarchyChanges_; }
    // Counts every component added in the process, so what is found on the lists of components
    // may be kept until the next (a dead one is skipped where it is used).
    static uint64_t componentAdditions() { return componentAdditions_; }
    // componentAdditions() as it stood after the last component added to this object.
    uint64_t lastComponentAddition() const { return lastComponentAddition_; }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int32_t layer() const { return layer_; }
    void setLayer(int32_t layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    GameObject& root();
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t index) const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    size_t siblingIndex() const;
    void setSiblingIndex(size_t index);
    // Re-parents; the world placement is kept unless keepWorld is false. nullptr makes a root.
    void setParent(GameObject* parent, bool keepWorld = true);
    bool isChildOf(const GameObject& ancestor) const;
    // Builds a detached tree (content, templates); not for objects in the world.
    GameObject& appendChild(std::unique_ptr<GameObject> child);

    // A "/"-separated path of exact names below this object; inactive children included unless
    // asked otherwise. A missing path gives nullptr.
    GameObject* find(std::string_view path, bool includeInactive = true) const;
    // The absolute path "/Root/Child", used in dumps and messages.
    std::string path() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* getComponent(const ComponentType& type, int32_t index = 0) const;
    Component& addComponent(const ComponentType& type);

    template <class T>
    T* getComponent(int32_t index = 0) const;
    template <class T>
    std::vector<T*> getComponents() const;
    // Calls visit(T&) for each live component that is a T, in order, with no list built.
    template <class T, class F>
    void eachComponent(F&& visit) const;
    template <class T>
    bool hasComponent() const {
        return getComponent<T>() != nullptr;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T& addComponent() {
        return static_cast<T&>(addComponent(ComponentRegistry::instance().typeOf<T>()));
    }

    // Calls the declared method on every live component of this object; false if none has it.
    bool sendMessage(std::string_view method, const MethodArg& arg = {}) const;

    Engine* engine() const { return engine_; }
    // Templates are held outside the world: never woken, never found, only copied.
    bool isPrototype() const { return engine_ == nullptr; }

private:
    friend class Engine;
    friend class Component;

    static inline uint64_t tagChanges_ = 0;
    static inline uint64_t hierarchyChanges_ = 1;
    static inline uint64_t componentAdditions_ = 1;
    // What every frame reads comes first, together, and the names last: a step over many
    // objects touches as few cache lines of each as it can.
    // activeInHierarchy walks every parent and runs for each component of each frame phase.
    mutable uint64_t activeKnownAt_ = 0; // the hierarchyChanges() it was worked out at
    mutable bool activeInHierarchy_ = false;
    bool activeSelf_ = true;
    bool keptAcrossLoads_ = false;
    int32_t layer_ = 0;
    GameObject* parent_ = nullptr;
    Engine* engine_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    uint64_t lastComponentAddition_ = 0;
    Transform transform_{*this};
    std::string name_;
    std::string tag_ = "Untagged";
};

} // namespace tp

#include <platform/core/component.h>
#include <platform/core/component_kind.h>

namespace tp {

template <class C>
C* detail::componentOn(GameObject* object, int32_t index) {
    return object->getComponent<C>(index);
}

template <class C>
std::string detail::componentTypeName() {
    if (const ComponentType* type = ComponentRegistry::instance().find(typeid(C)))
        return type->name;
    return typeid(C).name();
}

template <class T>
T* GameObject::getComponent(int32_t index) const {
    for (const auto& c : components_) {
        if (!c->isAlive())
            continue;
        if (detail::isA<T>(*c) && index-- == 0)
            return detail::asKind<T>(c.get());
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> found;
    eachComponent<T>([&](T& c) { found.push_back(&c); });
    return found;
}

template <class T, class F>
void GameObject::eachComponent(F&& visit) const {
    for (const auto& c : components_)
        if (c->isAlive() && detail::isA<T>(*c))
            visit(*detail::asKind<T>(c.get()));
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy())
        return nullptr;
    if (T* own = getComponent<T>())
        return own;
    for (const auto& c : children_)
        if (T* found = c->getComponentInChildren<T>(includeInactive))
            return found;
    return nullptr;
}

} // namespace tp
