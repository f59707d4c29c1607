// Writing a live component's declared field from a script's text, references read by path.
#include <platform/core/engine.h>
#include <platform/headless/field_setter.h>
#include <platform/headless/object_paths.h>
#include <platform/headless/script.h>

namespace tp {

namespace {

// References name live objects by the driver's paths; templates, layers and assets by name.
class LiveReader final : public FieldReader {
public:
    explicit LiveReader(Engine& engine) : engine_(engine) {}

    void readObject(const Json& ref, std::function<void(GameObject*)> assign) override {
        // The text null in a script parses as JSON null and so clears the reference.
        if (ref.is_null()) {
            assign(nullptr);
            return;
        }
        if (!ref.is_string())
            throw FieldError("expected an object path, found " + ref.dump());
        // A bare path such as /Root/Door is not JSON, so it arrives here as a string on the second
        // try of setDeclaredField.
        GameObject* object = objectAtPath(engine_, ref.get<std::string>());
        if (!object)
            throw FieldError("no object at \"" + ref.get<std::string>() +
                             "\" (a path from the root, as the tree dump writes it)");
        assign(object);
    }

    void checkTemplate(const std::string& name) override {
        if (!engine_.findTemplate(name))
            throw FieldError("no template named \"" + name + "\"");
    }

    std::optional<int32_t> layerIndex(const std::string& name) override {
        return engine_.layers().indexOf(name);
    }

    std::shared_ptr<const void> loadAsset(const std::string& kind,
                                          const std::string& name) override {
        if (auto asset = engine_.loadAssetOfKind(kind, name))
            return asset;
        throw FieldError("no " + kind + " named \"" + name + "\"");
    }

private:
    Engine& engine_;
};

// Text that is not JSON is ordinary input here, such as a path or a plain word, so it gives
// nullopt and not an error.
std::optional<Json> asJson(const std::string& text) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error&) {
        return std::nullopt;
    }
}

} // namespace

bool setDeclaredField(GameObject& object, const std::string& componentField,
                      const std::string& value, std::string& problem) {
    // Splits at the first dot: "Door.open" gives type Door and field open. parseScript refuses a
    // set-field argument that has no dot, or nothing on one side of it.
    const size_t dot = componentField.find('.');
    const std::string typeName = componentField.substr(0, dot);
    const std::string fieldName = componentField.substr(dot + 1);
    const ComponentType* type = ComponentRegistry::instance().find(typeName);
    if (!type)
        throw ScriptError("no component type \"" + typeName + "\"");
    const FieldInfo* field = type->findField(fieldName);
    if (!field)
        throw ScriptError(typeName + " declares no field \"" + fieldName + "\"");
    Component* component = object.getComponent(*type);
    // A component missing from this object is reported through problem, while an unknown type or
    // field throws above, since no object could make that command valid.
    if (!component) {
        problem = "the object has no " + typeName;
        return false;
    }

    // The engine pointer is dereferenced, so the object must belong to an engine.
    LiveReader reader(*object.engine());
    // 0, 0.5, true, null and [1, 2, 3] as JSON; a text field given "12" takes the text.
    std::string firstError;
    if (const auto json = asJson(value)) {
        try {
            field->read(component, *json, reader);
            return true;
        } catch (const FieldError& e) {
            // Kept for the case where the plain text is refused too. For a value that parsed as
            // JSON, the first message is the one reported, as it speaks of the value in the form
            // it was written.
            firstError = e.what();
        }
    }
    try {
        // The second try passes the raw text as a JSON string, also when it did parse as JSON but
        // the field refused that type.
        field->read(component, Json(value), reader);
        return true;
    } catch (const FieldError& e) {
        throw ScriptError(componentField + ": " + (firstError.empty() ? e.what() : firstError));
    }
}

} // namespace tp
