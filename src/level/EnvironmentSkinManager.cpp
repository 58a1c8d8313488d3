/*
 * Picks the skin for a level and writes its fog and sky into the active render settings. LoadSkin
 * takes the cohort's boss or ordinary list, then either looks up the saved position again or draws
 * a new one, depending on whether the saved level is the one being loaded. Position and level are
 * each held in a field and in PlayerPrefs; the setters write both, and the constructor reads them
 * back.
 */
#include "level/EnvironmentSkinManager.h"

#include "design/DesignData.h"
#include "design/DesignReads.h"
#include "design/CohortDesign.h"
#include "design/EnvironmentSettings.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSettings.h"
#include "level/LevelLoadedInfo.h"

// The default level of -1 matches no level index from 0 up, so the first such load draws a new
// skin. With the default position of 0, cycling starts at position 1.
EnvironmentSkinManager::EnvironmentSkinManager()
    : skinIndex(eq::PlayerPrefs::HasKey(SAVED_SKIN_INDEX) ? eq::PlayerPrefs::GetInt(SAVED_SKIN_INDEX) : 0),
      skinLevelIndex(eq::PlayerPrefs::HasKey(SAVED_SKIN_LEVEL) ? eq::PlayerPrefs::GetInt(SAVED_SKIN_LEVEL)
                                                               : -1) {}

void EnvironmentSkinManager::SetSkinIndex(int _value) {
    skinIndex = _value;
    eq::PlayerPrefs::SetInt(SAVED_SKIN_INDEX, _value);
}

void EnvironmentSkinManager::SetSkinLevelIndex(int _value) {
    skinLevelIndex = _value;
    eq::PlayerPrefs::SetInt(SAVED_SKIN_LEVEL, _value);
}

void EnvironmentSkinManager::LoadSkin(const LevelLoadedInfo& _loadedLevelInfo, bool _useDebug) {
    // A new skin is chosen when none is in force, or when neither the argument nor the current
    // skin asks for it to be kept. Otherwise only fog and sky are applied again.
    if (!environmentSkin || (!_useDebug && !environmentSkin->isDebugSkin)) {
        const CohortDesign* cohort = DesignData::LoadedCohort();
        if (cohort && cohort->artDesign) {
            // Has to be filled before the lookups below, which read the list and its cycle switch
            // from this member.
            levelSkins = _loadedLevelInfo.isBossLevel ? cohort->artDesign->bossLevelSkin
                                                      : cohort->artDesign->levelSkins;
            EnvironmentDesign* chosen =
                SkinLevelIndex() == _loadedLevelInfo.levelIndex ? GetSavedEnvironment() : GetEnvironment();
            // An empty skin list yields nothing; the skin in force (if any) stays rather than none.
            if (chosen) environmentSkin = chosen;
            // Written after the choice, because the comparison above needs the level of the
            // previous load.
            SetSkinLevelIndex(_loadedLevelInfo.levelIndex);
        } else {
            eq::Log::Error("EnvironmentSkinManager: the loaded cohort has no art design; the skin stays");
        }
    }
    SetEnvironmentSettings();
}

EnvironmentDesign* EnvironmentSkinManager::SkinAt(int _position) const {
    const int count = static_cast<int>(levelSkins.levelSkins.size());
    if (count == 0) {
        eq::Log::Error("EnvironmentSkinManager: the skin list is empty");
        return nullptr;
    }
    // The position can lie outside the list, since cycling only counts up and the lists can differ
    // in length. The second remainder brings negatives into range: with 4 skins, 9 becomes 1 and
    // -1 becomes 3.
    const auto wrapped = static_cast<std::size_t>((_position % count + count) % count);
    return &DesignData::EnvironmentSettings().GetEnvironmentSkin(levelSkins.levelSkins[wrapped]);
}

EnvironmentDesign* EnvironmentSkinManager::GetSavedEnvironment() const {
    return SkinAt(skinIndex);
}

EnvironmentDesign* EnvironmentSkinManager::GetEnvironment() {
    return levelSkins.enableCycleSkins ? GetCycleEnvironment() : GetRandomEnvironment();
}

EnvironmentDesign* EnvironmentSkinManager::GetCycleEnvironment() {
    // The stored position grows without wrapping; SkinAt folds it into the list on each lookup.
    SetSkinIndex(skinIndex + 1);
    return SkinAt(skinIndex);
}

EnvironmentDesign* EnvironmentSkinManager::GetRandomEnvironment() {
    if (levelSkins.levelSkins.empty()) return SkinAt(0);  // logs; the index stays
    SetSkinIndex(eq::Random::Range(0, static_cast<int>(levelSkins.levelSkins.size())));
    return SkinAt(skinIndex);
}

void EnvironmentSkinManager::SetEnvironmentSettings() const {
    if (!environmentSkin) return;
    eq::RenderSettings& render = eq::RenderSettings::Active();
    render.fog = environmentSkin->enableFog;
    render.fogMode = environmentSkin->fogMode;
    render.fogColor = environmentSkin->fogColor;
    render.fogDensity = environmentSkin->fogDensity;
    render.fogStartDistance = environmentSkin->linearFogStart;
    render.fogEndDistance = environmentSkin->linearFogEnd;
    if (environmentSkin->skyboxMaterial.empty()) return;  // the sky in use stays
    if (const eq::Material* sky = eq::Resources::Load<eq::Material>(environmentSkin->skyboxMaterial))
        render.skybox = *sky;
    else
        eq::Log::Error("Skin " + environmentSkin->environtmentName + ": sky " +
                       environmentSkin->skyboxMaterial + " does not load; the sky in use stays");
}
