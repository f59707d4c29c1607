// The kinds of asset content names, each with its folder, extension and loader.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tp {

// A kind of asset that content names by name: controllers, sprites, sounds... Each library
// registers its kinds once per process; the content library finds the file and caches it.
struct AssetKind {
    std::string folder;    // inside the content folder, e.g. "animators"
    std::string extension; // e.g. ".json"
    // Loads one asset file; throws ContentError for a broken one.
    std::function<std::shared_ptr<const void>(const std::filesystem::path& file,
                                              const std::string& shownName)>
        load;
};

void registerAssetKind(const std::string& kind, AssetKind description);
const AssetKind* findAssetKind(std::string_view kind);

} // namespace tp
