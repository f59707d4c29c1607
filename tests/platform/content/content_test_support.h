/*
 * Builds a temporary directory of JSON content and supplies the component types that such content
 * can name. Each type's describe ties the field names used in the files to its members, and
 * registerContentTypes enters the types in the process-wide registry under the names used as
 * "type". A test registers the types, writes its files through ContentFolder and then hands root()
 * to the code that reads them. The directory lives exactly as long as its ContentFolder, so that
 * object must outlast its readers.
 */
#pragma once

// A content folder written by the test, and the component types its files name.

#include <platform/core/component_registry.h>
#include <platform/core/game_object.h>
#include <platform/core/type_decl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tp::content_tests {

class Mover : public Component {
public:
    float speed = 0;
    int32_t count = 0;
    std::string label;
    Color tint;
    Vec3 offset{0, 0, 0};
    Handle<GameObject> target;
    Handle<Mover> follow;

    // The strings are the keys looked for in the JSON; renaming a member is harmless, while
    // renaming a string breaks the test files.
    static void describe(TypeDecl<Mover>& d) {
        d.field("speed", &Mover::speed).field("count", &Mover::count).field("label", &Mover::label);
        d.field("tint", &Mover::tint).field("offset", &Mover::offset);
        d.field("target", &Mover::target).field("follow", &Mover::follow);
    }
};

class Box : public Component {
public:
    float size = 0;
    static void describe(TypeDecl<Box>& d) { d.field("size", &Box::size); }
};

class Picker : public Component {
public:
    Handle<Box> box;
    Handle<Box> first;
    std::vector<Handle<GameObject>> items;
    TemplateRef spawns;

    static void describe(TypeDecl<Picker>& d) {
        d.field("box", &Picker::box).field("first", &Picker::first);
        d.field("items", &Picker::items).field("spawns", &Picker::spawns);
    }
};

inline void registerContentTypes() {
    // Initialising a local static runs the lambda on the first call only, so each fixture may call
    // this without adding the types twice.
    static const bool registered = [] {
        auto& registry = ComponentRegistry::instance();
        registry.add<Mover>("Mover");
        registry.add<Box>("Box");
        registry.add<Picker>("Picker");
        return true;
    }();
    (void)registered;
}

// A fresh folder under the system temp folder, removed with everything in it at the end.
class ContentFolder {
public:
    ContentFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tp-content-XXXXXX").string();
        // mkdtemp overwrites the trailing Xs in place with a unique name, so it needs a writable
        // buffer, and the pattern is the real path only after the call.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        root_ = pattern;
    }
    // A copy would be a second owner, and whichever went first would delete the folder under the
    // other.
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;
    ~ContentFolder() {
        // With an error code remove_all reports a failure through it instead of throwing out of
        // the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    void write(const std::string& relative, const std::string& text) const {
        const auto file = root_ / relative;
        // Parent folders are made on demand, so "scenes/main.json" works in an empty root. Writing
        // the same file again replaces its text.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    // scenes.json listing scenes/<name>.json for each name.
    void writeBuildList(const std::vector<std::string>& names) const {
        // For {"main"} the text is {"scenes": [{"name": "main", "file": "scenes/main.json"}]}. The
        // comma goes before each entry but the first, and no names give an empty list. Names are
        // inserted as they are, so they must need no JSON escaping.
        std::string list = R"({"scenes": [)";
        for (size_t i = 0; i < names.size(); ++i)
            list += (i ? ", " : "") + std::string(R"({"name": ")") + names[i] +
                    R"(", "file": "scenes/)" + names[i] + R"(.json"})";
        write("scenes.json", list + "]}");
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

} // namespace tp::content_tests
