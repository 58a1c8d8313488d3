#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "core/SavedData.h"
#include "engine/assets/Reflect.h"

enum class CoinPrimaryType { Common = 0, Rare = 1, Legendary = 2 };
EQ_ENUM_NAMES(CoinPrimaryType, {CoinPrimaryType::Common, "Common"}, {CoinPrimaryType::Rare, "Rare"},
              {CoinPrimaryType::Legendary, "Legendary"})

enum class AchievementType {
    CompleteLevel = 0,
    DieTimes = 1,
    UnlockAllCoinSkins = 2,
    FinishLevelOverCoin = 3,
    SkipLevel = 4,
};
EQ_ENUM_NAMES(AchievementType, {AchievementType::CompleteLevel, "CompleteLevel"},
              {AchievementType::DieTimes, "DieTimes"},
              {AchievementType::UnlockAllCoinSkins, "UnlockAllCoinSkins"},
              {AchievementType::FinishLevelOverCoin, "FinishLevelOverCoin"},
              {AchievementType::SkipLevel, "SkipLevel"})

// Templates, materials and sprites are held as resource paths ("Characters/Bob", "Materials/PoleWood").

// A character of the store. Its name is also its unlock key in the saved progress.
struct StorePrimaryDesign {
    std::string characterName;
    CoinPrimaryType chType = CoinPrimaryType::Common;
    std::string characterPrefab;
    std::string uiCharacterImage;

    template <class V>
    void Visit(V& v) {
        FIELD(characterName);
        FIELD(chType);
        FIELD(characterPrefab);
        FIELD(uiCharacterImage);
    }
};

// A character won by an achievement.
struct PrimaryAchivementDesign {
    float targetToReach = 0;
    int overCoins = 0;
    AchievementType achType = AchievementType::CompleteLevel;
    std::string achievementDescription;
    StorePrimaryDesign characterInfo;

    template <class V>
    void Visit(V& v) {
        FIELD(targetToReach);
        FIELD(overCoins);
        FIELD(achType);
        FIELD(achievementDescription);
        FIELD(characterInfo);
    }
};

// A pole won by reaching a level. Its name is also its unlock key in the saved progress.
struct SecondaryAchivementDesign {
    std::string poleName;
    int levelToComplete = 0;
    std::string uiPoleImage;
    std::string poleMaterial;
    // Untiled unless the design says otherwise.
    glm::vec2 poleMaterialTiling{1, 1};
    std::string poleCollectFlashMaterial;
    std::string eatPoleFlashMaterial;
    std::string eatPoleParticlesMaterial;

    template <class V>
    void Visit(V& v) {
        FIELD(poleName);
        FIELD(levelToComplete);
        FIELD(uiPoleImage);
        FIELD(poleMaterial);
        FIELD(poleMaterialTiling);
        FIELD(poleCollectFlashMaterial);
        FIELD(eatPoleFlashMaterial);
        FIELD(eatPoleParticlesMaterial);
    }
};

// The store catalogue ("Settings/StoreSettings"): characters for coins, characters and poles won by
// achievements. Lookups of a name it does not hold answer with the first entry (an empty list answers
// with an empty path).
struct StoreSettings {
    int unlockCharacterCoins = 0;
    int rvCoinsToGive = 0;
    std::vector<StorePrimaryDesign> storePrimary;
    std::vector<PrimaryAchivementDesign> achPrimary;
    std::vector<SecondaryAchivementDesign> itemStore;

    // Fresh lists on every call, in catalogue order.
    std::vector<StorePrimaryDesign> commonCharacters() const {
        return CharactersOfType(CoinPrimaryType::Common);
    }
    std::vector<StorePrimaryDesign> rareCharacters() const { return CharactersOfType(CoinPrimaryType::Rare); }
    std::vector<StorePrimaryDesign> legendaryCharacters() const {
        return CharactersOfType(CoinPrimaryType::Legendary);
    }

    const std::string& GetStorePoleMaterial(std::string_view _poleName) const;
    const std::string& GetPoleCollectFlashMaterial(std::string_view _poleName) const;
    const std::string& GetEatPoleFlashMaterial(std::string_view _poleName) const;
    const std::string& GetEatPoleParticlesMaterial(std::string_view _poleName) const;
    glm::vec2 GetPoleMaterialTiling(std::string_view _poleName) const;
    // Every name the store unlocks, in catalogue order, for the saved progress's unlock lists.
    UnlockCatalogue UnlockableNames() const;
    // Coin characters first, then achievement characters.
    const std::string& GetStoreCharacterPrefab(std::string_view _characterName) const;

    template <class V>
    void Visit(V& v) {
        FIELD(unlockCharacterCoins);
        FIELD(rvCoinsToGive);
        FIELD(storePrimary);
        FIELD(achPrimary);
        FIELD(itemStore);
    }

private:
    std::vector<StorePrimaryDesign> CharactersOfType(CoinPrimaryType _type) const;
    const SecondaryAchivementDesign* FindPole(std::string_view _poleName) const;
    // The named pole, else the first one; nullptr only for an empty list.
    const SecondaryAchivementDesign* PoleOrFirst(std::string_view _poleName) const;
};
