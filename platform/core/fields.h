// Declared fields of components and records: read from content, written to the tree dump and
// copied (references remapped) by a clone; declared run-time state is only written to the dump.
#pragma once

#include <platform/core/handle.h>
#include <platform/maths/types.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace tp {

using Json = nlohmann::json;

class GameObject;
class Component;

// A bad value in content. The loader adds the file, object path and field to the message.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Resolves references while reading: content paths are resolved once the whole tree exists.
class FieldReader {
public:
    virtual ~FieldReader() = default;
    // assign receives the target, or nullptr for a null reference; it may throw FieldError.
    virtual void readObject(const Json& ref, std::function<void(GameObject*)> assign) = 0;
    virtual void checkTemplate(const std::string& name) = 0;
    // A named layer's number, or nullopt when the content names no such layer.
    virtual std::optional<int32_t> layerIndex(const std::string& name) {
        (void)name;
        return std::nullopt;
    }
    // Loads an asset of a registered kind by name; throws FieldError when there is none.
    virtual std::shared_ptr<const void> loadAsset(const std::string& kind,
                                                  const std::string& name) {
        throw FieldError("no " + kind + " named \"" + name + "\" (no asset catalogue)");
    }
};

class FieldWriter {
public:
    virtual ~FieldWriter() = default;
    virtual Json writeObject(const GameObject* object) = 0;
};

// Maps references into a cloned subtree onto the copy; other references stay as they are.
class Remap {
public:
    virtual ~Remap() = default;
    virtual GameObject* map(GameObject* original) = 0;
    virtual Component* map(Component* original) = 0;
};

// A reference to an object template by name; resolved at instantiation.
struct TemplateRef {
    std::string name;
    bool empty() const { return name.empty(); }
    friend bool operator==(const TemplateRef&, const TemplateRef&) = default;
};

struct FieldInfo {
    std::string name;
    std::function<void(void* owner, const Json& value, FieldReader& reader)> read;
    std::function<Json(const void* owner, FieldWriter& writer)> write;
    std::function<void(void* target, const void* source, Remap& remap)> copy;
};

// Run-time state (a velocity, whether a sound plays): written to the tree dump, never read
// from content nor copied by a clone.
struct StateInfo {
    std::string name;
    std::function<Json(const void* owner, FieldWriter& writer)> write;
};

template <class T>
class TypeDecl;

template <class T>
concept DescribedRecord = requires(TypeDecl<T>& decl) {
    T::describe(decl);
};

template <class T>
struct FieldTraits;

const std::vector<FieldInfo>& recordFieldsFor(const void* typeKey);

namespace detail {
[[noreturn]] void throwTypeMismatch(const char* wanted, const Json& found);
// A JSON number as a float; one past the float range would convert with undefined behaviour.
float readFloat(const Json& number);
Json writeFields(const std::vector<FieldInfo>& fields, const void* owner, FieldWriter& writer);
void readFields(const std::vector<FieldInfo>& fields, void* owner, const Json& value,
                FieldReader& reader, const char* what);
} // namespace detail

template <class T>
requires std::is_arithmetic_v<T>
struct FieldTraits<T> {
    static void read(const Json& j, T& out, FieldReader&) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean())
                detail::throwTypeMismatch("true or false", j);
            out = j.get<bool>();
        } else if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer())
                detail::throwTypeMismatch("a whole number", j);
            if (j.is_number_unsigned()) {
                auto v = j.get<uint64_t>();
                if (v > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                    throw FieldError("number out of range: " + j.dump());
                out = static_cast<T>(v);
            } else {
                auto v = j.get<int64_t>();
                if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                    (v > 0 && static_cast<uint64_t>(v) >
                                  static_cast<uint64_t>(std::numeric_limits<T>::max())))
                    throw FieldError("number out of range: " + j.dump());
                out = static_cast<T>(v);
            }
        } else {
            if (!j.is_number())
                detail::throwTypeMismatch("a number", j);
            if constexpr (std::is_same_v<T, float>)
                out = detail::readFloat(j);
            else
                out = j.get<T>();
        }
    }
    static Json write(const T& v, FieldWriter&) { return v; }
    static void copy(T& dst, const T& src, Remap&) { dst = src; }
};

template <class T>
requires std::is_enum_v<T>
struct FieldTraits<T> {
    using Underlying = std::underlying_type_t<T>;
    static void read(const Json& j, T& out, FieldReader& r) {
        Underlying v{};
        FieldTraits<Underlying>::read(j, v, r);
        out = static_cast<T>(v);
    }
    static Json write(const T& v, FieldWriter&) { return static_cast<Underlying>(v); }
    static void copy(T& dst, const T& src, Remap&) { dst = src; }
};

