// The process's table of component types, looked up by name and by C++ type.
#include <platform/core/component_registry.h>

#include <algorithm>

namespace tp {

const FieldInfo* ComponentType::findField(std::string_view fieldName) const {
    auto it = std::find_if(fields.begin(), fields.end(),
                           [&](const FieldInfo& f) { return f.name == fieldName; });
    return it == fields.end() ? nullptr : &*it;
}

const MethodInfo* ComponentType::findMethod(std::string_view methodName) const {
    auto it = std::find_if(methods.begin(), methods.end(),
                           [&](const MethodInfo& m) { return m.name == methodName; });
    return it == methods.end() ? nullptr : &*it;
}

ComponentRegistry& ComponentRegistry::instance() {
    static ComponentRegistry registry;
    return registry;
}

const ComponentType& ComponentRegistry::insert(ComponentType type) {
    // Registering again (a second application run in one process) keeps the first entry.
    if (auto it = byName_.find(type.name); it != byName_.end())
        return *it->second;
    auto owned = std::make_unique<ComponentType>(std::move(type));
    const ComponentType& ref = *owned;
    byType_[ref.type] = &ref;
    byName_.emplace(ref.name, std::move(owned));
    return ref;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

} // namespace tp
