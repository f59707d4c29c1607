// The engine's object world, its frame loop, delayed calls and scene loads.
#include <platform/core/clone.h>
#include <platform/core/component_registry.h>
#include <platform/core/engine.h>
#include <platform/core/engine_assert.h>
#include <platform/core/log.h>
#include <platform/prefs/preference_store.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace tp {

namespace {

// Owns the tree of game objects and drives it frame by frame. Objects enter through
// createObject(), instantiate() or a scene load, are attached to the engine and then woken, which
// queues their start. runFrame() steps components, systems, sequences and delayed calls in a fixed
// order. Destroying only marks things dead; freeDestroyed() later runs the last callbacks and
// releases the memory. Hooks may add, move or destroy objects while a walk is under way, so walks
// go by index, over copies or through handles.
Engine* currentEngine = nullptr;

// No exception leaves a component callback: it is logged and the frame goes on.
template <class F>
void guarded(Component& component, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        // The hook may have destroyed its own component, but the memory stays until
        // freeDestroyed() is done with it, so its owner can still be described.
        logError(std::string(hook) + " of " + describeOwner(&component) + " failed: " + e.what());
    } catch (...) {
        logError(std::string(hook) + " of " + describeOwner(&component) + " failed");
    }
}

// A child destroyed from its own hook leaves the list at once: walks over children use a copy.
std::vector<Handle<GameObject>> childHandles(const GameObject& object) {
    std::vector<Handle<GameObject>> handles;
    handles.reserve(object.childCount());
    for (const auto& child : object.children())
        handles.emplace_back(child.get());
    return handles;
}

// The setter comes from the caller, a member of Engine, so this free function needs no access to
// the object's members.
void setEngineRecursive(GameObject& object, Engine* engine, auto& setter) {
    setter(object, engine);
    for (const auto& child : object.children())
        setEngineRecursive(*child, engine, setter);
}

} // namespace

Engine::Engine(PreferenceStore& prefs, SceneSource* scenes) : prefs_(prefs), scenes_(scenes) {
    TP_ASSERT(currentEngine == nullptr, "one engine at a time");
    currentEngine = this;
    time_.fixedDeltaTime = kFixedStep;
}

Engine::~Engine() {
    // The scene goes first, while sequences, systems and currentEngine still stand, because
    // onDisable and onDestroy run in here and may use them. False means that roots marked to
    // survive loads are destroyed too.
    unloadScene(false);
    sequences_.clear();
    systems_.clear();
    // Flushed after the last callbacks, so preferences they changed are written as well.
    prefs_.flush();
    currentEngine = nullptr;
}

Engine& Engine::current() {
    TP_ASSERT(currentEngine != nullptr, "an engine is running");
    return *currentEngine;
}

Engine* Engine::currentOrNull() {
    return currentEngine;
}

// ---------------------------------------------------------------- objects

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject& ref = *object;
    // The object becomes a root before it gets its parent, because the root list takes ownership
    // first and setParent() moves it from there.
    adoptRoot(std::move(object), roots_.size());
    attach(ref);
    if (parent)
        ref.setParent(parent, false);
    // Woken last, so awake already sees the engine and the parent. Under an inactive parent wake()
    // returns at once, and the hooks wait until the object becomes active.
    wake(ref);
    return ref;
}

GameObject& Engine::instantiate(const GameObject& original, GameObject* parent) {
    auto copy = cloneDetached(original);
    // Each copy adds the suffix to the name of its original, so copying "Box(Clone)" gives
    // "Box(Clone)(Clone)".
    copy->setName(original.name() + "(Clone)");
    GameObject& ref = *copy;
    adoptRoot(std::move(copy), roots_.size());
    attach(ref);
    if (parent)
        ref.setParent(parent, false);
    wake(ref);
    return ref;
}

