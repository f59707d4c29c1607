// Reading and writing declared fields as JSON: numbers, vectors, colours, masks and references.
#include <platform/core/fields.h>
#include <platform/core/game_object.h>
#include <platform/maths/rotation.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace tp::detail {

// Turns JSON into field values and back, refusing what does not fit with a FieldError. readFields
// and writeFields walk a table of FieldInfo, whose functions lead to the FieldTraits and, for
// nested records, back into these two. References go through the reader's readObject with a
// callback that may run after the read has returned, so the target field must still be at the same
// address then.
void throwTypeMismatch(const char* wanted, const Json& found) {
    std::string text = found.dump();
    // A text over 40 bytes becomes 37 plus three dots, so 40 at most reach the message.
    if (text.size() > 40)
        text = text.substr(0, 37) + "...";
    throw FieldError(std::string("expected ") + wanted + ", found " + text);
}

float readFloat(const Json& number) {
    const double value = number.get<double>();
    // Negated so that a NaN, for which the comparison is false, is refused along with values past
    // the float range.
    if (!(std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max())))
        throw FieldError("number out of range: " + number.dump());
    return static_cast<float>(value);
}

// Elements are stored one by one, so a bad third number leaves the first two already written. out
// may be the first float of a struct, as with &euler.x, and the others must follow it in memory.
void readFloats(const Json& j, float* out, int count, const char* wanted) {
    if (!j.is_array() || j.size() != static_cast<size_t>(count))
        throwTypeMismatch(wanted, j);
    for (int i = 0; i < count; ++i) {
        if (!j[static_cast<size_t>(i)].is_number())
            throwTypeMismatch(wanted, j);
        out[i] = readFloat(j[static_cast<size_t>(i)]);
    }
}

Json writeFloats(const float* values, int count) {
    Json a = Json::array();
    for (int i = 0; i < count; ++i)
        a.push_back(values[i]);
    return a;
}

Json writeFields(const std::vector<FieldInfo>& fields, const void* owner, FieldWriter& writer) {
    Json object = Json::object();
    for (const auto& field : fields)
        object[field.name] = field.write(owner, writer);
    return object;
}

// Walks the keys of the JSON, not the declared fields: a field left out keeps the value it had,
// and a misspelt key is an error.
void readFields(const std::vector<FieldInfo>& fields, void* owner, const Json& value,
                FieldReader& reader, const char* what) {
    if (!value.is_object())
        throwTypeMismatch("an object", value);
    for (const auto& item : value.items()) {
        const std::string& key = item.key();
        auto it = std::find_if(fields.begin(), fields.end(),
                               [&](const FieldInfo& f) { return f.name == key; });
        if (it == fields.end())
            throw FieldError(std::string("unknown field \"") + key + "\" of the " + what);
        try {
            it->read(owner, item.value(), reader);
        } catch (const FieldError& e) {
            // Each level puts its own name in front: a bad speed in the third record of a list
            // called items reads ".items: [2]: .speed: expected a number, found ...".
            throw FieldError("." + key + ": " + e.what());
        }
    }
}

void readComponentRef(const Json& j, FieldReader& r,
                      std::function<void(GameObject*, int32_t index)> assign) {
    if (j.is_null() || j.is_string()) {
        r.readObject(j, [assign](GameObject* o) { assign(o, 0); });
        return;
    }
    if (!j.is_object() || !j.contains("object"))
        throwTypeMismatch("a path or {\"object\": path, \"index\": n}", j);
    int32_t index = 0;
    if (j.contains("index")) {
        // Checked as 64 bits before the narrowing below; an unsigned value too big for int64_t
        // turns negative and is refused too.
        if (!j["index"].is_number_integer() || j["index"].get<int64_t>() < 0 ||
            j["index"].get<int64_t>() > 1000)
            throwTypeMismatch("a component index", j["index"]);
        index = j["index"].get<int32_t>();
    }
    r.readObject(j["object"], [assign, index](GameObject* o) { assign(o, index); });
}

