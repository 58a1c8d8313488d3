#pragma once
#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonWriter.h"
#include "engine/assets/ObjectReferences.h"
#include "engine/core/Ref.h"

namespace eq {

// Ref fields hold an object of the same template by its path from the template root; they are
// resolved after the whole tree is built. Design records have no tree, so they cannot hold one.
template <class T>
struct JsonCodec<Ref<T>> {
    static void Read(const nlohmann::json& json, Ref<T>& value, JsonReader& reader) {
        value.reset();
        if (json.is_null()) return;
        if (!reader.objects)
            return reader.Error("object references are allowed only in templates and scenes");
        reader.objects->Read(json, value, reader);
    }
    static nlohmann::json Write(const Ref<T>& value, JsonWriter& writer) {
        if (!value || !writer.objects) return nullptr;
        return writer.objects->Write(*value.get());
    }
};

}  // namespace eq