GameObject& Engine::instantiate(const GameObject& original, Vec3 position, Quat rotation,
                                GameObject* parent) {
    auto copy = cloneDetached(original);
    copy->setName(original.name() + "(Clone)");
    GameObject& ref = *copy;
    adoptRoot(std::move(copy), roots_.size());
    attach(ref);
    if (parent)
        ref.setParent(parent, false);
    // Placed before wake(), so awake and onEnable already read the final position and rotation.
    ref.transform().setPositionAndRotation(position, rotation);
    wake(ref);
    return ref;
}

GameObject* Engine::instantiate(const TemplateRef& ref, GameObject* parent) {
    const GameObject* original = findTemplate(ref.name);
    if (!original) {
        logError("no template named \"" + ref.name + "\"");
        return nullptr;
    }
    return &instantiate(*original, parent);
}

const LayerTable& SceneSource::layers() const {
    // The table is static because a reference to it is returned; sources that do not override
    // layers() share it.
    static const LayerTable defaults;
    return defaults;
}

std::shared_ptr<const void> SceneSource::loadAsset(const std::string&, const std::string&) {
    return nullptr;
}

const LayerTable& Engine::layers() const {
    static const LayerTable defaults;
    return scenes_ ? scenes_->layers() : defaults;
}

std::shared_ptr<const void> Engine::loadAssetOfKind(const std::string& kind,
                                                    const std::string& name) const {
    auto asset = scenes_ ? scenes_->loadAsset(kind, name) : nullptr;
    // Having no scene source and a source that returns null end the same way: one logged error and
    // a null result, which the caller has to check.
    if (!asset)
        logError("no " + kind + " named \"" + name + "\"");
    return asset;
}

const GameObject* Engine::findTemplate(std::string_view name) const {
    return scenes_ ? scenes_->findTemplate(name) : nullptr;
}

void Engine::destroy(GameObject* object) {
    // Null, already dead and prototype objects are ignored, so a second destroy of the same object
    // in one frame does no harm.
    if (!object || !object->isAlive() || object->isPrototype())
        return;
    // The whole subtree is dead from here on, but its onDisable and onDestroy run later, in
    // freeDestroyed(). Until then the graveyard or the root list keeps the memory.
    markDead(*object);
    // Roots leave the root list in one pass at the end of the frame: lookups skip them already.
    if (object->parent_)
        graveyard_.push_back(detach(*object));
    else
        hasDeadRoots_ = true;
}

void Engine::destroy(GameObject* object, float delaySeconds) {
    if (!object || !object->isAlive())
        return;
    if (delaySeconds <= 0) {
        destroy(object);
        return;
    }
    // The delay is measured in scaled time, so it stretches with a slow time scale and stands
    // still at zero.
    const double due = time_.time + delaySeconds;
    for (auto& pending : delayedDestroys_) {
        if (pending.target.refersTo(object)) {
            // One entry per object, and the earliest time wins. With a destroy due in 5 seconds,
            // asking for 2 moves it to 2, and asking for 10 afterwards leaves it at 2.
            pending.due = std::min(pending.due, due);
            return;
        }
    }
    delayedDestroys_.push_back({object, due});
}

void Engine::destroy(Component* component) {
    if (!component || !component->isAlive())
        return;
    component->markDead();
    // The component stays in its object's list for now, so loops that go over components by index
    // keep their positions.
    deadComponents_.push_back(component);
    treeChanged(component->gameObject());
}

void Engine::dontDestroyOnLoad(GameObject& object) {
    // The mark goes on the root, because unloadScene() looks at roots only: the whole tree around
    // the object is kept.
    object.root().keptAcrossLoads_ = true;
}

void Engine::markDead(GameObject& object) {
    object.markDead();
    for (const auto& component : object.components_)
        component->markDead();
    for (const auto& child : object.children_)
        markDead(*child);
}

