#pragma once
#include <string_view>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/Resources.h"

namespace eq {

// Which record type lives where, so every design file can be checked without loading the game.
// A prefix ending in "/" covers the files inside that folder ("Settings/Cohorts/"); one without covers
// that very file and the folder of the same name ("Settings/GameSettings"). The longest match wins.
class AssetKinds {
public:
    using Check = void (*)(std::string_view path, std::vector<AssetError>& errors);

    template <class T>
    static void Register(std::string_view pathPrefix) {
        Add(pathPrefix,
            [](std::string_view path, std::vector<AssetError>& errors) { Resources::Read<T>(path, errors); });
    }
    // Files under the prefix are templates; they are checked by building them. "Scenes" always is.
    static void RegisterTemplates(std::string_view pathPrefix);

    // The check for a resource path (without extension), or nullptr when no kind covers it.
    static Check Find(std::string_view path);

private:
    static void Add(std::string_view pathPrefix, Check check);
};

// Reads every .json under the resource roots with its registered kind and returns every error; a file
// that no kind covers is an error too. Where two roots hold the same path, the first one's file counts.
std::vector<AssetError> ValidateAllAssets();

// Reads a template afresh and builds it in a scratch scene, where nothing wakes, to find every error.
void ValidateTemplate(std::string_view path, std::vector<AssetError>& errors);

}  // namespace eq
