// Enum fields that content may write by name ("Elastic") or by number; dumps show the name.
// Next to the enum: `std::span<const char* const> enumNames(E)` (values 0, 1, 2... in order)
// and `template <> struct FieldTraits<E> : NamedEnumTraits<E> {};`.
#pragma once

#include <platform/core/fields.h>

#include <cstdint>
#include <span>
#include <string>

namespace tp {

template <class E>
struct NamedEnumTraits {
    static void read(const Json& j, E& out, FieldReader& r) {
        const auto names = enumNames(E{});
        if (j.is_string()) {
            const std::string name = j.get<std::string>();
            std::string known;
            for (size_t i = 0; i < names.size(); ++i) {
                if (name == names[i]) {
                    out = static_cast<E>(i);
                    return;
                }
                known += (i ? ", " : "") + std::string(names[i]);
            }
            throw FieldError("unknown value \"" + name + "\" (one of " + known + ")");
        }
        int32_t v = 0;
        FieldTraits<int32_t>::read(j, v, r);
        if (v < 0 || static_cast<size_t>(v) >= names.size())
            throw FieldError("value out of range: " + j.dump());
        out = static_cast<E>(v);
    }
    static Json write(const E& v, FieldWriter&) {
        const auto names = enumNames(E{});
        const auto i = static_cast<size_t>(v);
        return i < names.size() ? Json(names[i]) : Json(static_cast<int32_t>(v));
    }
    static void copy(E& dst, const E& src, Remap&) { dst = src; }
};

} // namespace tp
