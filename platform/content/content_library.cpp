// Reading the content folder: its build list, layers, scenes, templates and cached assets.
#include <platform/content/asset_kinds.h>
#include <platform/content/content_error.h>
#include <platform/content/content_library.h>
#include <platform/core/json_scan.h>

#include <cstdint>
#include <fstream>
#include <optional>

namespace tp {

namespace {

// Template names come from content but become file names: keep them to plain names.
bool isPlainName(std::string_view name) {
    // A slash is outside the allowed set and a leading dot is refused, so a name cannot step out
    // of its folder: "Unit (1)" passes, "../x" fails on its first character and "a/b" fails in the
    // loop. The limit of 128 counts bytes.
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

constexpr int32_t kMaxContentDepth = 256;
// Over a hundred times the largest file the games ship.
constexpr int64_t kMaxContentFileBytes = int64_t{16} << 20;

} // namespace

Json readContentJson(const std::filesystem::path& file, const std::string& shownName) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw ContentError(shownName, "", "", "cannot open the file");
    // Read in pieces up to the limit rather than asking the size, so a special file with no end
    // is caught too.
    std::string text;
    std::string piece(size_t{1} << 16, '\0');
    // The last read usually comes up short and sets the fail state, so gcount keeps the loop going
    // for the remainder. A file of 100000 bytes arrives as 65536, then 34464, then nothing, which
    // ends the loop.
    while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0) {
        text.append(piece.data(), static_cast<size_t>(in.gcount()));
        if (text.size() > static_cast<size_t>(kMaxContentFileBytes))
            break;
    }
    // The same test that left the loop, needed again because the loop also ends at the end of the
    // file. Exactly 16777216 bytes still pass; one more is refused.
    if (text.size() > static_cast<size_t>(kMaxContentFileBytes))
        throw ContentError(shownName, "", "",
                           "larger than the " + std::to_string(kMaxContentFileBytes >> 20) +
                               " MiB a content file may be");
    // Building objects and dumping values for error texts recurse once per level: a file
    // nested deeper than any real content would overflow the stack.
    if (const std::optional<JsonFault> fault = scanJson(text, kMaxContentDepth)) {
        switch (fault->kind) {
        case JsonFault::Kind::TooDeep:
            throw ContentError(shownName, "", fault->path,
                               "nested more than " + std::to_string(kMaxContentDepth) +
                                   " levels deep");
        case JsonFault::Kind::NumberTooLarge:
            throw ContentError(shownName, "", fault->path, "a number too large for a double");
        case JsonFault::Kind::Syntax:
            throw ContentError(shownName, "", "", "not valid JSON: " + fault->detail);
        }
    }
    // The scan has already turned away what it recognises as broken. Whatever the parser still
    // rejects becomes a ContentError too, so callers meet one type of error for bad text.
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        throw ContentError(shownName, "", "", std::string("not valid JSON: ") + e.what());
    }
}

// Reads the build list and the layers but opens no scene file, so a broken scene shows when it is
// first built or in checkAll.
ContentLibrary::ContentLibrary(std::filesystem::path root) : root_(std::move(root)) {
    const Json list = readContentJson(root_ / "scenes.json", "scenes.json");
    // The order of the tests matters: indexing a const Json by a key it lacks is not allowed, so
    // contains must come before the lookup.
    if (!list.is_object() || !list.contains("scenes") || !list["scenes"].is_array())
        throw ContentError("scenes.json", "", "scenes", "expected {\"scenes\": [...]}");
    for (size_t i = 0; i < list["scenes"].size(); ++i) {
        const Json& entry = list["scenes"][i];
        const std::string where = "scenes[" + std::to_string(i) + "]";
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            !entry.contains("file") || !entry["file"].is_string())
            throw ContentError("scenes.json", "", where, "expected {\"name\": ..., \"file\": ...}");
        const std::string file = entry["file"].get<std::string>();
        // Joining a path that starts with a slash to root_ would replace root_ altogether. The
        // test for two dots is on the text, so "scenes/a..b.json" is refused as well.
        if (file.find("..") != std::string::npos || file.starts_with('/'))
            throw ContentError("scenes.json", "", where + ".file",
                               "a scene file must lie inside the content folder");
        scenes_.push_back({entry["name"].get<std::string>(), file});
    }
    // One empty slot per scene, so an index means the same scene in both vectors. The size stays
    // fixed from here on, which keeps the references returned by sceneFile valid.
    sceneFiles_.resize(scenes_.size());
    loadLayers();
}

