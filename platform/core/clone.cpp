// Cloning a subtree: its objects and components copied first, then their references remapped.
#include <platform/core/clone.h>
#include <platform/core/game_object.h>
#include <platform/core/object_properties.h>

#include <map>

namespace tp {

namespace {

// Copies a subtree in two passes. copyStructure() makes the objects and components and notes each
// original with its copy in a CloneRemap; cloneDetached() then copies the declared fields through
// that map. Fields wait for the second pass because one may refer to an object or component that
// the walk reaches later.
class CloneRemap final : public Remap {
public:
    GameObject* map(GameObject* original) override {
        auto it = objects.find(original);
        // A pointer that is not in the map, null included, comes back unchanged.
        return it == objects.end() ? original : it->second;
    }
    Component* map(Component* original) override {
        auto it = components.find(original);
        return it == components.end() ? original : it->second;
    }

    std::map<const GameObject*, GameObject*> objects;
    std::map<const Component*, Component*> components;
};

std::unique_ptr<GameObject> copyStructure(const GameObject& original, CloneRemap& remap) {
    auto copy = std::make_unique<GameObject>();
    for (const ObjectProperty& property : objectProperties())
        property.copy(*copy, original);
    remap.objects[&original] = copy.get();
    for (const auto& component : original.components()) {
        // A destroyed component stays in its object's list until the engine frees it, so it has to
        // be skipped here.
        if (!component->isAlive())
            continue;
        Component& made = copy->addComponent(component->type());
        made.setEnabled(component->enabled());
        remap.components[component.get()] = &made;
    }
    for (const auto& child : original.children())
        if (child->isAlive())
            copy->appendChild(copyStructure(*child, remap));
    return copy;
}

} // namespace

std::unique_ptr<GameObject> cloneDetached(const GameObject& original) {
    CloneRemap remap;
    auto copy = copyStructure(original, remap);
    for (const auto& [source, target] : remap.components)
        for (const auto& field : source->type().fields)
            field.copy(target, source, remap);
    return copy;
}

} // namespace tp
