#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "engine/assets/AssetKinds.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/Scene.h"

namespace eq {

namespace {
// Every .json under the roots (files or not) as a resource path without extension, sorted, the first root winning.
std::set<std::string> AllJsonAssets() {
    std::set<std::string> paths;
    for (const auto& root : Resources::Roots()) {
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(root, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            // Whatever is named .json counts, so a FIFO or a device among the assets is reported when read.
            if (it->path().extension() != ".json" || it->is_directory(error)) continue;
            std::filesystem::path relative = it->path().lexically_relative(root);
            relative.replace_extension();
            paths.insert(relative.generic_string());
        }
    }
    return paths;
}
}  // namespace

std::vector<AssetError> ValidateAllAssets() {
    std::vector<AssetError> errors;
    for (const std::string& path : AllJsonAssets()) {
        if (AssetKinds::Check check = AssetKinds::Find(path))
            check(path, errors);
        else
            errors.push_back({path + ".json", "", "no asset kind is registered for this path"});
    }
    return errors;
}

void ValidateTemplate(std::string_view path, std::vector<AssetError>& errors) {
    const std::optional<nlohmann::json> json = Resources::ReadJsonFile(path, errors);
    if (!json) return;
    // Built even when its structure has errors, so the fields of the parts that did parse are checked too.
    const std::string file = std::string(path) + ".json";
    Template source;
    JsonReader reader(file, errors);
    JsonCodec<Template>::Read(*json, source, reader);
    Scene scratch;
    Scene::BuildScope scope(scratch);
    Instantiate(source, scratch, nullptr, errors);
    // Destroyed before the scope closes, so no component of the check ever wakes.
    for (GameObject* root : scratch.RootObjects()) scratch.Destroy(root);
    scratch.EndOfFrame();
}

}  // namespace eq