Json writeComponentRef(const Component* c, FieldWriter& w) {
    if (!c || !c->isAlive())
        return nullptr;
    const GameObject& object = c->gameObject();
    // Counts the living components of exactly this type that stand before c, as getComponent does.
    // One ahead gives index 1; none gives the bare path, which reads back as index 0.
    int32_t index = 0;
    for (const auto& other : object.components()) {
        if (other.get() == c)
            break;
        if (&other->type() == &c->type() && other->isAlive())
            ++index;
    }
    Json ref = w.writeObject(&object);
    if (index == 0)
        return ref;
    return Json{{"object", ref}, {"index", index}};
}

} // namespace tp::detail

namespace tp {

void FieldTraits<Quat>::read(const Json& j, Quat& out, FieldReader&) {
    Vec3 euler;
    detail::readFloats(j, &euler.x, 3, "Euler angles [x, y, z]");
    out = eulerToQuat(euler);
}

Json FieldTraits<Quat>::write(const Quat& v, FieldWriter&) {
    const Vec3 euler = quatToEuler(v);
    return detail::writeFloats(&euler.x, 3);
}

void FieldTraits<Color>::read(const Json& j, Color& out, FieldReader&) {
    if (j.is_string()) {
        const std::string text = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The digits are checked first because %2x alone would also accept a sign or leading
        // space.
        const bool ok = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                        text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!ok || std::sscanf(text.c_str() + 1, "%2x%2x%2x", &r, &g, &b) != 3 ||
            (text.size() == 9 && std::sscanf(text.c_str() + 7, "%2x", &a) != 1))
            detail::throwTypeMismatch("a colour \"#RRGGBB\" or \"#RRGGBBAA\"", j);
        // "#FF8000" gives 1, 128 / 255 = 0.502, 0 and, from the default of 255, alpha 1.
        out = {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
               static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
        return;
    }
    if (j.is_array() && j.size() == 3) {
        detail::readFloats(j, &out.r, 3, "a colour [r, g, b, a]");
        out.a = 1;
        return;
    }
    detail::readFloats(j, &out.r, 4, "a colour [r, g, b, a]");
}

Json FieldTraits<Color>::write(const Color& v, FieldWriter&) {
    return detail::writeFloats(&v.r, 4);
}

void FieldTraits<LayerMask>::read(const Json& j, LayerMask& out, FieldReader& r) {
    // The parser stores whole numbers from 0 up as unsigned, so -1 falls through to the mismatch
    // below.
    if (j.is_number_unsigned()) {
        const uint64_t bits = j.get<uint64_t>();
        if (bits > 0xFFFFFFFFu)
            throw FieldError("layer mask out of range: " + j.dump());
        out.bits = static_cast<uint32_t>(bits);
        return;
    }
    if (!j.is_array())
        detail::throwTypeMismatch("a layer mask (a number or a list of layers)", j);
    // Cleared first, as a mask starts with all bits set; an empty list therefore means no layers.
    out.bits = 0;
    for (const Json& layer : j) {
        // An entry of another type leaves this at -1 and an unknown name sets it to -1, so one
        // check catches both.
        int32_t index = -1;
        if (layer.is_number_integer())
            index = layer.get<int32_t>();
        else if (layer.is_string())
            index = r.layerIndex(layer.get<std::string>()).value_or(-1);
        if (index < 0 || index > 31)
            throw FieldError("no layer " + layer.dump());
        // [0, 3] gives 1 | 8 = 9; a repeated layer changes nothing.
        out.bits |= 1u << index;
    }
}

void FieldTraits<Handle<GameObject>>::read(const Json& j, Handle<GameObject>& out, FieldReader& r) {
    if (!j.is_null() && !j.is_string())
        detail::throwTypeMismatch("an object path", j);
    r.readObject(j, [&out](GameObject* o) { out = o; });
}

Json FieldTraits<Handle<GameObject>>::write(const Handle<GameObject>& v, FieldWriter& w) {
    return v ? w.writeObject(v.get()) : Json(nullptr);
}

void FieldTraits<Handle<GameObject>>::copy(Handle<GameObject>& dst, const Handle<GameObject>& src,
                                           Remap& m) {
    dst = src ? m.map(src.get()) : nullptr;
}

} // namespace tp