// The names are filled in before the ignored pairs are read, because each pair is looked up by
// name.
void ContentLibrary::loadLayers() {
    const auto file = root_ / "layers.json";
    if (!std::filesystem::exists(file))
        return;
    const Json table = readContentJson(file, "layers.json");
    if (!table.is_object() || !table.contains("layers") || !table["layers"].is_array() ||
        table["layers"].size() > 32)
        throw ContentError("layers.json", "", "layers", "expected a list of at most 32 names");
    // An unknown key is an error rather than ignored, so a misspelt "ignoredCollisions" does not
    // quietly leave the layers colliding.
    for (const auto& [key, value] : table.items())
        if (key != "layers" && key != "ignoredCollisions")
            throw ContentError("layers.json", "", key, "unknown key");
    // The position in the list is the layer's number: ["", "Units"] puts "Units" at 1. The limit
    // of 32 checked above bounds i to 31.
    for (size_t i = 0; i < table["layers"].size(); ++i) {
        const Json& name = table["layers"][i];
        if (!name.is_string())
            throw ContentError("layers.json", "", "layers[" + std::to_string(i) + "]",
                               "expected a name");
        layers_.names[i] = name.get<std::string>();
    }
    if (!table.contains("ignoredCollisions"))
        return;
    const Json& pairs = table["ignoredCollisions"];
    if (!pairs.is_array())
        throw ContentError("layers.json", "", "ignoredCollisions", "expected a list of pairs");
    for (size_t i = 0; i < pairs.size(); ++i) {
        const std::string where = "ignoredCollisions[" + std::to_string(i) + "]";
        const Json& pair = pairs[i];
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
            throw ContentError("layers.json", "", where, "expected [\"layer\", \"layer\"]");
        auto a = layers_.indexOf(pair[0].get<std::string>());
        auto b = layers_.indexOf(pair[1].get<std::string>());
        // When a was found the missing name must be the second; otherwise the first is reported,
        // even if both are missing.
        if (!a || !b)
            throw ContentError("layers.json", "", where,
                               "no layer named " + (a ? pair[1] : pair[0]).dump());
        layers_.setCollides(*a, *b, false);
    }
}

// The callbacks capture this and the builder holds a pointer to layers_, so a builder must not
// outlive the library. Looking up a template may load it, which makes another builder: templates
// within templates load by this recursion.
ObjectBuilder ContentLibrary::makeBuilder(const std::string& file) {
    ObjectBuilder builder(
        file, [this](const std::string& name) { return findTemplate(name); }, &layers_,
        [this](const std::string& kind, const std::string& name) {
            return requireAsset(kind, name);
        });
    builder.setTemplateBeingLoaded(
        [this](const std::string& name) { return loading_.contains(name); });
    return builder;
}

std::shared_ptr<const void> ContentLibrary::requireAsset(const std::string& kind,
                                                         const std::string& name) {
    // A hit skips the checks below, since an entry is added only after they passed and the load
    // succeeded.
    if (auto it = assets_.find({kind, name}); it != assets_.end())
        return it->second;
    const AssetKind* description = findAssetKind(kind);
    if (!description)
        throw FieldError("no asset kind \"" + kind + "\"");
    if (!isPlainName(name))
        throw FieldError("\"" + name + "\" is not a plain asset name");
    const std::string shown = description->folder + "/" + name + description->extension;
    const auto file = root_ / shown;
    if (!std::filesystem::exists(file))
        throw FieldError("no " + kind + " named \"" + name + "\" (looked for " + shown + ")");
    // A ContentError from the loader passes straight through. Nothing is stored on failure, so the
    // next request tries the file again.
    auto asset = description->load(file, shown);
    if (!asset)
        throw FieldError("the " + kind + " \"" + name + "\" could not be loaded");
    assets_.emplace(std::pair{kind, name}, asset);
    return asset;
}