std::unique_ptr<GameObject> Engine::detach(GameObject& object) {
    GameObject::noteHierarchyChange();
    if (GameObject* parent = object.parent_) {
        auto& siblings = parent->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [&](const auto& c) { return c.get() == &object; });
        // Ownership is moved out before the erase; erasing first would delete the object.
        auto owned = std::move(*it);
        siblings.erase(it);
        object.parent_ = nullptr;
        // A cached world placement was worked out under the old parent and no longer holds.
        object.transform_.markWorldStale();
        treeChanged(*parent);
        return owned;
    }
    return releaseRoot(object);
}

void Engine::reparent(GameObject& object, GameObject* newParent) {
    // Detaching hands over ownership, so the object is never in two lists. Nothing is woken or
    // disabled here; that is the work of activationChanged().
    auto owned = detach(object);
    if (newParent) {
        object.parent_ = newParent;
        object.transform_.markWorldStale();
        newParent->children_.push_back(std::move(owned));
        treeChanged(*newParent);
    } else {
        adoptRoot(std::move(owned), roots_.size());
    }
}

void Engine::adoptRoot(std::unique_ptr<GameObject> root, size_t index) {
    GameObject::noteHierarchyChange();
    root->parent_ = nullptr;
    root->transform_.markWorldStale();
    // An index past the end appends: with 3 roots, index 10 becomes 3.
    index = std::min(index, roots_.size());
    roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(index), std::move(root));
}

std::unique_ptr<GameObject> Engine::releaseRoot(GameObject& root) {
    GameObject::noteHierarchyChange();
    auto it =
        std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
    if (it == roots_.end())
        return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void Engine::attach(GameObject& root) {
    auto setter = [](GameObject& o, Engine* e) { o.engine_ = e; };
    setEngineRecursive(root, this, setter);
}

// ---------------------------------------------------------------- lookups

namespace {

template <class F>
GameObject* findDepthFirst(GameObject& object, uint64_t& visits, F&& matches) {
    // An inactive object hides its whole subtree from the search, even children whose own active
    // flag is set.
    if (!object.isAlive() || !object.activeInHierarchy())
        return nullptr;
    // Counts the objects looked at, which shows the cost of a lookup: a name that is not found
    // visits every active object.
    ++visits;
    if (matches(object))
        return &object;
    for (const auto& child : object.children())
        if (GameObject* found = findDepthFirst(*child, visits, matches))
            return found;
    return nullptr;
}

} // namespace

GameObject* Engine::find(std::string_view name) const {
    // Roots are searched in list order and each one depth first, so among objects of the same name
    // the first in that order is returned.
    for (const auto& root : roots_)
        if (GameObject* found = findDepthFirst(*root, objectsSearched_,
                                               [&](GameObject& o) { return o.name() == name; }))
            return found;
    return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    for (const auto& root : roots_)
        if (GameObject* found = findDepthFirst(*root, objectsSearched_,
                                               [&](GameObject& o) { return o.compareTag(tag); }))
            return found;
    return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& root : roots_)
        findDepthFirst(*root, objectsSearched_, [&](GameObject& o) {
            if (o.compareTag(tag))
                found.push_back(&o);
            // Never reporting a match keeps the walk going through the rest of the tree.
            return false;
        });
    return found;
}

std::vector<GameObject*> Engine::roots() const {
    std::vector<GameObject*> live;
    for (const auto& root : roots_)
        if (root->isAlive())
            live.push_back(root.get());
    return live;
}

std::optional<Vec2> Engine::screenPointOf(const GameObject& object) const {
    for (const ScreenLocator* locator : locators_)
        if (auto point = locator->screenPointOf(object))
            return point;
    return std::nullopt;
}

// ---------------------------------------------------------------- lifecycle

