/*
 * Searches the store lists by name, in list order, so the first of two equal names wins. The pole
 * material getters share FindPole for an exact match and PoleOrFirst for the fallback, while
 * characters are searched across two lists. Returned references point into those lists or to one
 * shared empty string, so they hold only while the lists stay unchanged.
 */
#include "design/StoreSettings.h"

#include <string>

#include "engine/core/Log.h"

namespace {
// Lives as long as the program, so getters that return a reference can hand it out when a list is
// empty.
const std::string kNoPath;
}  // namespace

// Copies the matching entries, so changing the result leaves the catalogue as it was.
std::vector<StorePrimaryDesign> StoreSettings::CharactersOfType(CoinPrimaryType _type) const {
    std::vector<StorePrimaryDesign> characters;
    for (const StorePrimaryDesign& character : storePrimary)
        if (character.chType == _type) characters.push_back(character);
    return characters;
}

const SecondaryAchivementDesign* StoreSettings::FindPole(std::string_view _poleName) const {
    for (const SecondaryAchivementDesign& pole : itemStore)
        if (pole.poleName == _poleName) return &pole;
    return nullptr;
}

const SecondaryAchivementDesign* StoreSettings::PoleOrFirst(std::string_view _poleName) const {
    if (const SecondaryAchivementDesign* pole = FindPole(_poleName)) return pole;
    return itemStore.empty() ? nullptr : &itemStore.front();
}

// Starts with the exact search so that a miss can be logged before the first pole steps in. The
// other pole getters fall back without logging.
const std::string& StoreSettings::GetStorePoleMaterial(std::string_view _poleName) const {
    const SecondaryAchivementDesign* pole = FindPole(_poleName);
    if (!pole) {
        eq::Log::Error("Pole: " + std::string(_poleName) + " not found!");
        pole = PoleOrFirst(_poleName);
    }
    return pole ? pole->poleMaterial : kNoPath;
}

const std::string& StoreSettings::GetPoleCollectFlashMaterial(std::string_view _poleName) const {
    const SecondaryAchivementDesign* pole = PoleOrFirst(_poleName);
    return pole ? pole->poleCollectFlashMaterial : kNoPath;
}

const std::string& StoreSettings::GetEatPoleFlashMaterial(std::string_view _poleName) const {
    const SecondaryAchivementDesign* pole = PoleOrFirst(_poleName);
    return pole ? pole->eatPoleFlashMaterial : kNoPath;
}

const std::string& StoreSettings::GetEatPoleParticlesMaterial(std::string_view _poleName) const {
    const SecondaryAchivementDesign* pole = PoleOrFirst(_poleName);
    return pole ? pole->eatPoleParticlesMaterial : kNoPath;
}

// An unknown name gets 1 by 1 here, not the tiling of the first pole.
glm::vec2 StoreSettings::GetPoleMaterialTiling(std::string_view _poleName) const {
    const SecondaryAchivementDesign* pole = FindPole(_poleName);
    return pole ? pole->poleMaterialTiling : glm::vec2(1, 1);
}

// Coin characters and achievement characters go into one list, in that order, and a name present
// in both appears twice.
UnlockCatalogue StoreSettings::UnlockableNames() const {
    UnlockCatalogue names;
    for (const StorePrimaryDesign& character : storePrimary) names.characters.push_back(character.characterName);
    for (const PrimaryAchivementDesign& achievement : achPrimary)
        names.characters.push_back(achievement.characterInfo.characterName);
    for (const SecondaryAchivementDesign& pole : itemStore) names.poles.push_back(pole.poleName);
    return names;
}

// The fallback comes from the coin characters only: when that list is empty, an unknown name gives
// the empty path even if achievement characters exist.
const std::string& StoreSettings::GetStoreCharacterPrefab(std::string_view _characterName) const {
    for (const StorePrimaryDesign& character : storePrimary)
        if (character.characterName == _characterName) return character.characterPrefab;
    for (const PrimaryAchivementDesign& achievement : achPrimary)
        if (achievement.characterInfo.characterName == _characterName)
            return achievement.characterInfo.characterPrefab;
    eq::Log::Error("Cahracter: " + std::string(_characterName) + " not found!");
    return storePrimary.empty() ? kNoPath : storePrimary.front().characterPrefab;
}
