// The engine: the object world, its lifecycle and the frame loop.
//
// Frame order: pending starts -> input -> fixed steps (0.02 s of scaled time each, at most
// 0.333 s of them per frame: fixedUpdate, physics, contacts, fixed-step waits) -> update ->
// timed sequences -> delayed calls -> animation -> tweens -> lateUpdate -> render -> end-of-frame
// waits -> free destroyed objects -> apply a pending scene load -> flush the preference store.
#pragma once

#include <platform/core/component.h>
#include <platform/core/event.h>
#include <platform/core/fields.h>
#include <platform/core/game_object.h>
#include <platform/core/input_state.h>
#include <platform/core/layers.h>
#include <platform/core/readouts.h>
#include <platform/core/sequence.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace tp {

class PreferenceStore;

struct SceneEntry {
    std::string name;
    std::string file;
};

struct SceneInfo {
    int32_t index = -1;
    std::string name;
};

// Where scenes and templates come from (the content library). Built objects come back detached
// from any engine, with every field and reference set, not yet woken.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual const std::vector<SceneEntry>& buildList() const = 0;
    virtual std::vector<std::unique_ptr<GameObject>> buildScene(int32_t index) = 0;
    virtual const GameObject* findTemplate(std::string_view name) = 0;
    virtual const LayerTable& layers() const;
    // An asset of a registered kind; nullptr when there is none.
    virtual std::shared_ptr<const void> loadAsset(const std::string& kind, const std::string& name);
};

// A facility stepped by the engine in its phases (physics, animators, tweens, renderer...).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void input() {}
    virtual void fixedStep(float /*dt*/) {}
    virtual void animate(float /*dt*/) {}
    virtual void tweens(float /*dt*/) {}
    virtual void render() {}
    virtual void sceneUnloaded() {}
};

// Told when an object's children, parent, active flag or components change (the object whose
// list of children changed, for a child gone or come), so what is worked out from the tree (a
// canvas layout) is redone only where it changed.
class TreeObserver {
public:
    virtual void treeChanged(GameObject& object) = 0;

protected:
    ~TreeObserver() = default;
};

struct TimeState {
    double time = 0; // scaled seconds since the run began
    double unscaledTime = 0;
    float deltaTime = 0; // scaled length of this frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;
    bool inFixedStep = false;
    uint64_t frameCount = 0;
};

class Engine {
public:
    static constexpr float kFixedStep = 0.02f;
    static constexpr float kMaxFixedTimePerFrame = 0.333f;
    // Starts that queue more starts run in rounds within the frame, up to this many.
    static constexpr int32_t kStartRounds = 64;

    Engine(PreferenceStore& prefs, SceneSource* scenes);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of the running application; game code reaches the world through it.
    static Engine& current();
    static Engine* currentOrNull();

    // --- objects
    GameObject& createObject(std::string name = "GameObject", GameObject* parent = nullptr);
    // A copy named "<name>(Clone)", with the original's active state, declared fields and local
    // placement (under parent when given); references into the copied subtree are remapped.
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation,
                            GameObject* parent = nullptr);
    // nullptr when the template does not exist (logged).
    GameObject* instantiate(const TemplateRef& ref, GameObject* parent = nullptr);
    const GameObject* findTemplate(std::string_view name) const;
    const LayerTable& layers() const;
    // An asset by name at run time; nullptr (logged) when there is none.
    template <class T>
    std::shared_ptr<const T> loadAsset(const std::string& name) const {
        return std::static_pointer_cast<const T>(loadAssetOfKind(T::kAssetKind, name));
    }
    std::shared_ptr<const void> loadAssetOfKind(const std::string& kind,
                                                const std::string& name) const;

    // Absent at once, freed at the end of the frame; harmless on a dead object.
    void destroy(GameObject* object);
    void destroy(GameObject* object, float delaySeconds);
    void destroy(Component* component);
    void dontDestroyOnLoad(GameObject& object);

    // Lookups see only live objects, active in hierarchy, in scene order (kept objects too).
    GameObject* find(std::string_view name) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    // The objects those lookups have looked at, so code that should not walk the tree can be
    // checked not to.
    uint64_t objectsSearched() const { return objectsSearched_; }
    template <class T>
    T* findComponent() const;
    std::vector<GameObject*> roots() const;

    // --- scenes
    const std::vector<SceneEntry>& buildList() const;
    void loadScene(int32_t index);
    bool loadScene(std::string_view name);
    bool isLoadPending() const { return pendingLoad_.has_value(); }
    const SceneInfo& activeScene() const { return activeScene_; }
    // Applies a load now; for the first scene of a run.
    void loadSceneNow(int32_t index);
    Event<const SceneInfo&> sceneLoaded;

    // --- time and frames
    const TimeState& time() const { return time_; }
    void setTimeScale(float scale);
    void runFrame(float unscaledDeltaTime);
    void applicationPause(bool paused);
    void applicationQuit();

    InputState& input() { return input_; }
    PreferenceStore& prefs() { return prefs_; }
    SequenceScheduler& sequences() { return sequences_; }

    template <class T, class... A>
    T& addSystem(A&&... args);
    template <class T>
    T* system() const;
    void addScreenLocator(const ScreenLocator& locator) { locators_.push_back(&locator); }
    void removeScreenLocator(const ScreenLocator& locator) { std::erase(locators_, &locator); }
    void addTreeObserver(TreeObserver& observer) { treeObservers_.push_back(&observer); }
    void removeTreeObserver(TreeObserver& observer) { std::erase(treeObservers_, &observer); }
    std::optional<Vec2> screenPointOf(const GameObject& object) const;
    void setScreenCapturer(ScreenCapturer* capturer) { capturer_ = capturer; }
    ScreenCapturer* screenCapturer() const { return capturer_; }

    // --- used by objects and components
    void activationChanged(GameObject& object, bool wasActive);
    void componentEnabledChanged(Component& component);
    void componentAdded(Component& component);
    void reparent(GameObject& object, GameObject* newParent);
    void treeChanged(GameObject& object) {
        for (TreeObserver* observer : treeObservers_)
            observer->treeChanged(object);
    }
    void adoptRoot(std::unique_ptr<GameObject> root, size_t index);
    std::unique_ptr<GameObject> releaseRoot(GameObject& root);
    void invoke(Component& owner, std::string_view method, double delay, double period);
    void cancelInvoke(const Component& owner, std::string_view method);
    bool isInvoking(const Component& owner, std::string_view method) const;

