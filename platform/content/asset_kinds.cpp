// The process's table of asset kinds, by name.
#include <platform/content/asset_kinds.h>

#include <map>

namespace tp {

namespace {
std::map<std::string, AssetKind, std::less<>>& kinds() {
    static std::map<std::string, AssetKind, std::less<>> all;
    return all;
}
} // namespace

void registerAssetKind(const std::string& kind, AssetKind description) {
    kinds().insert_or_assign(kind, std::move(description));
}

const AssetKind* findAssetKind(std::string_view kind) {
    auto it = kinds().find(kind);
    return it == kinds().end() ? nullptr : &it->second;
}

} // namespace tp
