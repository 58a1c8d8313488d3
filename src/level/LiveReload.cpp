/*
 * Puts edited data files into the running game, one path at a time, once they pass their checks.
 * Reload checks a file on its own, then against the rules across files, swaps it in and, for
 * settings, sets up the loaded cohort again. Refusals are kept in one static list, which
 * LiveReloadPanel shows until a later reload of the same path succeeds or ResetForTests clears it.
 */
#include "level/LiveReload.h"

#include <algorithm>
#include <map>

#include "design/CohortSettings.h"
#include "design/DesignData.h"
#include "design/DesignReads.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/ui/DevGui.h"
#include "level/LevelDataValidation.h"

namespace {

constexpr std::string_view kSettings = "Settings/";
constexpr std::string_view kLayers = "Layers/";

bool HasPrefix(std::string_view _text, std::string_view _prefix) {
    // substr stops at the end of a shorter text, so a path shorter than the prefix simply does not
    // match.
    return _text.substr(0, _prefix.size()) == _prefix;
}

// The refused edits still standing, by resource path, in the order they came.
std::vector<std::pair<std::string, std::vector<eq::AssetError>>>& Refused() {
    static std::vector<std::pair<std::string, std::vector<eq::AssetError>>> refused;
    return refused;
}

void SetRefused(const std::string& _path, std::vector<eq::AssetError> _errors) {
    auto& refused = Refused();
    // Dropping the old entry first keeps one entry per path, and a path refused again moves to the
    // end.
    std::erase_if(refused, [&](const auto& entry) { return entry.first == _path; });
    if (!_errors.empty()) refused.emplace_back(_path, std::move(_errors));
}

// The errors that name this file.
std::vector<eq::AssetError> ErrorsOf(std::vector<eq::AssetError> _errors, const std::string& _file) {
    std::erase_if(_errors, [&](const eq::AssetError& error) { return error.file != _file; });
    return _errors;
}

// The cohort in use reads its own file again when that is what changed, else resolves its named
// designs again from the catalogues; either way it announces itself as loaded.
void SetUpCohortAgain(std::string_view _path) {
    CohortDesign* cohort = DesignData::LoadedCohort();
    if (!cohort) return;
    const std::string name = cohort->CohortName();
    if (_path == std::string(CohortSettings::kCohortsFolder) + "/" + name)
        DesignData::CohortSettings().LoadWithLiveCohorts(name);
    else
        cohort->SetupCohort();
}

}  // namespace

std::optional<LiveReload::Result> LiveReload::Reload(std::string_view _path) {
    const bool isLayer = HasPrefix(_path, kLayers);
    const eq::AssetKinds::Check check = eq::AssetKinds::Find(_path);
    // A layer path needs no registered check, but a settings path without one is not reloaded.
    // Other paths give no value, which ReloadAll passes over without a log line.
    if (!isLayer && !(HasPrefix(_path, kSettings) && check)) return std::nullopt;

    Result result{std::string(_path), false, {}};
    const std::string file = result.path + ".json";
    // Its own kind's check first; the rules across files only once it reads.
    if (isLayer)
        eq::ValidateTemplate(_path, result.errors);
    else
        check(_path, result.errors);
    // ValidateLevelData can report on many files; keeping just this file's errors means that a
    // mistake in another file does not block this edit.
    if (result.errors.empty()) result.errors = ErrorsOf(ValidateLevelData(), file);
    if (result.errors.empty()) {
        result.reloaded = isLayer ? eq::Resources::Reload<eq::Template>(_path, result.errors)
                                  : DesignData::ReloadAsset(_path, result.errors);
    }
    // Has to follow the swap, so that the cohort is set up from the new values; a layer template
    // calls for no such step.
    if (result.reloaded && !isLayer) SetUpCohortAgain(_path);
    // An empty list clears an earlier refusal of this path.
    SetRefused(result.path, result.reloaded ? std::vector<eq::AssetError>{} : result.errors);
    return result;
}

void LiveReload::ReloadAll(const std::vector<std::string>& _paths) {
    for (const std::string& path : _paths) {
        const std::optional<Result> result = Reload(path);
        if (!result) continue;
        if (result->reloaded) {
            eq::Log::Info("Live reload: " + path + ".json reloaded; the next level uses it");
            continue;
        }
        eq::Log::Error("Live reload: " + path + ".json refused; the values from before stay");
        for (const eq::AssetError& error : result->errors) eq::Log::Error(error.ToString());
    }
}

std::vector<eq::AssetError> LiveReload::Errors() {
    std::vector<eq::AssetError> errors;
    for (const auto& [path, fileErrors] : Refused())
        errors.insert(errors.end(), fileErrors.begin(), fileErrors.end());
    return errors;
}

void LiveReload::ResetForTests() {
    Refused().clear();
}

void LiveReloadPanel::OnDevGui() {
    const std::vector<eq::AssetError> errors = LiveReload::Errors();
    if (errors.empty()) return;
    if (eq::ui::dev::Begin("Live reload: refused edits")) {
        for (const eq::AssetError& error : errors) eq::ui::dev::Label(error.ToString());
    }
    // Runs whatever Begin returned, so that the two calls stay paired.
    eq::ui::dev::End();
}
