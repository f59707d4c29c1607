// The declaration a type makes of its fields, methods and content checks in its describe().
#pragma once

#include <platform/core/fields.h>
#include <platform/core/methods.h>

#include <string>
#include <vector>

namespace tp {

// What a component type or plain record declares about itself, once, in its static describe():
//   static void describe(TypeDecl<Spinner>& d) { d.field("speed", &Spinner::speed); }
// A derived type calls its base's describe first; base members are accepted.
template <class T>
class TypeDecl {
public:
    template <class C, class F>
    requires std::is_base_of_v<C, T> TypeDecl& field(std::string name, F C::*member) {
        fields.push_back(makeFieldInfo<T>(std::move(name), member));
        return *this;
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