template <>
struct FieldTraits<std::string> {
    static void read(const Json& j, std::string& out, FieldReader&) {
        if (!j.is_string())
            detail::throwTypeMismatch("a string", j);
        out = j.get<std::string>();
    }
    static Json write(const std::string& v, FieldWriter&) { return v; }
    static void copy(std::string& dst, const std::string& src, Remap&) { dst = src; }
};

namespace detail {
void readFloats(const Json& j, float* out, int count, const char* wanted);
Json writeFloats(const float* values, int count);
} // namespace detail

template <>
struct FieldTraits<Vec2> {
    static void read(const Json& j, Vec2& out, FieldReader&) {
        detail::readFloats(j, &out.x, 2, "[x, y]");
    }
    static Json write(const Vec2& v, FieldWriter&) { return detail::writeFloats(&v.x, 2); }
    static void copy(Vec2& dst, const Vec2& src, Remap&) { dst = src; }
};

template <>
struct FieldTraits<Vec3> {
    static void read(const Json& j, Vec3& out, FieldReader&) {
        detail::readFloats(j, &out.x, 3, "[x, y, z]");
    }
    static Json write(const Vec3& v, FieldWriter&) { return detail::writeFloats(&v.x, 3); }
    static void copy(Vec3& dst, const Vec3& src, Remap&) { dst = src; }
};

// Rotations are written as Euler angles in degrees, the form content authors use.
template <>
struct FieldTraits<Quat> {
    static void read(const Json& j, Quat& out, FieldReader&);
    static Json write(const Quat& v, FieldWriter&);
    static void copy(Quat& dst, const Quat& src, Remap&) { dst = src; }
};

// [r, g, b, a] floats, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldTraits<Color> {
    static void read(const Json& j, Color& out, FieldReader&);
    static Json write(const Color& v, FieldWriter&);
    static void copy(Color& dst, const Color& src, Remap&) { dst = src; }
};

template <>
struct FieldTraits<TemplateRef> {
    static void read(const Json& j, TemplateRef& out, FieldReader& r) {
        if (j.is_null()) {
            out = {};
            return;
        }
        if (!j.is_string())
            detail::throwTypeMismatch("a template name", j);
        out.name = j.get<std::string>();
        r.checkTemplate(out.name);
    }
    static Json write(const TemplateRef& v, FieldWriter&) {
        return v.empty() ? Json(nullptr) : Json(v.name);
    }
    static void copy(TemplateRef& dst, const TemplateRef& src, Remap&) { dst = src; }
};

// A named asset (controller, sprite, clip...) of a type that says which kind it is:
//   struct AnimatorController { static constexpr const char* kAssetKind = "animator"; ... };
template <class T>
struct AssetRef {
    std::string name;
    std::shared_ptr<const T> asset;

    const T* get() const { return asset.get(); }
    const T* operator->() const { return asset.get(); }
    explicit operator bool() const { return asset != nullptr; }
};

template <class T>
struct FieldTraits<AssetRef<T>> {
    static void read(const Json& j, AssetRef<T>& out, FieldReader& r) {
        if (j.is_null()) {
            out = {};
            return;
        }
        if (!j.is_string())
            detail::throwTypeMismatch("an asset name", j);
        out.name = j.get<std::string>();
        out.asset = std::static_pointer_cast<const T>(r.loadAsset(T::kAssetKind, out.name));
    }
    static Json write(const AssetRef<T>& v, FieldWriter&) {
        return v.name.empty() ? Json(nullptr) : Json(v.name);
    }
    static void copy(AssetRef<T>& dst, const AssetRef<T>& src, Remap&) { dst = src; }
};

// A set of layers: a number (the bits), or a list of layer names or numbers.
struct LayerMask {
    uint32_t bits = 0xFFFFFFFFu;
    bool contains(int32_t layer) const {
        return layer >= 0 && layer < 32 && (bits >> layer & 1u) != 0;
    }
    friend bool operator==(const LayerMask&, const LayerMask&) = default;
};

template <>
struct FieldTraits<LayerMask> {
    static void read(const Json& j, LayerMask& out, FieldReader& r);
    static Json write(const LayerMask& v, FieldWriter&) { return v.bits; }
    static void copy(LayerMask& dst, const LayerMask& src, Remap&) { dst = src; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static void read(const Json& j, std::vector<T>& out, FieldReader& r) {
        if (!j.is_array())
            detail::throwTypeMismatch("a list", j);
        // Sized once: deferred reference reads keep the addresses of the elements.
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                FieldTraits<T>::read(j[i], out[i], r);
            } catch (const FieldError& e) {
                throw FieldError("[" + std::to_string(i) + "]: " + e.what());
            }
        }
    }
    static Json write(const std::vector<T>& v, FieldWriter& w) {
        Json a = Json::array();
        for (const auto& e : v)
            a.push_back(FieldTraits<T>::write(e, w));
        return a;
    }
    static void copy(std::vector<T>& dst, const std::vector<T>& src, Remap& m) {
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i)
            FieldTraits<T>::copy(dst[i], src[i], m);
    }
};

