// A temporary content folder for tests, removed with everything in it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace tp::test_support {

// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempContentFolder {
public:
    TempContentFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "twinplay-test-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        root_ = pattern;
    }
    TempContentFolder(const TempContentFolder&) = delete;
    TempContentFolder& operator=(const TempContentFolder&) = delete;
    ~TempContentFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    // Writes the bytes as given, making the parent folders; returns the file's full path.
    std::filesystem::path write(const std::string& relative, std::string_view bytes) const {
        const auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }
    // scenes.json listing scenes/<name>.json for each name.
    void writeBuildList(const std::vector<std::string>& names) const {
        std::string list = R"({"scenes": [)";
        for (size_t i = 0; i < names.size(); ++i)
            list += (i ? ", " : "") + std::string(R"({"name": ")") + names[i] +
                    R"(", "file": "scenes/)" + names[i] + R"(.json"})";
        write("scenes.json", list + "]}");
    }
    // One scene, "main", holding the given objects.
    void writeScene(const std::string& objects) const {
        writeBuildList({"main"});
        write("scenes/main.json", R"({"objects": [)" + objects + "]}");
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

} // namespace tp::test_support
