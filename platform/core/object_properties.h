// The properties every object has beside its components, in one table for content, clones and
// dumps.
#pragma once

#include <platform/core/fields.h>

#include <span>
#include <string_view>
#include <vector>

namespace tp {

class GameObject;

// One property: its key in content, how content sets it, how a clone takes it over and what
// the tree dump shows of it. The content loader, the clone and the dump all walk this table.
struct ObjectProperty {
    // Empty at the object's top level, else the key of the object that holds it ("transform").
    std::string_view group;
    std::string_view key;
    // Throws FieldError with what is wrong; the loader adds the file, path and key.
    void (*read)(GameObject& object, const Json& value, FieldReader& reader);
    void (*copy)(GameObject& target, const GameObject& source);
    // Adds the property's keys to the object's dump line; nullptr where the path shows it, or
    // the dump leaves it out.
    void (*dump)(const GameObject& object, Json& line);
};

// In the order content applies them and a clone copies them.
std::span<const ObjectProperty> objectProperties();

// The keys found directly in a group: for the top level ("") a grouped property gives its
// group's key, once.
std::vector<std::string_view> propertyKeys(std::string_view group);

// Values rounded to 1/scale, as the tree dump writes numbers; never "-0".
Json roundedForDump(const float* values, int count, double scale = 10000.0);

} // namespace tp
