// The component types content may name, each with its factory, declared fields and methods.
#pragma once

#include <platform/core/type_decl.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

namespace tp {

class Component;

template <class T>
concept DescribedComponent = requires(TypeDecl<T>& decl) {
    T::describe(decl);
};

// The per-frame hooks a type overrides: the frame loop steps only the components whose type
// has the phase's hook, so the many that have none cost nothing per frame.
struct FrameHooks {
    bool fixedUpdate = true;
    bool update = true;
    bool lateUpdate = true;
};

namespace detail {

// &T::update has the type of a member of the class that declares it: still Component's own
// means T does not override it. A hook that cannot be named from here (an override kept
// private, an overload) counts as overridden.
template <class Hook>
constexpr bool isOverride = !std::is_same_v<Hook, void (Component::*)()>;

template <class T>
constexpr FrameHooks frameHooksOf() {
    FrameHooks hooks;
    if constexpr (requires { &T::fixedUpdate; })
        hooks.fixedUpdate = isOverride<decltype(&T::fixedUpdate)>;
    if constexpr (requires { &T::update; })
        hooks.update = isOverride<decltype(&T::update)>;
    if constexpr (requires { &T::lateUpdate; })
        hooks.lateUpdate = isOverride<decltype(&T::lateUpdate)>;
    return hooks;
}

} // namespace detail

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    FrameHooks frameHooks;
    std::vector<FieldInfo> fields;
    std::vector<StateInfo> dumpedState;
    std::vector<MethodInfo> methods;
    // Checks a built component against the rest of its object; an empty text means fine.
    std::function<std::string(const Component&)> validate;

    const FieldInfo* findField(std::string_view fieldName) const;
    const MethodInfo* findMethod(std::string_view methodName) const;
};

// The component types content may name. Types are registered once per process by each library's
// registration function; the table is immutable data and survives application restarts.
class ComponentRegistry {
public:
    static ComponentRegistry& instance();

    template <class T>
    const ComponentType& add(std::string name) {
        ComponentType type;
        type.name = std::move(name);
        type.type = typeid(T);
        type.create = [] { return std::make_unique<T>(); };
        type.frameHooks = detail::frameHooksOf<T>();
        if constexpr (DescribedComponent<T>) {
            TypeDecl<T> decl;
            T::describe(decl);
            type.fields = std::move(decl.fields);
            type.dumpedState = std::move(decl.dumpedState);
            type.methods = std::move(decl.methods);
            if (decl.validator)
                type.validate = [check = std::move(decl.validator)](const Component& c) {
                    return check(static_cast<const T&>(c));
                };
        }
        return insert(std::move(type));
    }

    // The type of T; a type added at runtime without registration gets a name and no fields.
    template <class T>
    const ComponentType& typeOf() {
        if (const ComponentType* found = find(typeid(T)))
            return *found;
        return add<T>(typeid(T).name());
    }

    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(std::type_index type) const;

private:
    const ComponentType& insert(ComponentType type);

    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
    // Hashed, not ordered: on 32-bit ARM, std::type_info::before (libsupc++'s, out of line there)
    // orders a type of an unnamed namespace by address but a named one by its name, which is no
    // strict order once both kinds are in one map, and lookups then miss or find another type.
    std::unordered_map<std::type_index, const ComponentType*> byType_;
};

} // namespace tp