void Engine::wake(GameObject& object) {
    if (!object.isAlive() || !object.activeInHierarchy())
        return;
    // By index, because an awake may add components and make the list grow. One that was added and
    // woken meanwhile is met again here, and its flags stop a second awake or onEnable.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        if (!object.isAlive())
            return;
        wakeComponent(*object.components_[i]);
    }
    for (const auto& handle : childHandles(object)) {
        if (!object.isAlive())
            return;
        // A hook of a sibling may have destroyed this child or moved it to another parent; it is
        // then no longer this walk's to wake.
        if (GameObject* child = handle.get(); child && child->parent() == &object)
            wake(*child);
    }
}

void Engine::wakeComponent(Component& component) {
    if (!component.isAlive())
        return;
    if (!component.awoken_) {
        // Set before the hook runs, so an awake that leads back here does not run twice. The
        // enabled flag plays no part: a disabled component still gets its awake, but no onEnable
        // until it is enabled.
        component.awoken_ = true;
        live_.push_back(&component);
        // Only lists for hooks the type overrides are joined, and only once, at awake. Disabling
        // leaves the component listed; forEachStepped() passes over it.
        const FrameHooks& hooks = component.type().frameHooks;
        if (hooks.fixedUpdate)
            fixedUpdaters_.push_back(&component);
        if (hooks.update)
            updaters_.push_back(&component);
        if (hooks.lateUpdate)
            lateUpdaters_.push_back(&component);
        guarded(component, "awake", [&] { component.awake(); });
        if (!component.isAlive())
            return;
    }
    if (component.enabled_ && !component.enableDelivered_) {
        component.enableDelivered_ = true;
        guarded(component, "onEnable", [&] { component.onEnable(); });
        // Start is only queued, so it runs after the wakes of everything created together with
        // this component. The component may have destroyed itself in onEnable, hence the test.
        if (component.isAlive())
            queueStart(component);
    }
}

void Engine::componentAdded(Component& component) {
    treeChanged(component.gameObject());
    if (component.gameObject().activeInHierarchy())
        wakeComponent(component);
}

// onDisable sees the object already inactive, as it is from now on. By index: an onDisable
// may add components.
void Engine::disableComponents(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        // Sequences stop for every component of the object, enabled or not. Delayed calls are left
        // alone and still come due while the object is inactive.
        sequences_.stopAllOf(component);
        if (component.isAlive() && component.enableDelivered_) {
            component.enableDelivered_ = false;
            guarded(component, "onDisable", [&] { component.onDisable(); });
        }
    }
    // Inactive children were not active before either.
    for (const auto& handle : childHandles(object))
        if (GameObject* child = handle.get();
            child && child->parent() == &object && child->activeSelf_)
            disableComponents(*child);
}

void Engine::activationChanged(GameObject& object, bool wasActive) {
    if (object.isAlive())
        treeChanged(object);
    const bool nowActive = object.activeInHierarchy();
    // Setting the flag under an inactive parent changes nothing in effect, so no hook runs.
    if (wasActive == nowActive || !object.isAlive())
        return;
    if (nowActive)
        wake(object);
    else
        disableComponents(object);
}

void Engine::componentEnabledChanged(Component& component) {
    if (component.isAlive())
        treeChanged(component.gameObject());
    // A component that has not had its awake gets nothing here; wakeComponent() reads the flag
    // when its object first becomes active.
    if (!component.isAlive() || !component.awoken_ || !component.gameObject().activeInHierarchy())
        return;
    if (component.enabled_ && !component.enableDelivered_) {
        component.enableDelivered_ = true;
        guarded(component, "onEnable", [&] { component.onEnable(); });
        if (component.isAlive())
            queueStart(component);
    } else if (!component.enabled_ && component.enableDelivered_) {
        // The delivered mark keeps the hooks in pairs: onDisable runs only after an onEnable, and
        // the mark is changed first so that a nested call cannot repeat the hook.
        component.enableDelivered_ = false;
        guarded(component, "onDisable", [&] { component.onDisable(); });
    }
}

