// The content folder as the engine's source of scenes, templates and assets.
#pragma once

#include <platform/content/object_builder.h>
#include <platform/core/engine.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tp {

// The content folder: scenes.json (the build list), scenes and templates as JSON.
//   scenes.json:          {"scenes": [{"name": "battle", "file": "scenes/battle.json"}, ...]}
//   a scene file:         {"objects": [<object>, ...]}
//   templates/<Name>.json: one <object>
//   layers.json (optional): {"layers": [32 names, "" for unnamed],
//                            "ignoredCollisions": [["Units", "Ghosts"], ...]}
//   assets of the registered kinds (asset_kinds.h) in their folders
// Broken content throws ContentError naming the file, the object path and the field.
class ContentLibrary final : public SceneSource {
public:
    explicit ContentLibrary(std::filesystem::path root);

    const std::vector<SceneEntry>& buildList() const override { return scenes_; }
    std::vector<std::unique_ptr<GameObject>> buildScene(int32_t index) override;
    const GameObject* findTemplate(std::string_view name) override;
    const LayerTable& layers() const override { return layers_; }
    std::shared_ptr<const void> loadAsset(const std::string& kind,
                                          const std::string& name) override;

    // Loads every scene and template once, so broken content shows before play.
    void checkAll();
    const std::filesystem::path& root() const { return root_; }

private:
    const GameObject* loadTemplate(const std::string& name);
    void loadLayers();
    // Read, checked and parsed on the first build only: the games reload their scene often.
    const Json& sceneFile(int32_t index);
    // A scene file that is a folder or empty is named by its entry in the build list.
    void checkSceneFile(int32_t index) const;
    // Throws FieldError when the asset is missing, ContentError when it is broken.
    std::shared_ptr<const void> requireAsset(const std::string& kind, const std::string& name);
    ObjectBuilder makeBuilder(const std::string& file);

    std::filesystem::path root_;
    std::vector<SceneEntry> scenes_;
    std::vector<std::optional<Json>> sceneFiles_; // by build-list index, once read
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> templates_;
    std::set<std::string, std::less<>> loading_;
    LayerTable layers_;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<const void>> assets_;
};

// Reads a JSON file, or throws ContentError naming the file and the fault.
Json readContentJson(const std::filesystem::path& file, const std::string& shownName);

} // namespace tp
