#pragma once
#include <nlohmann/json.hpp>

#include "engine/assets/AssetWarnings.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonWriter.h"
#include "engine/assets/ResourcePath.h"
#include "engine/audio/AudioClip.h"

namespace eq {

// A clip field is written as the clip's resource path ("Sounds/Coin"), or null for none. A refused
// path is a design error; a missing or unreadable file is a warning and leaves the field empty, so the
// game runs on without that sound.
template <>
struct JsonCodec<AudioClipPtr> {
    static void Read(const nlohmann::json& json, AudioClipPtr& value, JsonReader& reader) {
        if (json.is_null()) return value.reset();
        if (!json.is_string()) return reader.Expected("a sound's resource path or null", json);
        const auto& path = json.get_ref<const std::string&>();
        if (std::optional<std::string> refused = CheckResourcePath(path))
            return reader.Error("refused sound path \"" + path + "\": it " + *refused);
        value = AudioClip::Load(path);
        if (!value)
            AssetWarnings::Add(
                {std::string(reader.file()), reader.pointer(),
                 "the sound \"" + path + "\" does not load (see the log), so it plays as silence"});
    }
    static nlohmann::json Write(const AudioClipPtr& value, JsonWriter& /*writer*/) {
        return value ? nlohmann::json(value->path()) : nlohmann::json(nullptr);
    }
};

}  // namespace eq