void Engine::queueStart(Component& component) {
    // Start runs once in a component's life, and the queued mark keeps one that is disabled and
    // enabled again from being in the queue twice.
    if (component.started_ || component.startQueued_)
        return;
    component.startQueued_ = true;
    startQueue_.push_back(&component);
}

void Engine::runPendingStarts() {
    // A start may create objects; they start in this same pass, before any fixed step.
    for (int32_t round = 0; round < kStartRounds && !startQueue_.empty(); ++round) {
        // The batch is moved out because starts push new entries onto the queue; those form the
        // next round.
        auto batch = std::move(startQueue_);
        startQueue_.clear();
        for (auto& handle : batch) {
            Component* component = handle.get();
            if (!component)
                continue;
            TP_ASSERT(component->startQueued_, "a queued component carries the queued mark");
            component->startQueued_ = false;
            // A component disabled before its turn is dropped without a start. Its queued mark is
            // already cleared, so the next onEnable can queue it again.
            if (component->started_ || !component->isActiveAndEnabled())
                continue;
            TP_ASSERT(component->awoken_, "a component starts only after its awake");
            component->started_ = true;
            guarded(*component, "start", [&] { component->start(); });
        }
    }
    // Dead entries go first, so the count and the name in the message are about components that
    // really wait.
    std::erase_if(startQueue_, [](const Handle<Component>& handle) { return !handle.get(); });
    if (!startQueue_.empty())
        logError(std::to_string(kStartRounds) + " rounds of starts left " +
                 std::to_string(startQueue_.size()) + " queued, the first " +
                 describeOwner(startQueue_.front().get()) +
                 " (a start that makes a new one each time?); they start next frame");
}

// By index: a system may add another system while it runs.
template <class F>
void Engine::forEachSystem(F&& f) {
    for (size_t i = 0; i < systems_.size(); ++i)
        f(*systems_[i]);
}

// By index, up to the count at the start: a component woken meanwhile waits for the next round.
template <class F>
void Engine::forEachStepped(const std::vector<Handle<Component>>& components, F&& f) {
    const size_t count = components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = components[i].get();
        // A component woken after this frame's starts has not started yet, so it is passed over
        // and gets its first update only after its start has run.
        if (component && component->started_ && component->isActiveAndEnabled())
            f(*component);
    }
}

// ---------------------------------------------------------------- frame

void Engine::setTimeScale(float scale) {
    // Negative scales become 0, so scaled time never runs backwards.
    time_.timeScale = std::max(0.0f, scale);
}

void Engine::runFrame(float unscaledDeltaTime) {
    time_.unscaledDeltaTime = unscaledDeltaTime;
    // Only the scaled values follow the time scale: a frame of 0.02 at scale 0.5 adds 0.01 to time
    // and 0.02 to unscaledTime. At scale 0 updates still run, with a delta of 0.
    time_.deltaTime = unscaledDeltaTime * time_.timeScale;
    time_.unscaledTime += unscaledDeltaTime;
    time_.time += time_.deltaTime;
    ++time_.frameCount;
    clock_.time = time_.time;
    clock_.frame = time_.frameCount;

    // Starts come before everything else in the frame, so what was created during the last frame
    // has started before its first fixed step or update.
    runPendingStarts();

    input_.beginFrame();
    forEachSystem([&](EngineSystem& system) { system.input(); });

    runFixedSteps();

    forEachStepped(updaters_, [](Component& c) { guarded(c, "update", [&] { c.update(); }); });
    sequences_.stepFrame();
    runDelayedCalls();
    forEachSystem([&](EngineSystem& system) { system.animate(time_.deltaTime); });
    forEachSystem([&](EngineSystem& system) { system.tweens(time_.deltaTime); });
    // After animation and tweens, so lateUpdate sees the values they set this frame and can still
    // change them before render.
    forEachStepped(lateUpdaters_,
                   [](Component& c) { guarded(c, "lateUpdate", [&] { c.lateUpdate(); }); });
    forEachSystem([&](EngineSystem& system) { system.render(); });
    sequences_.stepEndOfFrame();

    // Freeing and loading come after all stepping, when no loop over components or systems of this
    // frame is still running.
    freeDestroyed();
    applyPendingLoad();
    if (prefs_.hasPendingChanges())
        prefs_.flush();
}

