// The object pool: inactive copies of templates, handed out by the template's name.
#pragma once

#include <platform/core/component.h>
#include <platform/core/fields.h>
#include <platform/core/handle.h>
#include <platform/core/readouts.h>
#include <platform/core/type_decl.h>

#include <cstdint>
#include <vector>

namespace tp {
class GameObject;
}

namespace framework {

// Inactive copies of object templates kept under the pool's object, matched by the template's
// object name: two templates of one name serve each other's requests.
class ObjectPool final : public tp::Component, public tp::Inspectable {
public:
    std::vector<tp::TemplateRef> prefabs;
    int32_t noOfPreloadObjects = 20; // per template
    bool autoPreload = true;
    // In creation order; a copy destroyed elsewhere is dropped when next met.
    std::vector<tp::Handle<tp::GameObject>> list;

    static void describe(tp::TypeDecl<ObjectPool>& d);

    // The first inactive copy of that name, else a new one; returned inactive. nullptr for an
    // unknown template or an index outside prefabs (logged).
    tp::GameObject* Pool(const tp::TemplateRef& prefab);
    tp::GameObject* Pool(const tp::GameObject& prefab);
    tp::GameObject* Pool(int32_t index);
    tp::GameObject* PoolRandomly();
    tp::GameObject* PoolFirstPrefab();
    // Empty when there are no prefabs.
    tp::TemplateRef firstPrefab() const;

    // A new inactive copy, named as the template, appended to the list.
    tp::GameObject* Create(const tp::TemplateRef& prefab);
    tp::GameObject* Create(const tp::GameObject& prefab);
    // A fresh list of noOfPreloadObjects copies of each template, in prefabs order; copies
    // made before are left as they are.
    void PreloadObjects();
    void DestroyObject(tp::GameObject* instance);
    // Forgets the copy without destroying it.
    void Remove(tp::GameObject* instance);
    void DestroyObjects();

    void awake() override;
    nlohmann::json inspectState() const override;

private:
    const tp::GameObject* findPrefab(const tp::TemplateRef& prefab) const;
};

} // namespace framework
