// Listeners bound in content: calling them, checking their methods exist, and their field form.
#include <platform/core/component.h>
#include <platform/core/component_registry.h>
#include <platform/core/game_object.h>
#include <platform/core/log.h>
#include <platform/ui/listener.h>

#include <array>

namespace tp {

namespace {

// Looks a method up by name as invoke() does, so a name that passes here is one invoke() can find
// while that component lives.
bool declares(const GameObject& object, const std::string& method) {
    for (const auto& component : object.components())
        if (component->isAlive() && component->type().findMethod(method))
            return true;
    return false;
}

// read() uses this list both to accept keys and to count arguments. A new kind of argument needs
// its key here and a branch in both read() and write().
constexpr std::array<const char*, 5> kArgumentKeys{"int", "float", "string", "bool", "object"};

} // namespace

// Calls the method on every component of the target that declares it, not just the first, and
// returns true if at least one call accepted the argument.
bool ContentListener::invoke(const MethodArg& eventValue) const {
    GameObject* object = target.get();
    if (!object) {
        logError("listener " + method + ": the target object is gone");
        return false;
    }
    // An argument bound in content wins over the event's own value: a listener bound with the int
    // 3 receives 3 whatever the event carries. Only a listener with no bound argument gets
    // eventValue.
    const MethodArg& arg = std::holds_alternative<std::monostate>(argument) ? eventValue : argument;
    bool called = false;
    // A listener may destroy or add components; walk a snapshot of live ones.
    std::vector<Handle<Component>> components;
    for (const auto& component : object->components())
        components.emplace_back(component.get());
    for (const auto& handle : components) {
        Component* component = handle.get();
        // The handle is empty when an earlier call in this loop destroyed the component.
        if (!component)
            continue;
        const MethodInfo* info = component->type().findMethod(method);
        if (!info)
            continue;
        if (info->call(*component, arg))
            called = true;
        else
            logError("listener " + object->path() + "." + method + ": the argument does not fit");
    }
    if (!called)
        logError("listener " + object->path() + "." + method + ": nobody received it");
    return called;
}

void invokeAll(const std::vector<ContentListener>& listeners, const MethodArg& eventValue) {
    // A listener may change the list (a reload, a destroy): iterate a copy.
    const std::vector<ContentListener> snapshot = listeners;
    // The results are ignored, so a listener that fails does not keep the later ones from being
    // called.
    for (const auto& listener : snapshot)
        listener.invoke(eventValue);
}

// Returns the first problem found, or an empty string when every listener resolves. Whether the
// bound argument fits the method is not checked here; invoke() finds that out at the call.
std::string checkListeners(const std::vector<ContentListener>& listeners, const char* field) {
    for (size_t i = 0; i < listeners.size(); ++i) {
        const ContentListener& l = listeners[i];
        // The second listener of a field "onClick" is reported as onClick[1].
        const std::string where = std::string(field) + "[" + std::to_string(i) + "]";
        if (!l.target)
            return where + ": no target object";
        if (!declares(*l.target, l.method))
            return where + ": no component of " + l.target->path() + " declares a method \"" +
                   l.method + "\"";
    }
    return {};
}

void FieldTraits<ContentListener>::read(const Json& j, ContentListener& out, FieldReader& r) {
    if (!j.is_object())
        throw FieldError("a listener must be {\"target\", \"method\", ...}, found " + j.dump());
    for (const auto& [key, value] : j.items()) {
        (void)value;
        // Any other key is an error, so a misspelt one is reported instead of being silently
        // dropped.
        bool known = key == "target" || key == "method";
        for (const char* k : kArgumentKeys)
            known = known || key == k;
        if (!known)
            throw FieldError("unknown listener key \"" + key + "\"");
    }
    // The checks run left to right: presence and type are settled before get() reads the string,
    // so a wrong type gives this message and not the JSON library's own exception.
    if (!j.contains("method") || !j["method"].is_string() || j["method"].get<std::string>().empty())
        throw FieldError("a listener needs a \"method\" name");
    out.method = j["method"].get<std::string>();
    if (!j.contains("target"))
        throw FieldError("a listener needs a \"target\" object path");
    // The target is stored through a reference to `out`, so `out` must still be in place when the
    // callback runs.
    r.readObject(j["target"], [&out](GameObject* object) { out.target = object; });

    int32_t arguments = 0;
    for (const char* k : kArgumentKeys)
        arguments += j.contains(k) ? 1 : 0;
    // Without this check the chain below would take the first key it tests and ignore the rest:
    // "int" and "bool" together would keep just the int.
    if (arguments > 1)
        throw FieldError("a listener takes one argument at most");
    if (j.contains("int")) {
        int32_t v = 0;
        FieldTraits<int32_t>::read(j["int"], v, r);
        out.argument = v;
    } else if (j.contains("float")) {
        float v = 0;
        FieldTraits<float>::read(j["float"], v, r);
        out.argument = v;
    } else if (j.contains("string")) {
        std::string v;
        FieldTraits<std::string>::read(j["string"], v, r);
        out.argument = v;
    } else if (j.contains("bool")) {
        bool v = false;
        FieldTraits<bool>::read(j["bool"], v, r);
        out.argument = v;
    } else if (j.contains("object")) {
        // Setting an empty object handle first fixes the argument's kind before the callback runs.
        // An object argument that stays empty is still a bound argument, so invoke() passes it on
        // instead of the event's value.
        out.argument = Handle<GameObject>();
        r.readObject(j["object"],
                     [&out](GameObject* object) { out.argument = Handle<GameObject>(object); });
    }
}

Json FieldTraits<ContentListener>::write(const ContentListener& v, FieldWriter& w) {
    Json j = {{"target", w.writeObject(v.target.get())}, {"method", v.method}};
    // The variant holds one alternative at a time, so at most one argument key is written, which
    // is what read() accepts. With no argument bound, no key is written.
    if (auto i = std::get_if<int32_t>(&v.argument))
        j["int"] = *i;
    else if (auto f = std::get_if<float>(&v.argument))
        j["float"] = *f;
    else if (auto s = std::get_if<std::string>(&v.argument))
        j["string"] = *s;
    else if (auto b = std::get_if<bool>(&v.argument))
        j["bool"] = *b;
    else if (auto o = std::get_if<Handle<GameObject>>(&v.argument))
        j["object"] = w.writeObject(o->get());
    return j;
}

void FieldTraits<ContentListener>::copy(ContentListener& dst, const ContentListener& src,
                                        Remap& m) {
    dst.method = src.method;
    dst.target = m.map(src.target.get());
    // An object argument is a reference like the target, so it goes through the same map; a plain
    // copy would keep pointing at the source's object. The other kinds are plain values.
    if (auto o = std::get_if<Handle<GameObject>>(&src.argument))
        dst.argument = Handle<GameObject>(m.map(o->get()));
    else
        dst.argument = src.argument;
}

} // namespace tp
