#pragma once

#include <platform/core/engine.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tp {

// The content folder: scenes.json (the build list), scenes and templates as JSON.
//   scenes.json:          {"scenes": [{"name": "battle", "file": "scenes/battle.json"}, ...]}
//   a scene file:         {"objects": [<object>, ...]}
//   templates/<Name>.json: one <object>
// Broken content throws ContentError naming the file, the object path and the field.
class ContentLibrary final : public SceneSource {
public:
    explicit ContentLibrary(std::filesystem::path root);

    const std::vector<SceneEntry>& buildList() const override { return scenes_; }
    std::vector<std::unique_ptr<GameObject>> buildScene(int32_t index) override;
    const GameObject* findTemplate(std::string_view name) override;

    // Loads every scene and template once, so broken content shows before play.
    void checkAll();
    const std::filesystem::path& root() const { return root_; }

private:
    const GameObject* loadTemplate(const std::string& name);

    std::filesystem::path root_;
    std::vector<SceneEntry> scenes_;
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> templates_;
    std::set<std::string, std::less<>> loading_;
};

// Reads a JSON file, or throws ContentError naming the file and the fault.
Json readContentJson(const std::filesystem::path& file, const std::string& shownName);

} // namespace tp
