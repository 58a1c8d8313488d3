#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonWriter.h"
#include "engine/assets/ResourcePath.h"
#include "engine/assets/Resources.h"

namespace eq {

// Another design asset named by its resource path ("Materials/Lava"); in JSON, the path text or null.
// Reading checks that the asset loads, so a broken reference is reported where it is written.
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    bool empty() const { return path_.empty(); }
    // The asset, loaded through Resources; nullptr when empty or when it fails to load (logged).
    const T* Get() const {
        if (path_.empty()) return nullptr;
        if (!cached_ || generation_ != Resources::Generation()) {
            cached_ = Resources::Load<T>(path_);
            generation_ = Resources::Generation();
        }
        return cached_;
    }
    const T* operator->() const { return Get(); }

    bool operator==(const AssetRef& other) const { return path_ == other.path_; }

private:
    std::string path_;
    mutable const T* cached_ = nullptr;
    mutable std::uint64_t generation_ = 0;
};

template <class T>
struct JsonCodec<AssetRef<T>> {
    static void Read(const nlohmann::json& json, AssetRef<T>& value, JsonReader& reader) {
        if (json.is_null()) return void(value = AssetRef<T>());
        if (!json.is_string()) return reader.Expected("a resource path", json);
        const auto& path = json.get_ref<const std::string&>();
        if (path.empty()) return void(value = AssetRef<T>());
        if (auto refusal = CheckResourcePath(path))
            return reader.Error("refused resource path \"" + path + "\": it " + *refusal);
        value = AssetRef<T>(path);
        if (value.Get()) return;
        if (Resources::FindFile(path, {".json"}))
            reader.Error("the asset \"" + path + "\" does not load (its errors are logged)");
        else
            reader.Expected("an existing asset", json);
    }
    static nlohmann::json Write(const AssetRef<T>& value, JsonWriter&) {
        return value.empty() ? nlohmann::json(nullptr) : nlohmann::json(value.path());
    }
};

}  // namespace eq