void Engine::runFixedSteps() {
    // The cap limits how many fixed steps a long frame can cause; the time above it is dropped,
    // not caught up later.
    fixedAccumulator_ += std::min(time_.deltaTime, kMaxFixedTimePerFrame);
    constexpr double kEpsilon = 1e-6;
    // Whole steps are taken out and the rest is kept. If the step were 0.02, a frame of 0.05 would
    // run two steps and leave 0.01 for the next frame. The epsilon lets a sum that rounding left
    // just short of a step still count.
    while (fixedAccumulator_ + kEpsilon >= kFixedStep) {
        fixedAccumulator_ -= kFixedStep;
        ++clock_.fixedStep;
        time_.fixedTime += kFixedStep;
        // While this is set, Time::deltaTime() gives the fixed step instead of the frame's delta.
        time_.inFixedStep = true;
        forEachStepped(fixedUpdaters_,
                       [](Component& c) { guarded(c, "fixedUpdate", [&] { c.fixedUpdate(); }); });
        forEachSystem([&](EngineSystem& system) { system.fixedStep(kFixedStep); });
        time_.inFixedStep = false;
        sequences_.stepFixed();
    }
}

void Engine::invoke(Component& owner, std::string_view method, double delay, double period) {
    if (!owner.type().findMethod(method)) {
        logError("cannot call \"" + std::string(method) + "\" of " + describeOwner(&owner) +
                 ": no such method is declared");
        return;
    }
    DelayedCall call;
    call.owner = &owner;
    // The plain address is kept beside the handle for comparing owners; the call itself goes
    // through the handle, which turns empty when the component dies.
    call.ownerKey = &owner;
    call.method = std::string(method);
    // A negative delay counts as 0, and the call still waits for the next runDelayedCalls().
    call.due = time_.time + std::max(0.0, delay);
    call.period = period;
    delayedCalls_.push_back(std::move(call));
}

void Engine::cancelInvoke(const Component& owner, std::string_view method) {
    for (auto& call : delayedCalls_)
        if (call.ownerKey == &owner && (method.empty() || call.method == method))
            call.cancelled = true;
}

bool Engine::isInvoking(const Component& owner, std::string_view method) const {
    return std::any_of(delayedCalls_.begin(), delayedCalls_.end(), [&](const DelayedCall& call) {
        return !call.cancelled && call.owner && call.ownerKey == &owner &&
               (method.empty() || call.method == method);
    });
}

void Engine::runDelayedCalls() {
    constexpr double kEpsilon = 1e-9;
    // Calls added while running wait for the next frame's phase.
    const size_t count = delayedCalls_.size();
    for (size_t i = 0; i < count; ++i) {
        // Copy what the call needs: the vector may grow while the method runs.
        if (delayedCalls_[i].cancelled || !delayedCalls_[i].owner)
            continue;
        // A repeating call catches up within one frame: due at 0.1 with period 0.1, it runs twice
        // when time reaches 0.25, and is then due at 0.3.
        while (delayedCalls_[i].due <= time_.time + kEpsilon) {
            const DelayedCall call = delayedCalls_[i];
            // Rescheduled or retired before the method runs, so inside it a single call no longer
            // counts as invoking, and a cancel from the method is not overwritten.
            if (call.period > 0)
                delayedCalls_[i].due += call.period;
            else
                delayedCalls_[i].cancelled = true;
            Component* owner = call.owner.get();
            if (!owner)
                break;
            if (const MethodInfo* method = owner->type().findMethod(call.method))
                guarded(*owner, call.method.c_str(), [&] { method->call(*owner, {}); });
            // Read again from the list, because the method may have cancelled its own repetition.
            if (call.period <= 0 || delayedCalls_[i].cancelled)
                break;
        }
    }
    std::erase_if(delayedCalls_, [](const DelayedCall& c) { return c.cancelled || !c.owner; });

    for (size_t i = 0; i < delayedDestroys_.size(); ++i) {
        if (delayedDestroys_[i].due <= time_.time + kEpsilon) {
            GameObject* target = delayedDestroys_[i].target.get();
            // Emptied before the destroy, so the sweep below removes the entry; a target that died
            // earlier gives null, which destroy() ignores.
            delayedDestroys_[i].target = nullptr;
            destroy(target);
        }
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target; });
}

