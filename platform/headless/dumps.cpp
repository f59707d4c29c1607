// The preference and tree dumps as JSON text, their numbers rounded.
#include <platform/core/engine.h>
#include <platform/core/object_properties.h>
#include <platform/headless/dumps.h>
#include <platform/headless/object_paths.h>
#include <platform/prefs/preference_store.h>
#include <platform/text/number_text.h>

#include <map>
#include <string_view>
#include <vector>

namespace tp {

namespace {

// A float widened to double shows digits it never had (0.1f as 0.10000000149011612).
double shortestDouble(float value) {
    // The float's text is parsed back as a double, so the dump shows the digits of that text; the
    // plain widening is used only when the text does not parse.
    return parseDouble(formatFloat(value)).value_or(static_cast<double>(value));
}

// Declared state, then what the component computes itself; null when it has neither.
Json runTimeState(const Component& component, FieldWriter& writer) {
    const auto* inspectable = dynamic_cast<const Inspectable*>(&component);
    const std::vector<StateInfo>& declared = component.type().dumpedState;
    // The null tells dumpObject to leave "state" out. An Inspectable component gets an object even
    // when it declares no state.
    if (declared.empty() && !inspectable)
        return nullptr;
    Json state = Json::object();
    for (const StateInfo& entry : declared)
        state[entry.name] = entry.write(&component, writer);
    // update overwrites, so an inspected value replaces a declared one of the same name.
    if (inspectable)
        state.update(inspectable->inspectState());
    return state;
}

// Writes a reference as the path that finds the object again. Null and dead objects both become
// null, since paths number only what is alive.
class PathWriter final : public FieldWriter {
public:
    Json writeObject(const GameObject* object) override {
        return object && object->isAlive() ? Json(uniquePath(*object)) : Json(nullptr);
    }
};

// Each of these live objects with its path below parentPath, in order.
void dumpObjects(const Engine& engine, const std::vector<const GameObject*>& siblings,
                 const std::string& parentPath, std::string& out);

// Appends this object's line, then hands its live children to dumpObjects, which calls back here
// for each; a parent's line therefore comes before those of its children. The caller passes the
// finished path, which saves climbing to the root again for every object.
void dumpObject(const Engine& engine, const GameObject& object, const std::string& path,
                std::string& out) {
    Json line;
    line["path"] = path;
    for (const ObjectProperty& property : objectProperties())
        if (property.dump)
            property.dump(object, line);
    if (const auto screen = engine.screenPointOf(object))
        line["screen"] = roundedForDump(&screen->x, 2, 100.0); // pixels
    PathWriter writer;
    Json components = Json::array();
    for (const auto& component : object.components()) {
        if (!component->isAlive())
            continue;
        // The first live component that shows text sets the key; later ones find it there and
        // leave it. The image below follows the same rule.
        if (auto* text = dynamic_cast<const ShowsText*>(component.get());
            text && !line.contains("text"))
            line["text"] = text->shownText();
        if (auto* image = dynamic_cast<const ShowsImage*>(component.get());
            image && !line.contains("image")) {
            const Color c = image->shownColor();
            const float fill = image->shownFill();
            line["image"] = {{"color", roundedForDump(&c.r, 4)},
                             {"fill", roundedForDump(&fill, 1)[0]}};
        }
        Json entry;
        entry["type"] = component->type().name;
        entry["enabled"] = component->enabled();
        for (const auto& field : component->type().fields)
            entry[field.name] = field.write(component.get(), writer);
        if (Json state = runTimeState(*component, writer); !state.is_null())
            entry["state"] = std::move(state);
        components.push_back(std::move(entry));
    }
    line["components"] = std::move(components);
    // An indent of -1 keeps the object on one line, which the format of one object a line depends
    // on. With replace, invalid UTF-8 in a name or text becomes U+FFFD instead of making dump
    // throw.
    out += line.dump(-1, ' ', false, Json::error_handler_t::replace);
    out += '\n';
    std::vector<const GameObject*> children;
    // Dead children are dropped before the numbering, as in liveChildren, so the indexes in the
    // dump agree with those objectAtPath counts.
    for (const auto& child : object.children())
        if (child->isAlive())
            children.push_back(child.get());
    dumpObjects(engine, children, path, out);
}

void dumpObjects(const Engine& engine, const std::vector<const GameObject*>& siblings,
                 const std::string& parentPath, std::string& out) {
    std::map<std::string_view, int32_t> namesakesSeen;
    for (const GameObject* object : siblings) {
        // The count starts at 0 and is raised after use: siblings Coin, Coin, Gem get 0, 1, 0, and
        // so the segments Coin, Coin[1], Gem.
        const int32_t index = namesakesSeen[object->name()]++;
        dumpObject(engine, *object, parentPath + "/" + pathSegment(object->name(), index), out);
    }
}

} // namespace

std::string dumpPrefs(const PreferenceStore& prefs) {
    Json all = Json::object();
    for (const auto& [key, value] : prefs.entries()) {
        switch (value.type) {
        case PreferenceStore::Type::Int:
            all[key] = {{"type", "int"}, {"value", value.i}};
            break;
        case PreferenceStore::Type::Float:
            all[key] = {{"type", "float"}, {"value", shortestDouble(value.f)}};
            break;
        case PreferenceStore::Type::String:
            all[key] = {{"type", "string"}, {"value", value.s}};
            break;
        }
    }
    return all.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::string dumpTree(const Engine& engine) {
    std::string out;
    const std::vector<GameObject*> roots = engine.roots();
    // The braces build a vector of const pointers from the roots; the empty parent path makes each
    // root's path start with a single slash.
    dumpObjects(engine, {roots.begin(), roots.end()}, "", out);
    return out;
}

} // namespace tp
