#pragma once
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/JsonReader.h"

namespace eq {

namespace detail {
struct CachedAsset {
    virtual ~CachedAsset() = default;
    virtual bool Loaded() const = 0;
};
}  // namespace detail

// Design assets by resource path: "Settings/GameSettings" is <root>/Settings/GameSettings.json. Roots
// are searched in order (the source assets, then files the build generates). Paths that are absolute,
// contain "..", a backslash or NUL, or resolve outside their root are refused and never opened; so are
// files that are not regular files or are larger than kMaxAssetFileBytes (AssetFile.h).
class Resources {
public:
    // How many assets may be loading inside one another (a template naming a template naming ...).
    static constexpr std::size_t kMaxNestedLoads = 32;

    // Replaces every root by this one. Drops the cache: pointers handed out before are invalid.
    static void SetRoot(std::filesystem::path root);
    // Searched after the roots added before it. Assets that failed to load are looked for again.
    static void AddRoot(std::filesystem::path root);
    static const std::vector<std::filesystem::path>& Roots();

    // Reads the asset once and keeps it for the rest of the run; nullptr (with the errors logged) when
    // it is refused, missing or broken.
    template <class T>
    static const T* Load(std::string_view path);
    // Every asset of a folder (not its subfolders), by file name without extension, sorted by name.
    // Assets that fail to load are logged and left out.
    template <class T>
    static std::vector<std::pair<std::string, const T*>> LoadAll(std::string_view folder);
    // Assets are plain values: a working copy is a copy.
    template <class T>
    static T Clone(const T& asset) {
        return asset;
    }
    // Reads the asset afresh, bypassing the cache, and appends every error to `errors`.
    template <class T>
    static std::optional<T> Read(std::string_view path, std::vector<AssetError>& errors);
    // Reads the asset afresh and, when it reads without an error, caches it in place of the one read
    // before and bumps Generation(). The one before stays alive, so pointers handed out stay valid (and
    // old). False, with the cache as it was, when it does not read; the errors are appended.
    template <class T>
    static bool Reload(std::string_view path, std::vector<AssetError>& errors);
    // The parsed JSON of <path>.json, with the same path rules; nothing (and the errors) when refused,
    // missing or malformed.
    static std::optional<nlohmann::json> ReadJsonFile(std::string_view path, std::vector<AssetError>& errors);

    // The filesystem path of a non-JSON resource ("Sounds/Coin" with {".wav", ".ogg"}), trying each
    // extension in each root in order; nothing when it is missing (refusals are logged).
    static std::optional<std::filesystem::path> FindFile(
        std::string_view path, std::initializer_list<std::string_view> extensions = {""});
    // The names (without extension) of a folder's files that end in `extension`, across every root,
    // sorted; the first root wins when two hold the same name.
    static std::vector<std::string> List(std::string_view folder, std::string_view extension);

    // Drops every cached asset; pointers handed out before are invalid. Bumps Generation().
    static void ClearCache();
    // Changes whenever the cache is dropped, so holders of cached pointers know to look again.
    static std::uint64_t Generation();

private:
    using Entry = detail::CachedAsset;
    template <class T>
    struct TypedEntry : Entry {
        std::optional<T> value;
        bool Loaded() const override { return value.has_value(); }
    };

    static Entry* Cached(std::type_index type, std::string_view path);
    static Entry* Store(std::type_index type, std::string_view path, std::unique_ptr<Entry> entry);
    // Store, keeping the entry it replaces alive for the rest of the run, and a new generation.
    static void Replace(std::type_index type, std::string_view path, std::unique_ptr<Entry> entry);
    // False (with an error) when the asset is already being loaded further up: it refers to itself.
    static bool BeginLoading(std::type_index type, std::string_view path, std::vector<AssetError>& errors);
    static void EndLoading(std::type_index type, std::string_view path);
    static void LogErrors(const std::vector<AssetError>& errors);
};

template <class T>
std::optional<T> Resources::Read(std::string_view path, std::vector<AssetError>& errors) {
    const std::size_t before = errors.size();
    std::optional<nlohmann::json> json = ReadJsonFile(path, errors);
    if (!json) return std::nullopt;
    T value{};
    const std::string file = std::string(path) + ".json";
    JsonReader reader(file, errors);
    // An asset that keeps its document takes the one just parsed instead of copying it.
    if constexpr (requires { static_cast<void (*)(nlohmann::json&&, T&, JsonReader&)>(&JsonCodec<T>::Read); })
        JsonCodec<T>::Read(std::move(*json), value, reader);
    else
        ReadValue(*json, value, reader);
    if (errors.size() != before) return std::nullopt;
    return value;
}

template <class T>
const T* Resources::Load(std::string_view path) {
    const std::type_index type = typeid(T);
    Entry* entry = Cached(type, path);
    if (!entry) {
        std::vector<AssetError> errors;
        if (!BeginLoading(type, path, errors)) {
            LogErrors(errors);
            return nullptr;
        }
        auto loaded = std::make_unique<TypedEntry<T>>();
        loaded->value = Read<T>(path, errors);
        EndLoading(type, path);
        LogErrors(errors);
        entry = Store(type, path, std::move(loaded));
    }
    auto& value = static_cast<TypedEntry<T>*>(entry)->value;
    return value ? &*value : nullptr;
}

template <class T>
bool Resources::Reload(std::string_view path, std::vector<AssetError>& errors) {
    auto loaded = std::make_unique<TypedEntry<T>>();
    loaded->value = Read<T>(path, errors);
    if (!loaded->value) return false;
    Replace(typeid(T), path, std::move(loaded));
    return true;
}

template <class T>
std::vector<std::pair<std::string, const T*>> Resources::LoadAll(std::string_view folder) {
    std::vector<std::pair<std::string, const T*>> assets;
    for (std::string& name : List(folder, ".json")) {
        const std::string path = folder.empty() ? name : std::string(folder) + "/" + name;
        if (const T* asset = Load<T>(path)) assets.emplace_back(std::move(name), asset);
    }
    return assets;
}

}  // namespace eq