void Engine::destroyCallbacks(Component& component) {
    if (component.enableDelivered_) {
        // Both marks are cleared before their hooks, so each hook is delivered once. A component
        // that was never woken gets neither.
        component.enableDelivered_ = false;
        guarded(component, "onDisable", [&] { component.onDisable(); });
    }
    if (component.awoken_) {
        component.awoken_ = false;
        guarded(component, "onDestroy", [&] { component.onDestroy(); });
    }
}

void Engine::destroyCallbacks(GameObject& object) {
    // An object's own components get their callbacks before those of its children.
    for (size_t i = 0; i < object.components_.size(); ++i)
        destroyCallbacks(*object.components_[i]);
    for (size_t i = 0; i < object.children_.size(); ++i)
        destroyCallbacks(*object.children_[i]);
}

void Engine::freeDestroyed() {
    sequences_.dropDeadOwners();
    bool freedAny = false;
    // Callbacks may destroy more; keep going until nothing is left.
    while (!graveyard_.empty() || !deadComponents_.empty() || hasDeadRoots_) {
        // Dead roots are collected here in one pass. Moving them out leaves null entries, which
        // are erased before any callback can walk the root list.
        freedAny = true;
        if (hasDeadRoots_) {
            hasDeadRoots_ = false;
            for (auto& root : roots_)
                if (!root->isAlive())
                    graveyard_.push_back(std::move(root));
            std::erase(roots_, nullptr);
        }
        // Both lists are moved out because callbacks may destroy more; whatever they add is taken
        // in the next round.
        auto objects = std::move(graveyard_);
        graveyard_.clear();
        auto components = std::move(deadComponents_);
        deadComponents_.clear();
        for (Component* component : components) {
            GameObject& owner = component->gameObject();
            if (!owner.isAlive())
                continue; // handled with its object
            destroyCallbacks(*component);
            // Removing the component from its object deletes it, so this comes after its
            // callbacks.
            std::erase_if(owner.components_, [&](const auto& c) { return c.get() == component; });
        }
        for (auto& object : objects)
            destroyCallbacks(*object);
        // Callbacks may have killed more owners, so their sequences are dropped before the memory
        // goes. The objects are released only after the callbacks of the whole batch, so a
        // callback can still reach others of the batch.
        sequences_.dropDeadOwners();
        objects.clear();
    }
    // The lists skip dead handles anyway; sweeping them every frame would cost a pass over all.
    if (!freedAny)
        return;
    for (auto* list : {&live_, &fixedUpdaters_, &updaters_, &lateUpdaters_})
        std::erase_if(*list, [](const Handle<Component>& h) { return !h; });
}

// ---------------------------------------------------------------- scenes

const std::vector<SceneEntry>& Engine::buildList() const {
    static const std::vector<SceneEntry> none;
    return scenes_ ? scenes_->buildList() : none;
}

void Engine::loadScene(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= buildList().size()) {
        logError("no scene at build index " + std::to_string(index));
        return;
    }
    // Only a request: the load happens at the end of the frame, and a later request in the same
    // frame replaces it.
    pendingLoad_ = index;
}

