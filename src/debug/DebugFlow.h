#pragma once
#include <functional>
#include <string>

// What the developer panels ask of the game manager, which sits above them: bound at start-up by
// the game's registration (flow/GameContent.cpp). An entry left empty does nothing.
struct DebugFlow {
    // Erases every saved value, reloads the level and opens the main page.
    std::function<void()> resetProgression;
    // Saves the 0-based level index, reloads the level and opens the main page.
    std::function<void(int)> setLevelProgression;
    // Loads the named cohort, reloads the level and opens the main page.
    std::function<void(const std::string&)> setCohortId;
    // Reloads the level in the named environment skin.
    std::function<void(const std::string&)> changeEnvironmentSkin;
    std::function<void(int)> setSoundIndex;
    // Gives the physics world the loaded cohort's gravity.
    std::function<void()> updateGravity;

    static DebugFlow& Current();
};
