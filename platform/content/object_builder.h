// The builder that turns one content file's JSON into detached object trees.
#pragma once

#include <platform/core/fields.h>
#include <platform/core/layers.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

class GameObject;
struct ObjectProperty;

// Builds detached object trees from the JSON of one content file. References are collected
// while building and resolved by resolveReferences(), once every object of the file exists.
//
// An object: {"name", "tag", "layer", "active", "transform": {"position", "rotation" (Euler
// degrees), "scale"}, "components": [{"type": "...", "enabled": bool, <declared fields>}],
// "children": [...]} or {"template": "Name", <the same keys as overrides>}.
class ObjectBuilder {
public:
    using TemplateLookup = std::function<const GameObject*(const std::string& name)>;
    // Throws FieldError when there is no such asset.
    using AssetLookup = std::function<std::shared_ptr<const void>(const std::string& kind,
                                                                  const std::string& name)>;

    ObjectBuilder(std::string file, TemplateLookup templates, const LayerTable* layers = nullptr,
                  AssetLookup assets = {});

    std::unique_ptr<GameObject> build(const Json& node, const std::string& parentPath);
    // Paths starting with "/" are resolved among these roots; others from the owning object.
    // Then every component's own content checks run.
    void resolveReferences(const std::vector<GameObject*>& roots);
    void setTemplateBeingLoaded(std::function<bool(const std::string&)> test) {
        templateBeingLoaded_ = std::move(test);
    }

private:
    struct PendingReference {
        Json ref;
        std::function<void(GameObject*)> assign;
        GameObject* owner;
        std::string objectPath;
        std::string field;
    };
    class Reader;

    void apply(GameObject& object, const Json& node, const std::string& path, bool isOverride);
    void validate(GameObject& object, const std::string& path) const;
    // A property group's object, {"transform": {"position": ...}}.
    void applyGroup(GameObject& object, std::string_view group, const Json& node,
                    const std::string& path);
    void applyProperty(GameObject& object, const ObjectProperty& property, const Json& value,
                       const std::string& path, const std::string& where);
    void applyComponent(GameObject& object, const Json& entry, const std::string& path,
                        size_t position, bool isOverride);
    [[noreturn]] void fail(const std::string& path, const std::string& field,
                           const std::string& message) const;

    std::string file_;
    TemplateLookup templates_;
    const LayerTable* layers_;
    AssetLookup assets_;
    std::function<bool(const std::string&)> templateBeingLoaded_;
    std::vector<PendingReference> pending_;
};

} // namespace tp