private:
    struct DelayedCall {
        Handle<Component> owner;
        const Component* ownerKey = nullptr;
        std::string method;
        double due = 0;
        double period = -1;
        bool cancelled = false;
    };
    struct DelayedDestroy {
        Handle<GameObject> target;
        double due = 0;
    };

    void attach(GameObject& root);
    void wake(GameObject& object);
    void wakeComponent(Component& component);
    void disableComponents(GameObject& object);
    void queueStart(Component& component);
    void runPendingStarts();
    void runFixedSteps();
    void runDelayedCalls();
    void freeDestroyed();
    void applyPendingLoad();
    void unloadScene(bool keepKept);
    void markDead(GameObject& object);
    void destroyCallbacks(GameObject& object);
    void destroyCallbacks(Component& component);
    std::unique_ptr<GameObject> detach(GameObject& object);
    void buildAndWake(std::vector<std::unique_ptr<GameObject>> roots, const SceneInfo& info);
    template <class F>
    void forEachStepped(const std::vector<Handle<Component>>& components, F&& f);
    template <class F>
    void forEachSystem(F&& f);

    PreferenceStore& prefs_;
    SceneSource* scenes_;
    TimeState time_;
    FrameClock clock_;
    double fixedAccumulator_ = 0;
    InputState input_;
    SequenceScheduler sequences_{clock_};
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Handle<Component>> live_;
    // The live components whose type has the phase's hook, in wake order as in live_.
    std::vector<Handle<Component>> fixedUpdaters_;
    std::vector<Handle<Component>> updaters_;
    std::vector<Handle<Component>> lateUpdaters_;
    std::vector<Handle<Component>> startQueue_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    bool hasDeadRoots_ = false;
    std::vector<Component*> deadComponents_;
    std::vector<DelayedCall> delayedCalls_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::optional<int32_t> pendingLoad_;
    SceneInfo activeScene_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systemsByType_;
    std::vector<const ScreenLocator*> locators_;
    std::vector<TreeObserver*> treeObservers_;
    ScreenCapturer* capturer_ = nullptr;
    mutable uint64_t objectsSearched_ = 0;
};

// Game time of the running engine, for game code.
class Time {
public:
    // Inside a fixed step this is the fixed step's length.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static double time();
    static double unscaledTime();
    static uint64_t frameCount();
};

template <class T>
T* Engine::findComponent() const {
    for (const auto& handle : live_)
        if (Component* c = handle.get(); c && detail::isA<T>(*c) && c->isActiveAndEnabled())
            return detail::asKind<T>(c);
    return nullptr;
}

template <class T, class... A>
T& Engine::addSystem(A&&... args) {
    auto system = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *system;
    systemsByType_[typeid(T)] = system.get();
    systems_.push_back(std::move(system));
    return ref;
}

template <class T>
T* Engine::system() const {
    auto it = systemsByType_.find(typeid(T));
    return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
}

} // namespace tp
