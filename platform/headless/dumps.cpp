// The preference and tree dumps as JSON text, their numbers rounded.
#include <platform/core/engine.h>
#include <platform/headless/dumps.h>
#include <platform/headless/object_paths.h>
#include <platform/prefs/preference_store.h>
#include <platform/text/number_text.h>

#include <cmath>
#include <map>
#include <string_view>
#include <vector>

namespace tp {

namespace {

// Four decimals keep dumps readable; the values are deterministic either way.
Json rounded(const float* values, int count, double scale = 10000.0) {
    Json a = Json::array();
    for (int i = 0; i < count; ++i) {
        double v = std::round(static_cast<double>(values[i]) * scale) / scale;
        if (v == 0)
            v = 0; // no "-0"
        a.push_back(v);
    }
    return a;
}

// A float widened to double shows digits it never had (0.1f as 0.10000000149011612).
double shortestDouble(float value) {
    return parseDouble(formatFloat(value)).value_or(static_cast<double>(value));
}

class PathWriter final : public FieldWriter {
public:
    Json writeObject(const GameObject* object) override {
        return object && object->isAlive() ? Json(uniquePath(*object)) : Json(nullptr);
    }
};

// Each of these live objects with its path below parentPath, in order.
void dumpObjects(const Engine& engine, const std::vector<const GameObject*>& siblings,
                 const std::string& parentPath, std::string& out);

void dumpObject(const Engine& engine, const GameObject& object, const std::string& path,
                std::string& out) {
    const Transform& t = object.transform();
    const Vec3 position = t.position();
    const Vec3 rotation = t.eulerAngles();
    const Vec3 scale = t.lossyScale();
    Json line;
    line["path"] = path;
    line["active"] = object.activeInHierarchy();
    line["activeSelf"] = object.activeSelf();
    if (const auto screen = engine.screenPointOf(object))
        line["screen"] = rounded(&screen->x, 2, 100.0); // pixels
    line["position"] = rounded(&position.x, 3);
    line["rotation"] = rounded(&rotation.x, 3);
    line["scale"] = rounded(&scale.x, 3);
    PathWriter writer;
    Json components = Json::array();
    for (const auto& component : object.components()) {
        if (!component->isAlive())
            continue;
        if (auto* text = dynamic_cast<const ShowsText*>(component.get());
            text && !line.contains("text"))
            line["text"] = text->shownText();
        if (auto* image = dynamic_cast<const ShowsImage*>(component.get());
            image && !line.contains("image")) {
            const Color c = image->shownColor();
            const float fill = image->shownFill();
            line["image"] = {{"color", rounded(&c.r, 4)}, {"fill", rounded(&fill, 1)[0]}};
        }
        Json entry;
        entry["type"] = component->type().name;
        entry["enabled"] = component->enabled();
        for (const auto& field : component->type().fields)
            entry[field.name] = field.write(component.get(), writer);
        if (auto* inspectable = dynamic_cast<const Inspectable*>(component.get()))
            entry["state"] = inspectable->inspectState();
        components.push_back(std::move(entry));
    }
    line["components"] = std::move(components);
    out += line.dump(-1, ' ', false, Json::error_handler_t::replace);
    out += '\n';
    std::vector<const GameObject*> children;
    for (const auto& child : object.children())
        if (child->isAlive())
            children.push_back(child.get());
    dumpObjects(engine, children, path, out);
}

void dumpObjects(const Engine& engine, const std::vector<const GameObject*>& siblings,
                 const std::string& parentPath, std::string& out) {
    std::map<std::string_view, int32_t> namesakesSeen;
    for (const GameObject* object : siblings) {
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
    dumpObjects(engine, {roots.begin(), roots.end()}, "", out);
    return out;
}

} // namespace tp
