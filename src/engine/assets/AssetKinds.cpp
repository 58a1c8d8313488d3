/*
 * Keeps a table of path prefixes with their check functions and finds the check for a path by its
 * longest covering prefix. Registering a prefix twice replaces its entry, so each prefix appears
 * once.
 */
#include "engine/assets/AssetKinds.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace eq {

namespace {
// Built on first call, so registrations made during static initialisation elsewhere find the table
// ready.
std::vector<std::pair<std::string, AssetKinds::Check>>& Kinds() {
    static std::vector<std::pair<std::string, AssetKinds::Check>> kinds{{"Scenes/", &ValidateTemplate}};
    return kinds;
}

bool Covers(std::string_view prefix, std::string_view path) {
    if (prefix.ends_with('/')) return path.starts_with(prefix) && path.size() > prefix.size();
    // The slash test keeps to whole path components: "A/B" covers "A/B" and "A/B/C" but not
    // "A/BC".
    return path == prefix ||
           (path.starts_with(prefix) && path.size() > prefix.size() && path[prefix.size()] == '/');
}
}  // namespace

void AssetKinds::RegisterTemplates(std::string_view pathPrefix) {
    Add(pathPrefix, &ValidateTemplate);
}

void AssetKinds::Add(std::string_view pathPrefix, Check check) {
    for (auto& [prefix, existing] : Kinds())
        if (prefix == pathPrefix) {
            if (existing != check)
                Log::Warning("AssetKinds: \"" + prefix + "\" registered again with another kind");
            existing = check;
            return;
        }
    Kinds().emplace_back(std::string(pathPrefix), check);
}

AssetKinds::Check AssetKinds::Find(std::string_view path) {
    Check best = nullptr;
    std::size_t bestLength = 0;
    for (const auto& [prefix, check] : Kinds())
        if (Covers(prefix, path) && (!best || prefix.size() > bestLength)) {
            best = check;
            bestLength = prefix.size();
        }
    return best;
}

}  // namespace eq
