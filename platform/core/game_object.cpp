// An object of the scene tree: its layer, activity, children, components and messages.
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/core/log.h>

#include <algorithm>

namespace tp {

// Builds a tree in which each object owns its children and components, while parent_ is a plain
// pointer upwards that root, path and activeInHierarchy follow. An object without an engine can be
// filled and changed quietly; with one, the engine is told of new components, reordering and
// activity. setParent needs an engine, leaves the move itself to it, and can restore the world
// pose afterwards.
GameObject::GameObject(std::string name) : name_(std::move(name)) {}

// Components go before children and before the transform they may still refer to.
GameObject::~GameObject() {
    markDead();
    components_.clear();
    children_.clear();
}

// The range matches the 32 bits of LayerMask; a bad layer is logged and the old one kept.
void GameObject::setLayer(int32_t layer) {
    if (layer < 0 || layer > 31) {
        logError("layer " + std::to_string(layer) + " of " + path() + " is outside 0-31");
        return;
    }
    layer_ = layer;
}

bool GameObject::activeInHierarchy() const {
    // The stored answer holds while the counter equals the value saved with it, so a change in an
    // ancestor must move the counter too, or a stale answer is returned.
    if (activeKnownAt_ == hierarchyChanges_)
        return activeInHierarchy_;
    bool active = true;
    for (const GameObject* o = this; o && active; o = o->parent_)
        active = o->activeSelf_;
    activeInHierarchy_ = active;
    activeKnownAt_ = hierarchyChanges_;
    return active;
}

void GameObject::setActive(bool active) {
    if (active == activeSelf_)
        return;
    // Read before the flag changes, as the engine is given the activity from before.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    noteHierarchyChange();
    if (engine_ && isAlive())
        engine_->activationChanged(*this, wasActive);
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return *o;
}

GameObject* GameObject::child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

size_t GameObject::siblingIndex() const {
    if (!parent_)
        return 0;
    const auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const auto& c) { return c.get() == this; });
    return static_cast<size_t>(it - siblings.begin());
}

void GameObject::setSiblingIndex(size_t index) {
    if (!parent_)
        return;
    noteHierarchyChange();
    auto& siblings = parent_->children_;
    const size_t from = siblingIndex();
    // Moved out before the erase, which would otherwise destroy the object.
    auto owned = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    // The index counts places after the removal: moving A to 2 in A, B, C, D leaves B, C, D and
    // gives B, C, A, D. An index past the end puts it last.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
    if (engine_)
        engine_->treeChanged(*parent_);
}

bool GameObject::isChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor)
            return true;
    return false;
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_ || !isAlive() || (parent && !parent->isAlive()))
        return;
    // Such a move would close a loop in the parent pointers, and walks such as root and path would
    // not end.
    if (parent && (parent == this || parent->isChildOf(*this))) {
        logError("cannot put " + path() + " under its own descendant " + parent->path());
        return;
    }
    if (!engine_ || (parent && parent->engine_ != engine_)) {
        logError("cannot re-parent " + path() + ": both objects must be in the world");
        return;
    }
    const bool wasActive = activeInHierarchy();
    // The world pose has to be taken before reparent changes what the local values are relative
    // to.
    const Vec3 position = transform_.position();
    const Quat rotation = transform_.rotation();
    const Vec3 scale = transform_.lossyScale();
    engine_->reparent(*this, parent);
    if (keepWorld) {
        transform_.setPositionAndRotation(position, rotation);
        const Vec3 parentScale = parent ? parent->transform_.lossyScale() : Vec3(1, 1, 1);
        // World scale 6 under a parent of scale 2 becomes local 3; a parent scale of 0 keeps the
        // world value instead of dividing.
        auto safeDivide = [](float a, float b) { return b == 0 ? a : a / b; };
        transform_.setLocalScale({safeDivide(scale.x, parentScale.x),
                                  safeDivide(scale.y, parentScale.y),
                                  safeDivide(scale.z, parentScale.z)});
    }
    transform_.touch();
    engine_->activationChanged(*this, wasActive);
}

GameObject& GameObject::appendChild(std::unique_ptr<GameObject> child) {
    noteHierarchyChange();
    child->parent_ = this;
    child->transform_.markWorldStale();
    children_.push_back(std::move(child));
    return *children_.back();
}

// Goes down one name per step: "arm/hand" takes the child arm, then its child hand. The first
// match at each level is final, so a second arm is not tried when the first has no hand. An empty
// path gives this object itself, whose own activity is not checked.
GameObject* GameObject::find(std::string_view path, bool includeInactive) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : current->children_) {
            if (c->isAlive() && c->name_ == name && (includeInactive || c->activeSelf_)) {
                next = c.get();
                break;
            }
        }
        if (!next)
            return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::path() const {
    std::string result;
    for (const GameObject* o = this; o; o = o->parent_)
        result = "/" + o->name_ + result;
    return result;
}

Component* GameObject::getComponent(const ComponentType& type, int32_t index) const {
    // index-- runs only for a living component of the exact type: with index 1 the first match
    // counts it down to 0 and the second is returned.
    for (const auto& c : components_)
        if (c->isAlive() && c->type_ == &type && index-- == 0)
            return c.get();
    return nullptr;
}

Component& GameObject::addComponent(const ComponentType& type) {
    auto component = type.create();
    component->owner_ = this;
    component->type_ = &type;
    // Taken before the move leaves component empty; it stays valid as components_ grows, since the
    // vector holds pointers.
    Component& ref = *component;
    components_.push_back(std::move(component));
    lastComponentAddition_ = ++componentAdditions_;
    if (engine_ && isAlive())
        engine_->componentAdded(ref);
    return ref;
}

bool GameObject::sendMessage(std::string_view method, const MethodArg& arg) const {
    bool received = false;
    // By index: a receiver may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& component = *components_[i];
        if (!component.isAlive())
            continue;
        const MethodInfo* info = component.type().findMethod(method);
        if (!info)
            continue;
        // Set before the call, so true means a method of that name was found, even if it refused
        // the argument or threw.
        received = true;
        // A receiver that throws a std::exception is logged and the remaining components still get
        // the message.
        try {
            if (!info->call(component, arg))
                logError("message \"" + std::string(method) + "\" to " + describeOwner(&component) +
                         " has an argument of the wrong type");
        } catch (const std::exception& e) {
            logError("message \"" + std::string(method) + "\" to " + describeOwner(&component) +
                     " failed: " + e.what());
        }
    }
    return received;
}

} // namespace tp