// Flag arrays sized in content: std::vector<bool> hands out proxies, not bool&.
template <>
struct FieldTraits<std::vector<bool>> {
    static void read(const Json& j, std::vector<bool>& out, FieldReader&) {
        if (!j.is_array())
            detail::throwTypeMismatch("a list", j);
        out.assign(j.size(), false);
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_boolean())
                throw FieldError("[" + std::to_string(i) + "]: wanted true or false, found " +
                                 j[i].dump());
            out[i] = j[i].get<bool>();
        }
    }
    static Json write(const std::vector<bool>& v, FieldWriter&) {
        Json a = Json::array();
        for (bool b : v)
            a.push_back(b);
        return a;
    }
    static void copy(std::vector<bool>& dst, const std::vector<bool>& src, Remap&) { dst = src; }
};

template <>
struct FieldTraits<Handle<GameObject>> {
    static void read(const Json& j, Handle<GameObject>& out, FieldReader& r);
    static Json write(const Handle<GameObject>& v, FieldWriter& w);
    static void copy(Handle<GameObject>& dst, const Handle<GameObject>& src, Remap& m);
};

// Component references: "path" (the first component of the type on that object) or
// {"object": "path", "index": n} to tell two components of one type apart.
namespace detail {
void readComponentRef(const Json& j, FieldReader& r,
                      std::function<void(GameObject*, int32_t index)> assign);
Json writeComponentRef(const Component* c, FieldWriter& w);
} // namespace detail

namespace detail {
// Defined with GameObject; a dependent call so this header needs only the declaration.
template <class C>
C* componentOn(GameObject* object, int32_t index);
template <class C>
std::string componentTypeName();
} // namespace detail

template <class C>
requires std::is_base_of_v<Component, C>
struct FieldTraits<Handle<C>> {
    static void read(const Json& j, Handle<C>& out, FieldReader& r) {
        detail::readComponentRef(j, r, [&out](GameObject* object, int32_t index) {
            if (!object) {
                out = nullptr;
                return;
            }
            out = detail::componentOn<C>(object, index);
            if (!out)
                throw FieldError("the object has no " + detail::componentTypeName<C>() +
                                 (index ? " number " + std::to_string(index) : std::string()));
        });
    }
    static Json write(const Handle<C>& v, FieldWriter& w) {
        return detail::writeComponentRef(v.get(), w);
    }
    static void copy(Handle<C>& dst, const Handle<C>& src, Remap& m) {
        dst = static_cast<C*>(m.map(static_cast<Component*>(src.get())));
    }
};

namespace detail {
// Defined with TypeDecl (type_decl.h).
template <class T>
const std::vector<FieldInfo>& recordFields();
} // namespace detail

template <DescribedRecord T>
struct FieldTraits<T> {
    static const std::vector<FieldInfo>& fields() { return detail::recordFields<T>(); }
    static void read(const Json& j, T& out, FieldReader& r) {
        detail::readFields(fields(), &out, j, r, "record");
    }
    static Json write(const T& v, FieldWriter& w) { return detail::writeFields(fields(), &v, w); }
    static void copy(T& dst, const T& src, Remap& m) {
        for (const auto& f : fields())
            f.copy(&dst, &src, m);
    }
};

template <class T>
FieldInfo makeFieldInfo(std::string name, auto member) {
    using Member = std::remove_cvref_t<decltype(std::declval<T&>().*member)>;
    FieldInfo info;
    info.name = std::move(name);
    info.read = [member](void* owner, const Json& j, FieldReader& r) {
        FieldTraits<Member>::read(j, static_cast<T*>(owner)->*member, r);
    };
    info.write = [member](const void* owner, FieldWriter& w) {
        return FieldTraits<Member>::write(static_cast<const T*>(owner)->*member, w);
    };
    info.copy = [member](void* target, const void* source, Remap& m) {
        FieldTraits<Member>::copy(static_cast<T*>(target)->*member,
                                  static_cast<const T*>(source)->*member, m);
    };
    return info;
}

// read: a data member, a const member function taking nothing, or a callable taking const T&.
template <class T, class Read>
StateInfo makeStateInfo(std::string name, Read read) {
    using Value = std::remove_cvref_t<std::invoke_result_t<const Read&, const T&>>;
    StateInfo info;
    info.name = std::move(name);
    info.write = [read](const void* owner, FieldWriter& w) {
        return FieldTraits<Value>::write(std::invoke(read, *static_cast<const T*>(owner)), w);
    };
    return info;
}

} // namespace tp
