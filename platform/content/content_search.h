// The places a program looks for its content folder: beside itself, then the XDG data folders.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tp {

// The environment the XDG data folders come from; an empty value stands for an unset one.
struct DataFolderEnvironment {
    std::string xdgDataHome;
    std::string xdgDataDirs;
    std::string home;

    static DataFolderEnvironment fromProcess();
};

// In the order they are tried: besideProgram (skipped when empty), then <folder>/<appName> for
// the user's data folder and each of the system's. Relative entries are ignored, as the XDG
// rules ask; no place is named twice.
std::vector<std::filesystem::path> contentSearchFolders(const std::filesystem::path& besideProgram,
                                                        const std::string& appName,
                                                        const DataFolderEnvironment& environment);

// The first of the folders that holds a build list (scenes.json).
std::optional<std::filesystem::path>
firstContentFolder(const std::vector<std::filesystem::path>& folders);

// The folder of the running program's own file (links resolved), else the folder argv0 names,
// else empty.
std::filesystem::path runningProgramFolder(const char* argv0);

} // namespace tp
