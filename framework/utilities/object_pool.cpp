// Pooling, creating, preloading and destroying the copies of the pool's templates.
#include <framework/utilities/object_pool.h>
#include <platform/core/engine.h>
#include <platform/core/game_object.h>
#include <platform/core/log.h>
#include <platform/maths/random.h>

#include <algorithm>
#include <string>

namespace framework {

// Keeps inactive copies of templates under the pool's own object and hands them out by name.
// Requests by template reference, index or random pick all end in the overload taking a game
// object, which searches the shared list and falls back to Create. Neither switches the copy on:
// the caller has to, because a copy left inactive also matches the next request. A copy is free
// again as soon as its object is inactive; there is no separate call to return it.
void ObjectPool::describe(tp::TypeDecl<ObjectPool>& d) {
    d.field("prefabs", &ObjectPool::prefabs)
        .field("noOfPreloadObjects", &ObjectPool::noOfPreloadObjects)
        .field("autoPreload", &ObjectPool::autoPreload)
        .method("PreloadObjects", &ObjectPool::PreloadObjects)
        .method("DestroyObjects", &ObjectPool::DestroyObjects);
}

void ObjectPool::awake() {
    if (autoPreload)
        PreloadObjects();
}

const tp::GameObject* ObjectPool::findPrefab(const tp::TemplateRef& prefab) const {
    if (prefab.empty()) {
        tp::logError(tp::describeOwner(this) + ": an empty template");
        return nullptr;
    }
    const tp::GameObject* found = engine().findTemplate(prefab.name);
    if (!found)
        tp::logError(tp::describeOwner(this) + ": no template named \"" + prefab.name + "\"");
    return found;
}

tp::GameObject* ObjectPool::Create(const tp::TemplateRef& prefab) {
    const tp::GameObject* original = findPrefab(prefab);
    return original ? Create(*original) : nullptr;
}

tp::GameObject* ObjectPool::Create(const tp::GameObject& prefab) {
    tp::GameObject& copy = engine().instantiate(prefab, &gameObject());
    // Pool matches on name and inactivity alone, so both are set before the copy enters the list.
    copy.setName(prefab.name());
    copy.setActive(false);
    list.emplace_back(&copy);
    return &copy;
}

tp::GameObject* ObjectPool::Pool(const tp::TemplateRef& prefab) {
    const tp::GameObject* original = findPrefab(prefab);
    return original ? Pool(*original) : nullptr;
}

tp::GameObject* ObjectPool::Pool(const tp::GameObject& prefab) {
    // Entries whose object has been destroyed go first, so the loop below can dereference each
    // one.
    std::erase_if(list, [](const tp::Handle<tp::GameObject>& entry) { return !entry; });
    for (const auto& entry : list)
        if (!entry->activeSelf() && entry->name() == prefab.name())
            return entry.get();
    return Create(prefab);
}

tp::GameObject* ObjectPool::Pool(int32_t index) {
    // Negative values are rejected before the cast to size_t; with three prefabs, 0 to 2 pass.
    if (index < 0 || index >= static_cast<int32_t>(prefabs.size())) {
        tp::logError(tp::describeOwner(this) + ": template index " + std::to_string(index) +
                     " is outside prefabs");
        return nullptr;
    }
    return Pool(prefabs[static_cast<size_t>(index)]);
}

tp::GameObject* ObjectPool::PoolRandomly() {
    if (prefabs.empty())
        return nullptr;
    return Pool(prefabs[tp::processRandom().index(prefabs.size())]);
}

tp::GameObject* ObjectPool::PoolFirstPrefab() {
    if (prefabs.empty())
        return nullptr;
    return Pool(prefabs.front());
}

tp::TemplateRef ObjectPool::firstPrefab() const {
    return prefabs.empty() ? tp::TemplateRef{} : prefabs.front();
}

void ObjectPool::PreloadObjects() {
    // Only the handles go: the earlier copies live on, but Pool and DestroyObjects no longer reach
    // them.
    list.clear();
    // Two known templates and a count of 20 give 40 entries, grouped by template; an unknown
    // template is logged by findPrefab and skipped.
    for (const tp::TemplateRef& prefab : prefabs) {
        const tp::GameObject* original = findPrefab(prefab);
        if (!original)
            continue;
        for (int32_t i = 0; i < noOfPreloadObjects; ++i)
            Create(*original);
    }
}

void ObjectPool::DestroyObject(tp::GameObject* instance) {
    // The list lets go first, so it holds no entry for an object already handed over for
    // destruction.
    Remove(instance);
    if (instance)
        engine().destroy(instance);
}

void ObjectPool::Remove(tp::GameObject* instance) {
    std::erase_if(list, [instance](const tp::Handle<tp::GameObject>& entry) {
        return entry.refersTo(instance);
    });
}

void ObjectPool::DestroyObjects() {
    for (const auto& entry : list)
        if (entry)
            engine().destroy(entry.get());
    list.clear();
}

nlohmann::json ObjectPool::inspectState() const {
    // The pooled figure also counts entries whose object is gone, until Pool next sweeps them out;
    // the inactive figure counts living copies only.
    int32_t idle = 0;
    for (const auto& entry : list)
        if (entry && !entry->activeSelf())
            ++idle;
    return {{"pooled", list.size()}, {"inactive", idle}};
}

} // namespace framework
