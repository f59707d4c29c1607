// Helpers of the store tests: a temporary folder, file bytes, copies of a store, moved-aside names.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace tp::testing_prefs {

// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tp-prefs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("mkdtemp failed");
        }
        path_ = pattern;
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// What a store's files hold on disk while a store has them open: a copy, with its log, in a
// folder of its own, to open as a store.
inline std::filesystem::path copyOfStore(const std::filesystem::path& file,
                                         const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const std::filesystem::path copy = folder / file.filename();
    std::filesystem::copy_file(file, copy);
    std::filesystem::path log = file;
    log += "-wal";
    if (std::filesystem::exists(log)) {
        std::filesystem::path copiedLog = copy;
        copiedLog += "-wal";
        std::filesystem::copy_file(log, copiedLog);
    }
    return copy;
}

// Names of the files in dir that were moved aside as corrupt, companions included.
inline std::vector<std::string> movedAsideNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos) {
            names.push_back(name);
        }
    }
    return names;
}

} // namespace tp::testing_prefs
