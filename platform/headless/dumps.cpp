#include <platform/core/engine.h>
#include <platform/headless/dumps.h>
#include <platform/prefs/preference_store.h>
#include <platform/text/number_text.h>

#include <cmath>

namespace tp {

namespace {

// Four decimals keep dumps readable; the values are deterministic either way.
Json rounded(const float* values, int count) {
    Json a = Json::array();
    for (int i = 0; i < count; ++i) {
        double v = std::round(static_cast<double>(values[i]) * 10000.0) / 10000.0;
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
        return object && object->isAlive() ? Json(object->path()) : Json(nullptr);
    }
};

void dumpObject(const GameObject& object, std::string& out) {
    const Transform& t = object.transform();
    const Vec3 position = t.position();
    const Vec3 rotation = t.eulerAngles();
    const Vec3 scale = t.lossyScale();
    Json line;
    line["path"] = object.path();
    line["active"] = object.activeInHierarchy();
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
    for (const auto& child : object.children())
        if (child->isAlive())
            dumpObject(*child, out);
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
    for (const GameObject* root : engine.roots())
        dumpObject(*root, out);
    return out;
}

} // namespace tp
