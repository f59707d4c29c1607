// The object property table: name, tag, layer, active and the local placement.
#include <platform/core/game_object.h>
#include <platform/core/object_properties.h>
#include <platform/maths/rotation.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace tp {

namespace {

std::string readString(const Json& value) {
    if (!value.is_string())
        throw FieldError("expected a string");
    return value.get<std::string>();
}

// Takes exactly three numbers; the size is checked before the elements are looked at.
Vec3 readVec3(const Json& value) {
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
        !value[2].is_number())
        throw FieldError("expected [x, y, z], found " + value.dump());
    return {detail::readFloat(value[0]), detail::readFloat(value[1]), detail::readFloat(value[2])};
}

void readLayer(GameObject& object, const Json& value, FieldReader& reader) {
    if (value.is_string()) {
        const auto index = reader.layerIndex(value.get<std::string>());
        if (!index)
            throw FieldError("no layer named " + value.dump());
        object.setLayer(*index);
        return;
    }
    // The type test comes first, so that get runs only on integers; 3.0 is refused as a float. An
    // unsigned value too big for int64_t turns negative and fails the range test as well.
    if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 31)
        throw FieldError("expected a layer name or a number from 0 to 31, found " + value.dump());
    object.setLayer(value.get<int32_t>());
}

void readActive(GameObject& object, const Json& value, FieldReader&) {
    if (!value.is_boolean())
        throw FieldError("expected true or false");
    object.setActive(value.get<bool>());
}

// Both flags are written because they can differ: an active object under an inactive parent gives
// active false and activeSelf true.
void dumpActive(const GameObject& object, Json& line) {
    line["active"] = object.activeInHierarchy();
    line["activeSelf"] = object.activeSelf();
}

// The dump shows world placement; content and clones set the local one.
void dumpVector(Json& line, const char* key, Vec3 value) {
    // Reads x, y and z as an array starting at x, so Vec3 must keep them as consecutive floats.
    line[key] = roundedForDump(&value.x, 3);
}

// Each row holds a group, a key, then how to read the value from JSON, copy it between objects and
// dump it; a null last entry means the row has no dump function. Row order is the order
// propertyKeys reports. Copying active takes activeSelf, since the hierarchy's state also depends
// on the source's parents.
const std::array<ObjectProperty, 7> kProperties = {{
    {"", "name", [](GameObject& o, const Json& v, FieldReader&) { o.setName(readString(v)); },
     [](GameObject& t, const GameObject& s) { t.setName(s.name()); }, nullptr},
    {"", "tag", [](GameObject& o, const Json& v, FieldReader&) { o.setTag(readString(v)); },
     [](GameObject& t, const GameObject& s) { t.setTag(s.tag()); }, nullptr},
    {"", "layer", readLayer, [](GameObject& t, const GameObject& s) { t.setLayer(s.layer()); },
     nullptr},
    {"", "active", readActive,
     [](GameObject& t, const GameObject& s) { t.setActive(s.activeSelf()); }, dumpActive},
    {"transform", "position",
     [](GameObject& o, const Json& v, FieldReader&) {
         o.transform().setLocalPosition(readVec3(v));
     },
     [](GameObject& t, const GameObject& s) {
         t.transform().setLocalPosition(s.transform().localPosition());
     },
     [](const GameObject& o, Json& line) {
         dumpVector(line, "position", o.transform().position());
     }},
    {"transform", "rotation",
     [](GameObject& o, const Json& v, FieldReader&) {
         // Content gives Euler angles, but the transform takes a quaternion. The copy below passes
         // the quaternion on directly, so cloning involves no conversion.
         o.transform().setLocalRotation(eulerToQuat(readVec3(v)));
     },
     [](GameObject& t, const GameObject& s) {
         t.transform().setLocalRotation(s.transform().localRotation());
     },
     [](const GameObject& o, Json& line) {
         dumpVector(line, "rotation", o.transform().eulerAngles());
     }},
    {"transform", "scale",
     [](GameObject& o, const Json& v, FieldReader&) { o.transform().setLocalScale(readVec3(v)); },
     [](GameObject& t, const GameObject& s) {
         t.transform().setLocalScale(s.transform().localScale());
     },
     [](const GameObject& o, Json& line) {
         dumpVector(line, "scale", o.transform().lossyScale());
     }},
}};

} // namespace

std::span<const ObjectProperty> objectProperties() {
    return kProperties;
}

// Lists the keys found at one level of the content. An empty group gives the ungrouped keys plus
// each group's name once: name, tag, layer, active, transform. For "transform" it gives position,
// rotation, scale; an unknown group gives an empty list.
std::vector<std::string_view> propertyKeys(std::string_view group) {
    std::vector<std::string_view> keys;
    for (const ObjectProperty& property : kProperties) {
        std::string_view key = property.key;
        if (property.group != group) {
            // Rows of another group matter only at the top level, where the first one stands for
            // its whole group and later ones are skipped.
            if (!group.empty() || std::find(keys.begin(), keys.end(), property.group) != keys.end())
                continue;
            key = property.group;
        }
        keys.push_back(key);
    }
    return keys;
}

Json roundedForDump(const float* values, int count, double scale) {
    Json a = Json::array();
    for (int i = 0; i < count; ++i) {
        // The scale sets the precision: at 1000, 1.23456 becomes 1234.56, rounds to 1235 and ends
        // as 1.235. Working in double keeps the float's own error, as in 0.1f, out of the dumped
        // digits.
        double v = std::round(static_cast<double>(values[i]) * scale) / scale;
        // Negative zero compares equal to 0 and is replaced by plain zero; otherwise -0.0001 at
        // scale 1000 would be dumped as -0.0.
        if (v == 0)
            v = 0;
        a.push_back(v);
    }
    return a;
}

} // namespace tp
