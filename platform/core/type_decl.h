// The declaration a type makes of its fields, run-time state, methods and content checks.
#pragma once

#include <platform/core/fields.h>
#include <platform/core/methods.h>

#include <string>
#include <vector>

namespace tp {

// What a component type or plain record declares about itself, once, in its static describe():
//   static void describe(TypeDecl<Spinner>& d) {
//       d.field("speed", &Spinner::speed).state("turns", &Spinner::turns);
//   }
// A derived type calls its base's describe first; base members are accepted.
template <class T>
class TypeDecl {
public:
    template <class C, class F>
    requires std::is_base_of_v<C, T> TypeDecl& field(std::string name, F C::*member) {
        fields.push_back(makeFieldInfo<T>(std::move(name), member));
        return *this;
    }

    // Shown in the tree dump beside the fields; content cannot set it and a clone starts afresh.
    // Takes a data member, a const getter, or a callable on const T& for a value to adapt.
    template <class Read>
    requires std::is_invocable_v<const Read&, const T&> TypeDecl& state(std::string name,
                                                                        Read read) {
        dumpedState.push_back(makeStateInfo<T>(std::move(name), std::move(read)));
        return *this;
    }

    // Process-wide state (a static member) shown on each component of the type.
    template <class V>
    TypeDecl& state(std::string name, const V* variable) {
        return state(std::move(name), [variable](const T&) { return *variable; });
    }

    template <class C, class... A>
    requires std::is_base_of_v<C, T> TypeDecl& method(std::string name, void (C::*fn)(A...)) {
        methods.push_back(detail::makeMethodInfo<C>(std::move(name), fn));
        return *this;
    }

    // Content checks that need the whole object (an event naming a method no component has).
    TypeDecl& validate(std::function<std::string(const T&)> check) {
        validator = std::move(check);
        return *this;
    }

    std::vector<FieldInfo> fields;
    std::vector<StateInfo> dumpedState;
    std::vector<MethodInfo> methods;
    std::function<std::string(const T&)> validator;
};

template <class T>
const std::vector<FieldInfo>& detail::recordFields() {
    static const std::vector<FieldInfo> declared = [] {
        TypeDecl<T> decl;
        T::describe(decl);
        return std::move(decl.fields);
    }();
    return declared;
}

} // namespace tp