bool Engine::loadScene(std::string_view name) {
    const auto& list = buildList();
    for (size_t i = 0; i < list.size(); ++i) {
        // With duplicate names the first entry of the build list is taken.
        if (list[i].name == name) {
            pendingLoad_ = static_cast<int32_t>(i);
            return true;
        }
    }
    logError("no scene named \"" + std::string(name) + "\" in the build list");
    return false;
}

void Engine::applyPendingLoad() {
    if (!pendingLoad_)
        return;
    const int32_t index = *pendingLoad_;
    // Cleared before loading, so a scene that throws while being built is not tried again on every
    // frame.
    pendingLoad_.reset();
    loadSceneNow(index);
}

void Engine::unloadScene(bool keepKept) {
    // Copy: destroy() changes the root list.
    std::vector<GameObject*> doomed;
    for (const auto& root : roots_)
        if (!(keepKept && root->keptAcrossLoads_))
            doomed.push_back(root.get());
    for (GameObject* root : doomed)
        destroy(root);
    // Freed at once rather than at the end of a frame, so the old scene's onDestroy hooks are done
    // before the systems hear of the unload and before the next scene wakes.
    freeDestroyed();
    forEachSystem([&](EngineSystem& system) { system.sceneUnloaded(); });
}

void Engine::loadSceneNow(int32_t index) {
    if (!scenes_)
        return;
    // Built first: a broken scene stops the load before anything is torn down.
    auto roots = scenes_->buildScene(index);
    unloadScene(true);
    SceneInfo info{index, scenes_->buildList().at(static_cast<size_t>(index)).name};
    buildAndWake(std::move(roots), info);
}

void Engine::buildAndWake(std::vector<std::unique_ptr<GameObject>> roots, const SceneInfo& info) {
    // Set before the wakes, so hooks that ask for the active scene get the new one.
    activeScene_ = info;
    std::vector<GameObject*> order;
    for (auto& root : roots) {
        order.push_back(root.get());
        // Every root is in place and attached before the first one wakes, so an awake can find
        // objects of the other roots. New roots follow those kept from the last scene.
        adoptRoot(std::move(root), roots_.size());
        attach(*order.back());
    }
    // Components of the new scene learn of it after every wake and enable, before any start.
    for (GameObject* root : order)
        wake(*root);
    sceneLoaded.raise(activeScene_);
}

void Engine::applicationPause(bool paused) {
    // Every living woken component is told, even a disabled or inactive one. Those woken by a
    // callback lie beyond the count and are not told.
    const size_t count = live_.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = live_[i].get())
            guarded(*c, "onApplicationPause", [&] { c->onApplicationPause(paused); });
    prefs_.flush();
}

void Engine::applicationQuit() {
    const size_t count = live_.size();
    // Nothing is destroyed here: onDisable and onDestroy follow when the engine is torn down.
    for (size_t i = 0; i < count; ++i)
        if (Component* c = live_[i].get())
            guarded(*c, "onApplicationQuit", [&] { c->onApplicationQuit(); });
    prefs_.flush();
}

// ---------------------------------------------------------------- Time

float Time::deltaTime() {
    const TimeState& t = Engine::current().time();
    // Inside a fixed step the delta is the fixed step, not shrunk by a slow time scale, since slow
    // time runs fewer steps instead; at scale 0 it is 0.
    return t.inFixedStep ? t.fixedDeltaTime * (t.timeScale > 0 ? 1.0f : 0.0f) : t.deltaTime;
}
float Time::unscaledDeltaTime() {
    return Engine::current().time().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return Engine::current().time().fixedDeltaTime;
}
float Time::timeScale() {
    return Engine::current().time().timeScale;
}
void Time::setTimeScale(float scale) {
    Engine::current().setTimeScale(scale);
}
double Time::time() {
    return Engine::current().time().time;
}
double Time::unscaledTime() {
    return Engine::current().time().unscaledTime;
}
uint64_t Time::frameCount() {
    return Engine::current().time().frameCount;
}

} // namespace tp
