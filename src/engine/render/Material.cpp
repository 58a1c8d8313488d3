#include "engine/render/Material.h"

#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonWriter.h"
#include "engine/assets/ResourcePath.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace eq {

namespace {
// "Materials/Lava.json" -> "Lava"
std::string FileStem(std::string_view file) {
    // The folders go first, so a dot in a folder name is not taken for the extension.
    if (const auto slash = file.rfind('/'); slash != std::string_view::npos) file.remove_prefix(slash + 1);
    if (const auto dot = file.rfind('.'); dot != std::string_view::npos) file = file.substr(0, dot);
    return std::string(file);
}
}  // namespace

Material Material::Load(std::string_view name) {
    const std::string path = "Materials/" + std::string(name);
    if (const Material* asset = Resources::Load<Material>(path)) return *asset;
    Log::Error("Material " + path + " does not load; using plain white");
    Material fallback;
    fallback.name = std::string(name);
    return fallback;
}

std::string_view Material::BaseName(std::string_view name) {
    // Without a '(' the whole name is kept, less trailing blanks.
    name = name.substr(0, name.find('('));
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
    return name;
}

const Material& DefaultMaterial() {
    static const Material material = [] {
        Material m;
        m.name = "Default-Material";
        return m;
    }();
    return material;
}

void JsonCodec<Material>::Read(const nlohmann::json& json, Material& value, JsonReader& reader) {
    if (json.is_string()) {
        const auto& path = json.get_ref<const std::string&>();
        // Checked before loading, so a refused path never reaches Resources.
        if (auto refusal = CheckResourcePath(path))
            return reader.Error("refused resource path \"" + path + "\": it " + *refusal);
        if (const Material* asset = Resources::Load<Material>(path)) return void(value = *asset);
        return reader.Expected("a material that loads", json);
    }
    ReadFields(json, value, reader);
    // A material file is named after the file unless it says otherwise.
    if (value.name.empty() && reader.pointer().empty()) value.name = FileStem(reader.file());
}

nlohmann::json JsonCodec<Material>::Write(const Material& value, JsonWriter& writer) {
    return WriteFields(value, writer);
}

}  // namespace eq
