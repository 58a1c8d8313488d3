/*
 * Runs one input through the JSON parser and, if it parses, through four design record readers and
 * the template builder in turn. They share the one parsed document and one error list, which is
 * dropped on return, so refused input ends the same way as accepted input.
 */
#include <string_view>
#include <vector>

#include "FuzzTargets.h"
#include "design/ArtSettings.h"
#include "design/CohortDesign.h"
#include "design/GameSettings.h"
#include "design/LevelDesign.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Json.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/EngineComponents.h"
#include "flow/GameContent.h"
#include "level/LevelDesignCheck.h"

namespace eq::fuzz {
namespace {

constexpr std::string_view kFile = "Fuzz.json";

template <class Record>
void ReadAs(const nlohmann::json& json, std::vector<AssetError>& errors) {
    Record record;
    JsonReader reader(kFile, errors);
    ReadValue(json, record, reader);
    // Only LevelDesignSo has the levelDesign member used here, so the test must be made at compile
    // time for the other records to build.
    if constexpr (std::is_same_v<Record, LevelDesignSo>)
        CheckLevelDesign(record.levelDesign, {true, true}, "Fuzz", errors);
}

void BuildAsTemplate(const nlohmann::json& json, std::vector<AssetError>& errors) {
    Template source;
    JsonReader reader(kFile, errors);
    JsonCodec<Template>::Read(json, source, reader);
    Scene scratch;
    Scene::BuildScope scope(scratch);
    Instantiate(source, scratch, nullptr, errors);
    for (GameObject* root : scratch.RootObjects()) scratch.Destroy(root);
    scratch.EndOfFrame();
}

}  // namespace

int DesignJson(const std::uint8_t* data, std::size_t size) {
    // A static initialiser runs once per process, so logging is turned off and the components are
    // registered on the first input only.
    static const bool registered = [] {
        Log::SetEnabled(false);
        RegisterEngineComponents();
        RegisterGameContent();
        return true;
    }();
    (void)registered;
    std::vector<AssetError> errors;
    const std::optional<nlohmann::json> json =
        ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), kFile, errors);
    // Text that does not parse leaves nothing to read.
    if (!json) return 0;
    ReadAs<CohortDesign>(*json, errors);
    ReadAs<LevelDesignSo>(*json, errors);
    ReadAs<GameSettings>(*json, errors);
    ReadAs<ArtSettings>(*json, errors);
    BuildAsTemplate(*json, errors);
    return 0;
}

}  // namespace eq::fuzz
