#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "engine/assets/Reflect.h"

// The small records of a cohort.

// Names of the catalogue designs the cohort uses, and its boss levels.
struct CoreDesign {
    std::string levelSettingsName;
    std::string artSettingsName;
    std::string cameraSettingsName;
    std::string vibrationSettingsName;
    std::string aiSettingsName;
    bool enableBossLevel = false;
    // Every bossLevelPace-th level is a boss level; 0 gives none.
    int bossLevelPace = 0;

    void ReplaceRemoteSettings(const CoreDesign& remoteConfig) {
        if (!remoteConfig.artSettingsName.empty()) artSettingsName = remoteConfig.artSettingsName;
    }

    template <class V>
    void Visit(V& v) {
        FIELD(levelSettingsName);
        FIELD(artSettingsName);
        FIELD(cameraSettingsName);
        FIELD(vibrationSettingsName);
        FIELD(aiSettingsName);
        FIELD(enableBossLevel);
        FIELD(bossLevelPace);
    }
};

// The world and the character's start.
struct Gameplay {
    // World gravity, m/s², applied at every cohort load.
    glm::vec3 gravity{0, 0, 0};
    // Where the character is created, metres; the origin of the travelled distance.
    glm::vec3 playerStartPosition{0, 0, 0};
    // Scale of the created character, a factor per axis.
    glm::vec3 playerStartScale{0, 0, 0};
    // Length of the downward ground ray, metres.
    float groundCheckerDistance = 2;
    // Which clip of each named sound plays.
    int soundIndex = 1;

    template <class V>
    void Visit(V& v) {
        FIELD(gravity);
        FIELD(playerStartPosition);
        FIELD(playerStartScale);
        FIELD(groundCheckerDistance);
        FIELD(soundIndex);
    }
};

struct PlayerEffects {
    // The character used while none is selected.
    std::string defaultCharacter;

    template <class V>
    void Visit(V& v) {
        FIELD(defaultCharacter);
    }
};

enum class FeverTriggerType { FeverTrigger0 = 0 };
EQ_ENUM_NAMES(FeverTriggerType, {FeverTriggerType::FeverTrigger0, "FeverTrigger0"})
enum class FeverType { Fever0 = 0 };
EQ_ENUM_NAMES(FeverType, {FeverType::Fever0, "Fever0"})

struct FeverSettings {
    FeverTriggerType feverTrigger = FeverTriggerType::FeverTrigger0;
    FeverType feverType = FeverType::Fever0;

    template <class V>
    void Visit(V& v) {
        FIELD(feverTrigger);
        FIELD(feverType);
    }
};

enum class FinishTypes { FinishType1 = 0 };
EQ_ENUM_NAMES(FinishTypes, {FinishTypes::FinishType1, "FinishType1"})

struct FinishSettings {
    FinishTypes finishType = FinishTypes::FinishType1;
    // Seconds from the death or the win to its page.
    float gameoverPageDelay = 0;
    float winPageDelay = 0;
    // Coin multiplier of the rewarded collect on the win page.
    int rvCollectMultiplier = 0;

    void ReplaceRemoteSettings(const FinishSettings& remoteConfig) {
        rvCollectMultiplier = remoteConfig.rvCollectMultiplier;
    }

    template <class V>
    void Visit(V& v) {
        FIELD(finishType);
        FIELD(gameoverPageDelay);
        FIELD(winPageDelay);
        FIELD(rvCollectMultiplier);
    }
};

struct ScoringSettings {
    bool enable3DScoreAnim = false;
    bool enable2DScoreAnim = false;
    int scoringMaxLevelMultiplier = 0;

    template <class V>
    void Visit(V& v) {
        FIELD(enable3DScoreAnim);
        FIELD(enable2DScoreAnim);
        FIELD(scoringMaxLevelMultiplier);
    }
};
