// Building objects from JSON: their keys, templates with overrides, components and paths.
#include <platform/content/content_error.h>
#include <platform/content/object_builder.h>
#include <platform/core/clone.h>
#include <platform/core/game_object.h>
#include <platform/core/object_properties.h>

#include <algorithm>

namespace tp {

namespace {

// What an object holds beside its properties.
const std::vector<std::string_view> kStructureKeys = {"components", "children", "template"};

// "a, b or c" (or "a, b and c").
std::string listed(const std::vector<std::string_view>& keys, const char* lastJoin = " or ") {
    std::string text;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i > 0)
            text += i + 1 == keys.size() ? lastJoin : ", ";
        text += keys[i];
    }
    return text;
}

// Returns nullptr for a key that names a group rather than a single property; apply tells the two
// apart by this.
const ObjectProperty* findProperty(std::string_view group, std::string_view key) {
    for (const ObjectProperty& property : objectProperties())
        if (property.group == group && property.key == key)
            return &property;
    return nullptr;
}

// "/Root/Child", "Child/Grandchild", ".", "../Sibling".
GameObject* resolvePath(const std::string& path, GameObject& owner,
                        const std::vector<GameObject*>& roots) {
    std::string_view rest = path;
    GameObject* current = &owner;
    // A leading slash starts from the roots instead of the owner. If several roots share the name,
    // the first in the list is taken.
    if (rest.starts_with('/')) {
        rest.remove_prefix(1);
        const size_t slash = rest.find('/');
        const std::string_view rootName = rest.substr(0, slash);
        current = nullptr;
        for (GameObject* root : roots)
            if (root->name() == rootName) {
                current = root;
                break;
            }
        if (!current)
            return nullptr;
        // For "/Root" nothing is left and the root itself is the result; for "/Root/Child" the
        // loop goes on with "Child".
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    // Takes one step per turn: "../Sibling" goes to the parent, then finds "Sibling" there. A step
    // that leads nowhere ends the walk with nullptr.
    while (!rest.empty()) {
        const size_t slash = rest.find('/');
        const std::string_view step = rest.substr(0, slash);
        if (step == "..") {
            current = current->parent();
        } else if (step != ".") {
            current = current->find(step);
        }
        if (!current)
            return nullptr;
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    return current;
}

} // namespace

// What a field's reader may ask of the builder while one value is read. It carries the object path
// and field name so that a reference resolved later can still report where it was written.
class ObjectBuilder::Reader final : public FieldReader {
public:
    Reader(ObjectBuilder& builder, GameObject& owner, std::string objectPath, std::string field)
        : builder_(builder), owner_(owner), objectPath_(std::move(objectPath)),
          field_(std::move(field)) {}

    // Null is assigned at once. Any other value waits in pending_, since its target may not be
    // built yet, and even its type is checked only in resolveReferences.
    void readObject(const Json& ref, std::function<void(GameObject*)> assign) override {
        if (ref.is_null()) {
            assign(nullptr);
            return;
        }
        builder_.pending_.push_back({ref, std::move(assign), &owner_, objectPath_, field_});
    }

    // Naming a template is not containing it: one still being loaded (a unit that names its
    // own template) exists.
    void checkTemplate(const std::string& name) override {
        // This test must come first: looking up a template that is still loading would throw that
        // it contains itself.
        if (builder_.templateBeingLoaded_ && builder_.templateBeingLoaded_(name))
            return;
        if (!builder_.templates_(name))
            throw FieldError("no template named \"" + name + "\"");
    }

    std::optional<int32_t> layerIndex(const std::string& name) override {
        return builder_.layers_ ? builder_.layers_->indexOf(name) : std::nullopt;
    }

    std::shared_ptr<const void> loadAsset(const std::string& kind,
                                          const std::string& name) override {
        if (!builder_.assets_)
            throw FieldError("no " + kind + " named \"" + name + "\"");
        return builder_.assets_(kind, name);
    }

private:
    ObjectBuilder& builder_;
    GameObject& owner_;
    std::string objectPath_;
    std::string field_;
};

// The layer table is held by pointer and may be null, in which case no layer name is found. A
// table that is given must outlive the builder.
ObjectBuilder::ObjectBuilder(std::string file, TemplateLookup templates, const LayerTable* layers,
                             AssetLookup assets)
    : file_(std::move(file)), templates_(std::move(templates)), layers_(layers),
      assets_(std::move(assets)) {}

// Does not return. Callers rely on that, for example when they use a pointer right after failing
// on null.
void ObjectBuilder::fail(const std::string& path, const std::string& field,
                         const std::string& message) const {
    throw ContentError(file_, path, field, message);
}

// A root is built with an empty parent path, so "Gun" under the root "Tank" is reported as
// "/Tank/Gun".
std::unique_ptr<GameObject> ObjectBuilder::build(const Json& node, const std::string& parentPath) {
    if (!node.is_object())
        fail(parentPath, "", "an object must be a JSON object, found " + node.dump());
    std::string name = "GameObject";
    if (node.contains("name")) {
        if (!node["name"].is_string())
            fail(parentPath + "/?", "name", "expected a string");
        name = node["name"].get<std::string>();
    }
    std::unique_ptr<GameObject> object;
    if (node.contains("template")) {
        const Json& templateName = node["template"];
        if (!templateName.is_string())
            fail(parentPath + "/" + name, "template", "expected a template name");
        const GameObject* original = nullptr;
        try {
            // A FieldError, such as a template containing itself, is reported at this object. A
            // ContentError from a broken template file passes through and keeps that file's name.
            original = templates_(templateName.get<std::string>());
        } catch (const FieldError& e) {
            fail(parentPath + "/" + name, "template", e.what());
        }
        if (!original)
            fail(parentPath + "/" + name, "template",
                 "no template named \"" + templateName.get<std::string>() + "\"");
        // The original is shared by every use of the template, so the overrides go to a copy.
        object = cloneDetached(*original);
        if (!node.contains("name"))
            name = object->name();
    } else {
        object = std::make_unique<GameObject>(name);
    }
    apply(*object, node, parentPath + "/" + name, node.contains("template"));
    return object;
}

void ObjectBuilder::apply(GameObject& object, const Json& node, const std::string& path,
                          bool isOverride) {
    // Built on the first call and kept for all later ones.
    static const std::vector<std::string_view> objectKeys = [] {
        std::vector<std::string_view> keys = propertyKeys("");
        keys.insert(keys.end(), kStructureKeys.begin(), kStructureKeys.end());
        return keys;
    }();
    // Checked before anything is applied, so an unknown key is reported before this node changes
    // the object.
    for (const auto& [key, value] : node.items())
        if (std::find(objectKeys.begin(), objectKeys.end(), key) == objectKeys.end())
            fail(path, key, "unknown key (an object has " + listed(objectKeys) + ")");
    // Follows the order of the property table, not that of the file, so the order of keys in the
    // JSON does not matter here.
    for (const std::string_view key : propertyKeys("")) {
        const auto found = node.find(key);
        if (found == node.end())
            continue;
        if (const ObjectProperty* property = findProperty("", key))
            applyProperty(object, *property, *found, path, std::string(key));
        else
            applyGroup(object, key, *found, path);
    }
    if (node.contains("components")) {
        const Json& components = node["components"];
        if (!components.is_array())
            fail(path, "components", "expected a list");
        for (size_t i = 0; i < components.size(); ++i)
            applyComponent(object, components[i], path, i, isOverride);
    }
    if (node.contains("children")) {
        const Json& children = node["children"];
        if (!children.is_array())
            fail(path, "children", "expected a list");
        for (const Json& child : children) {
            // Inside a template copy, a child of an existing name is an override of that child.
            if (isOverride && child.is_object() && child.contains("name") &&
                child["name"].is_string() && !child.contains("template")) {
                if (GameObject* existing = object.find(child["name"].get<std::string>())) {
                    // The override flag is passed on, so grandchildren are matched by name in the
                    // same way.
                    apply(*existing, child, path + "/" + existing->name(), true);
                    continue;
                }
            }
            // Reached by children of a plain object, and in a template copy by those with a new
            // name, no name or a "template" of their own. The last kind is added even where a
            // child of that name exists.
            object.appendChild(build(child, path));
        }
    }
}

void ObjectBuilder::applyGroup(GameObject& object, std::string_view group, const Json& node,
                               const std::string& path) {
    const std::vector<std::string_view> keys = propertyKeys(group);
    if (!node.is_object())
        fail(path, std::string(group), "expected an object with " + listed(keys, " and "));
    for (const auto& [key, value] : node.items()) {
        const std::string where = std::string(group) + "." + key;
        const ObjectProperty* property = findProperty(group, key);
        if (!property)
            fail(path, where, "unknown key (" + listed(keys) + ")");
        applyProperty(object, *property, value, path, where);
    }
}

void ObjectBuilder::applyProperty(GameObject& object, const ObjectProperty& property,
                                  const Json& value, const std::string& path,
                                  const std::string& where) {
    // The same path and field name serve errors thrown now and those of references resolved later.
    Reader reader(*this, object, path, where);
    try {
        property.read(object, value, reader);
    } catch (const FieldError& e) {
        fail(path, where, e.what());
    }
}

void ObjectBuilder::applyComponent(GameObject& object, const Json& entry, const std::string& path,
                                   size_t position, bool isOverride) {
    const std::string where = "components[" + std::to_string(position) + "]";
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
        fail(path, where, "a component needs a \"type\"");
    const std::string typeName = entry["type"].get<std::string>();
    const ComponentType* type = ComponentRegistry::instance().find(typeName);
    if (!type)
        fail(path, where, "unknown component type \"" + typeName + "\"");

    int32_t index = 0;
    // In a plain object each entry adds a component, so there is nothing for an index to pick.
    if (entry.contains("index")) {
        if (!isOverride || !entry["index"].is_number_integer())
            fail(path, where + ".index", "an index picks a component of a template copy");
        index = entry["index"].get<int32_t>();
    }
    // In a template copy the entry changes the component found at that index, 0 if none is given.
    // If there is none, one is added, as in a plain object.
    Component* component = isOverride ? object.getComponent(*type, index) : nullptr;
    if (!component)
        component = &object.addComponent(*type);

    for (const auto& [key, value] : entry.items()) {
        if (key == "type" || key == "index")
            continue;
        const std::string fieldPath = typeName + "." + key;
        // Goes through setEnabled instead of the type's field table, so it works for each
        // component type.
        if (key == "enabled") {
            if (!value.is_boolean())
                fail(path, fieldPath, "expected true or false");
            component->setEnabled(value.get<bool>());
            continue;
        }
        const FieldInfo* field = type->findField(key);
        if (!field)
            fail(path, fieldPath, "unknown field of " + typeName);
        Reader reader(*this, object, path, fieldPath);
        try {
            field->read(component, value, reader);
        } catch (const FieldError& e) {
            fail(path, fieldPath, e.what());
        }
    }
}

// Call it once all the roots are built and while they are alive, since the pending entries point
// to their owners. It resolves first and validates last, so a component's check sees its
// references filled in.
void ObjectBuilder::resolveReferences(const std::vector<GameObject*>& roots) {
    auto pending = std::move(pending_);
    // A moved-from vector has no guaranteed content, so it is cleared before the builder is used
    // again.
    pending_.clear();
    for (auto& ref : pending) {
        if (!ref.ref.is_string())
            fail(ref.objectPath, ref.field, "expected an object path, found " + ref.ref.dump());
        const std::string path = ref.ref.get<std::string>();
        // A relative path starts at the object that holds the field, not at the root.
        GameObject* target = resolvePath(path, *ref.owner, roots);
        if (!target)
            fail(ref.objectPath, ref.field, "no object at \"" + path + "\"");
        // The assignment may refuse the object it is given; the error then names the path as well
        // as the field.
        try {
            ref.assign(target);
        } catch (const FieldError& e) {
            fail(ref.objectPath, ref.field, "\"" + path + "\": " + e.what());
        }
    }
    for (GameObject* root : roots)
        validate(*root, root->path());
}

// Goes depth first, an object's components before its children, and stops at the first problem. An
// empty text from the type's check means there is none.
void ObjectBuilder::validate(GameObject& object, const std::string& path) const {
    for (const auto& component : object.components()) {
        if (!component->type().validate)
            continue;
        const std::string problem = component->type().validate(*component);
        if (!problem.empty())
            fail(path, component->type().name, problem);
    }
    for (const auto& child : object.children())
        validate(*child, path + "/" + child->name());
}

} // namespace tp
