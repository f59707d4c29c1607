// A listener bound in content: a declared method (type_decl.h) of the components of one
// object, with an optional constant argument:
//   {"target": "/Hub", "method": "Open"}
//   {"target": "../Shop", "method": "Buy", "int": 3}     also "float", "string", "bool",
//   {"target": ".", "method": "Pick", "object": "."}     "object" (a path)
// Without an argument the event's own value (a toggle's isOn) is passed.
#pragma once

#include <platform/core/fields.h>
#include <platform/core/handle.h>
#include <platform/core/methods.h>

#include <string>
#include <vector>

namespace tp {

class GameObject;

struct ContentListener {
    Handle<GameObject> target;
    std::string method;
    MethodArg argument; // monostate: none

    // Calls the method on every live component of the target that declares it; false (logged)
    // when the target is gone, nobody declares it or the argument does not fit.
    bool invoke(const MethodArg& eventValue = {}) const;
};

// "" when every listener's target has a component declaring its method, else what is wrong,
// naming the field ("onClick[1]: ...").
std::string checkListeners(const std::vector<ContentListener>& listeners, const char* field);

void invokeAll(const std::vector<ContentListener>& listeners, const MethodArg& eventValue = {});

template <>
struct FieldTraits<ContentListener> {
    static void read(const Json& j, ContentListener& out, FieldReader& r);
    static Json write(const ContentListener& v, FieldWriter& w);
    static void copy(ContentListener& dst, const ContentListener& src, Remap& m);
};

} // namespace tp
