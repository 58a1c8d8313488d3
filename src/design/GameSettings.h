/*
 * Keeps the game-wide settings as one plain record, which Visit passes to a visitor field by
 * field. DesignData::Settings() serves its working copy, and CohortSettings takes the fallback
 * cohort's name from there. When the asset does not load, the defaults written here are what
 * callers get.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/assets/Reflect.h"

// Engine-wide switches of the game ("Settings/GameSettings").
struct GameSettings {
    std::string gameName;
    // The cohort loaded when no other can be chosen.
    std::string mainCohort;
    bool showDebug = true;
    bool showFPS = false;
    bool useDebugNotch = false;
    float notchOffset = 0;
    float gameSpeed = 0;
    // clippingPlane() gives this value to HIGH_END devices and clippingPlaneAndroidLow to every
    // other rank.
    float clippingPlaneAndroid = 0;
    float clippingPlaneAndroidLow = 0;
    int stopSmartLookTrackAfterLevel = 0;
    std::vector<std::string> perfectText;
    int iosLoadingScreenWaitTimeBelow7 = 1;
    int iosLoadingScreenWaitTime7AndAbove = 1;
    int androidLoadingScreenWaitTimeBelow6 = 1;
    int androidLoadingScreenWaitTimeBelow6_7 = 1;
    int androidLoadingScreenWaitTimeAbove7 = 1;
    std::vector<std::string> testBuildRules;
    std::vector<std::string> submitBuildRules;

    // The far clipping plane for this device: only high-end devices see as far as clippingPlaneAndroid.
    float clippingPlane() const;
    // Answers from the debug switch alone; the device is not asked.
    bool HasNotch() const { return useDebugNotch; }

    // A member missing from this list is not seen by visitors, so a new setting needs a line here
    // too.
    template <class V>
    void Visit(V& v) {
        FIELD(gameName);
        FIELD(mainCohort);
        FIELD(showDebug);
        FIELD(showFPS);
        FIELD(useDebugNotch);
        FIELD(notchOffset);
        FIELD(gameSpeed);
        FIELD(clippingPlaneAndroid);
        FIELD(clippingPlaneAndroidLow);
        FIELD(stopSmartLookTrackAfterLevel);
        FIELD(perfectText);
        FIELD(iosLoadingScreenWaitTimeBelow7);
        FIELD(iosLoadingScreenWaitTime7AndAbove);
        FIELD(androidLoadingScreenWaitTimeBelow6);
        FIELD(androidLoadingScreenWaitTimeBelow6_7);
        FIELD(androidLoadingScreenWaitTimeAbove7);
        FIELD(testBuildRules);
        FIELD(submitBuildRules);
    }
};