std::shared_ptr<const void> ContentLibrary::loadAsset(const std::string& kind,
                                                      const std::string& name) {
    // An unknown kind, an unfit name or a missing file gives nullptr, but a broken file still
    // throws, because ContentError is not a FieldError.
    try {
        return requireAsset(kind, name);
    } catch (const FieldError&) {
        return nullptr;
    }
}

const Json& ContentLibrary::sceneFile(int32_t index) {
    // A negative index becomes a huge unsigned value, so at() throws std::out_of_range for it as
    // for one past the end.
    const SceneEntry& entry = scenes_.at(static_cast<size_t>(index));
    std::optional<Json>& kept = sceneFiles_.at(static_cast<size_t>(index));
    if (kept)
        return *kept;
    checkSceneFile(index);
    Json scene = readContentJson(root_ / entry.file, entry.file);
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array())
        throw ContentError(entry.file, "", "objects", "expected {\"objects\": [...]}");
    // Kept only after the shape check, so a failed read leaves the slot empty. Once kept, later
    // changes to the file on disk are not seen.
    kept = std::move(scene);
    return *kept;
}

std::vector<std::unique_ptr<GameObject>> ContentLibrary::buildScene(int32_t index) {
    const Json& scene = sceneFile(index);
    const SceneEntry& entry = scenes_.at(static_cast<size_t>(index));
    ObjectBuilder builder = makeBuilder(entry.file);
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<GameObject*> rootPointers;
    // Every root is built before references are resolved, so an object may refer to a root listed
    // after its own. The raw pointers stay valid while roots grows, because only the owning
    // pointers move.
    for (const Json& node : scene["objects"]) {
        roots.push_back(builder.build(node, ""));
        rootPointers.push_back(roots.back().get());
    }
    builder.resolveReferences(rootPointers);
    return roots;
}

void ContentLibrary::checkSceneFile(int32_t index) const {
    const SceneEntry& entry = scenes_.at(static_cast<size_t>(index));
    // A folder opens as a stream and reads as nothing; both would pass for broken JSON.
    const auto file = root_ / entry.file;
    // The error_code overloads keep a missing file from throwing here. It gets no fault and is
    // left for readContentJson to report as one it cannot open.
    std::error_code error;
    const char* fault = nullptr;
    if (std::filesystem::is_directory(file, error))
        fault = "is a folder, not a scene file";
    else if (std::filesystem::is_regular_file(file, error) &&
             std::filesystem::file_size(file, error) == 0 && !error)
        fault = "is empty";
    if (fault)
        throw ContentError("scenes.json", "",
                           "scenes[" + std::to_string(index) + "] (\"" + entry.name + "\").file",
                           "\"" + entry.file + "\" " + fault);
}

const GameObject* ContentLibrary::findTemplate(std::string_view name) {
    // Holds finished templates only; one still loading is found in loading_ instead.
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
    // If A contains B and B contains A, loading_ holds both names when A is asked for again, and
    // this ends what would be endless recursion.
    if (loading_.contains(name))
        // The builder that asked knows the object and field that close the loop.
        throw FieldError("the template \"" + name + "\" contains itself");
    loading_.insert(name);
    try {
        const Json node = readContentJson(root_ / file, file);
        ObjectBuilder builder = makeBuilder(file);
        auto object = builder.build(node, "");
        builder.resolveReferences({object.get()});
        // The name must leave loading_ on success and on failure alike, or a later request for it
        // would be reported as containing itself.
        loading_.erase(name);
        return templates_.emplace(name, std::move(object)).first->second.get();
    } catch (...) {
        loading_.erase(name);
        throw;
    }
}

// The built scenes are thrown away, while their parsed files, templates and assets stay cached.
// The first fault ends the check by its exception.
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
