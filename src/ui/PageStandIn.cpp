#include "ui/PageStandIn.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/ResourcePath.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

eq::GameObject* PageStandIn::Build() {
    const eq::Template* source = eq::Resources::Load<eq::Template>(page.path);
    if (!source) {
        eq::Log::Error("PageStandIn: no page template at \"" + page.path + "\" for " + gameObject()->name());
        return nullptr;
    }
    return eq::InstantiateInPlaceOf(*source, *this);
}

void eq::JsonCodec<PageStandIn::TemplatePath>::Read(const nlohmann::json& json, PageStandIn::TemplatePath& value,
                                                    JsonReader& reader) {
    if (!json.is_string()) return reader.Expected("a resource path", json);
    const auto& path = json.get_ref<const std::string&>();
    // Checked before the file lookup, so a refused path is never searched for. The value is
    // assigned only after all checks pass.
    if (auto refusal = CheckResourcePath(path))
        return reader.Error("refused resource path \"" + path + "\": it " + *refusal);
    if (!Resources::FindFile(path, {".json"})) return reader.Expected("an existing template", json);
    value.path = path;
}
