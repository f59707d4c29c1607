// Methods callable by name: delayed and repeating calls, messages, listeners bound in content.
#pragma once

#include <platform/core/handle.h>

#include <cstdint>
#include <functional>
#include <string>
#include <variant>

namespace tp {

class GameObject;
class Component;

using BoolCallback = std::function<void(bool)>;

// The one optional argument of a call by name.
using MethodArg = std::variant<std::monostate, int32_t, float, std::string, bool,
                               Handle<GameObject>, BoolCallback>;

struct MethodInfo {
    std::string name;
    // Returns false when the argument does not fit the method's parameter.
    std::function<bool(Component& target, const MethodArg& arg)> call;
};

namespace detail {

// Matches the held alternative exactly, except that an int32_t also widens to float; a float is
// not narrowed to an integer. On false, out is left untouched.
template <class P>
bool convertArg(const MethodArg& arg, P& out) {
    using Param = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<Param, float>) {
        if (auto f = std::get_if<float>(&arg))
            return out = *f, true;
        if (auto i = std::get_if<int32_t>(&arg))
            return out = static_cast<float>(*i), true;
        return false;
    } else if constexpr (std::is_same_v<Param, GameObject*>) {
        // A handle whose target is destroyed still fits: the method is called with nullptr and has
        // to cope with it.
        if (auto h = std::get_if<Handle<GameObject>>(&arg))
            return out = h->get(), true;
        return false;
    } else {
        if (auto v = std::get_if<Param>(&arg))
            return out = *v, true;
        return false;
    }
}

template <class T>
MethodInfo makeMethodInfo(std::string name, void (T::*fn)()) {
    MethodInfo info;
    info.name = std::move(name);
    // The argument is ignored, so a method without parameters accepts whatever is passed. The cast
    // is unchecked: target must really be a T.
    info.call = [fn](Component& target, const MethodArg&) -> bool {
        (static_cast<T&>(target).*fn)();
        return true;
    };
    return info;
}

template <class T, class A>
MethodInfo makeMethodInfo(std::string name, void (T::*fn)(A)) {
    MethodInfo info;
    info.name = std::move(name);
    info.call = [fn](Component& target, const MethodArg& arg) -> bool {
        // Stripping const and reference gives a local to convert into, so a method taking const
        // std::string& works too. That local dies when the call returns, so the method must not
        // keep a reference to it.
        std::remove_cvref_t<A> value{};
        if (!convertArg(arg, value))
            return false;
        (static_cast<T&>(target).*fn)(value);
        return true;
    };
    return info;
}

} // namespace detail
} // namespace tp
