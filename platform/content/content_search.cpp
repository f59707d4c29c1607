// Finding the content folder: the program's own folder and the XDG data folders.
#include <platform/content/content_search.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace tp {

namespace {

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The absolute entries of a list of folders; the XDG rules call the relative ones invalid.
std::vector<std::filesystem::path> absoluteFolders(std::string_view list) {
    std::vector<std::filesystem::path> folders;
    for (size_t start = 0; start <= list.size();) {
        const size_t end = std::min(list.find(':', start), list.size());
        std::filesystem::path folder(list.substr(start, end - start));
        if (folder.is_absolute())
            folders.push_back(std::move(folder));
        start = end + 1;
    }
    return folders;
}

// The user's data folder, then the system's; a variable with no valid entry counts as unset.
std::vector<std::filesystem::path> dataFolders(const DataFolderEnvironment& environment) {
    std::vector<std::filesystem::path> folders;
    if (const std::filesystem::path user(environment.xdgDataHome); user.is_absolute())
        folders.push_back(user);
    else if (const std::filesystem::path home(environment.home); home.is_absolute())
        folders.push_back(home / ".local" / "share");

    auto systemFolders = absoluteFolders(environment.xdgDataDirs);
    if (systemFolders.empty())
        systemFolders = absoluteFolders("/usr/local/share:/usr/share");
    folders.insert(folders.end(), systemFolders.begin(), systemFolders.end());
    return folders;
}

} // namespace

DataFolderEnvironment DataFolderEnvironment::fromProcess() {
    return {environmentValue("XDG_DATA_HOME"), environmentValue("XDG_DATA_DIRS"),
            environmentValue("HOME")};
}

std::vector<std::filesystem::path> contentSearchFolders(const std::filesystem::path& besideProgram,
                                                        const std::string& appName,
                                                        const DataFolderEnvironment& environment) {
    std::vector<std::filesystem::path> folders;
    const auto add = [&folders](const std::filesystem::path& folder) {
        // "/opt/x/bin/../share/x" reads better as "/opt/x/share/x"; a trailing slash would make
        // the same place look like two.
        std::filesystem::path place = folder.lexically_normal();
        if (!place.has_filename() && place.has_parent_path() && place != place.root_path())
            place = place.parent_path();
        if (std::find(folders.begin(), folders.end(), place) == folders.end())
            folders.push_back(std::move(place));
    };
    if (!besideProgram.empty())
        add(besideProgram);
    for (const auto& folder : dataFolders(environment))
        add(folder / appName);
    return folders;
}

std::optional<std::filesystem::path>
firstContentFolder(const std::vector<std::filesystem::path>& folders) {
    for (const auto& folder : folders) {
        std::error_code error;
        if (std::filesystem::is_regular_file(folder / "scenes.json", error))
            return folder;
    }
    return std::nullopt;
}

std::filesystem::path runningProgramFolder(const char* argv0) {
    std::error_code error;
    // Linux names the program's file here whatever the caller put in argv[0].
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && self.is_absolute())
        return self.parent_path();
    if (!argv0 || std::string_view(argv0).find('/') == std::string_view::npos)
        return {};
    const auto named = std::filesystem::weakly_canonical(argv0, error);
    return error ? std::filesystem::path() : named.parent_path();
}

} // namespace tp
