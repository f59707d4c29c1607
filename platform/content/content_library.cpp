#include <platform/content/content_error.h>
#include <platform/content/content_library.h>
#include <platform/content/object_builder.h>

#include <fstream>
#include <sstream>

namespace tp {

namespace {

// Template names come from content but become file names: keep them to plain names.
bool isPlainName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.front() == '.')
        return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-' || c == ' ' || c == '(' ||
                        c == ')' || c == '.';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

Json readContentJson(const std::filesystem::path& file, const std::string& shownName) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw ContentError(shownName, "", "", "cannot open the file");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return Json::parse(text.str());
    } catch (const Json::parse_error& e) {
        throw ContentError(shownName, "", "", std::string("not valid JSON: ") + e.what());
    }
}

ContentLibrary::ContentLibrary(std::filesystem::path root) : root_(std::move(root)) {
    const Json list = readContentJson(root_ / "scenes.json", "scenes.json");
    if (!list.is_object() || !list.contains("scenes") || !list["scenes"].is_array())
        throw ContentError("scenes.json", "", "scenes", "expected {\"scenes\": [...]}");
    for (size_t i = 0; i < list["scenes"].size(); ++i) {
        const Json& entry = list["scenes"][i];
        const std::string where = "scenes[" + std::to_string(i) + "]";
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            !entry.contains("file") || !entry["file"].is_string())
            throw ContentError("scenes.json", "", where, "expected {\"name\": ..., \"file\": ...}");
        const std::string file = entry["file"].get<std::string>();
        if (file.find("..") != std::string::npos || file.starts_with('/'))
            throw ContentError("scenes.json", "", where + ".file",
                               "a scene file must lie inside the content folder");
        scenes_.push_back({entry["name"].get<std::string>(), file});
    }
}

std::vector<std::unique_ptr<GameObject>> ContentLibrary::buildScene(int32_t index) {
    const SceneEntry& entry = scenes_.at(static_cast<size_t>(index));
    const Json scene = readContentJson(root_ / entry.file, entry.file);
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array())
        throw ContentError(entry.file, "", "objects", "expected {\"objects\": [...]}");
    ObjectBuilder builder(entry.file,
                          [this](const std::string& name) { return findTemplate(name); });
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<GameObject*> rootPointers;
    for (const Json& node : scene["objects"]) {
        roots.push_back(builder.build(node, ""));
        rootPointers.push_back(roots.back().get());
    }
    builder.resolveReferences(rootPointers);
    return roots;
}

const GameObject* ContentLibrary::findTemplate(std::string_view name) {
    if (auto it = templates_.find(name); it != templates_.end())
        return it->second.get();
    if (!isPlainName(name))
        return nullptr;
    return loadTemplate(std::string(name));
}

const GameObject* ContentLibrary::loadTemplate(const std::string& name) {
    const std::string file = "templates/" + name + ".json";
    if (!std::filesystem::exists(root_ / file))
        return nullptr;
    if (loading_.contains(name))
        throw ContentError(file, "", "template", "the template contains itself");
    loading_.insert(name);
    try {
        const Json node = readContentJson(root_ / file, file);
        ObjectBuilder builder(file, [this](const std::string& n) { return findTemplate(n); });
        auto object = builder.build(node, "");
        builder.resolveReferences({object.get()});
        loading_.erase(name);
        return templates_.emplace(name, std::move(object)).first->second.get();
    } catch (...) {
        loading_.erase(name);
        throw;
    }
}

void ContentLibrary::checkAll() {
    for (size_t i = 0; i < scenes_.size(); ++i)
        buildScene(static_cast<int32_t>(i));
    const auto folder = root_ / "templates";
    if (!std::filesystem::is_directory(folder))
        return;
    for (const auto& file : std::filesystem::directory_iterator(folder))
        if (file.path().extension() == ".json")
            findTemplate(file.path().stem().string());
}

} // namespace tp
