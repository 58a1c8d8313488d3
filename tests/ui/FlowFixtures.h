#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ActionsController.h"
#include "design/DesignData.h"
#include "flow/GameContent.h"
#include "core/SavedData.h"
#include "design/CohortDesign.h"
#include "design/CohortSettings.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Json.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/EngineComponents.h"
#include "engine/platform/Haptics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/UiComponents.h"

// Fresh saved progress in the in-memory store and a clean design registry for every test.
class FreshSaves : public testing::Test {
protected:
    FreshSaves() { Reset(); }
    ~FreshSaves() override { Reset(); }

    static SavedData& Saved() { return *SavedData::Instance(); }
    static GameStateEvents& State() { return ActionsController::Instance()->gameStateEvents(); }
    static GamePlayEvents& Play() { return ActionsController::Instance()->gameplayEvents(); }

    // Makes `cohort` the loaded one without the catalogue lookups of a real load.
    static CohortDesign& LoadCohort(CohortDesign cohort = {}) {
        return DesignData::CohortSettings().loadedCohort.emplace(std::move(cohort));
    }

    // The cohort's UI choices as the design file writes them (tab indexes are stored from 1).
    static void SetUISettings(CohortDesign& cohort, const nlohmann::json& settings) {
        for (const eq::AssetError& error : eq::ReadJson(settings, cohort.uiSettings, "uiSettings"))
            ADD_FAILURE() << error.ToString();
    }

private:
    static void Reset() {
        eq::PlayerPrefs::DeleteAll();
        SavedData::ResetForTests();
        DesignData::ResetForTests();
        eq::Haptics::ClearHistory();
        eq::Time::Reset();
    }
};

// Records when tabs (and anything else it sits on) are shown and hidden: "<object> on" / "off".
class ShowProbe : public eq::Component {
public:
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
    void OnEnable() override { Calls().push_back(gameObject()->name() + " on"); }
    void OnDisable() override { Calls().push_back(gameObject()->name() + " off"); }
};

// Builds scene trees from JSON written in the test, the way the scene file describes them.
namespace flow {

inline void RegisterEverything() {
    eq::RegisterEngineComponents();
    eq::ui::RegisterUiComponents();
    RegisterGameContent();
    eq::ComponentRegistry::Register<ShowProbe>("ShowProbe");
}

inline nlohmann::json Node(std::string name, nlohmann::json components = nlohmann::json::array(),
                           nlohmann::json children = nlohmann::json::array(), bool active = true) {
    // Braces in the callers read as null; both lists are lists either way.
    if (components.is_null()) components = nlohmann::json::array();
    if (children.is_null()) children = nlohmann::json::array();
    return {{"name", std::move(name)},
            {"active", active},
            {"components", std::move(components)},
            {"children", std::move(children)}};
}

// A container of hidden children "<prefix>1" .. "<prefix>n", each with a probe.
inline nlohmann::json Container(const std::string& name, const std::string& prefix, int count) {
    nlohmann::json children = nlohmann::json::array();
    for (int i = 1; i <= count; ++i)
        children.push_back(Node(prefix + std::to_string(i), {{{"type", "ShowProbe"}}}, {}, false));
    return Node(name, {}, children);
}

// A hidden page of that class with a tab container (and tutorials when asked), plus more children
// and fields.
inline nlohmann::json Page(const std::string& name, const std::string& type, int tabs, int tutorials = 0,
                           nlohmann::json fields = nlohmann::json::object(),
                           nlohmann::json more = nlohmann::json::array()) {
    fields["type"] = type;
    fields["pageTabsContainer"] = name + "/Tabs";
    nlohmann::json children = {Container("Tabs", name + "Tab", tabs)};
    if (tutorials > 0) {
        fields["pageTutorialContainers"] = name + "/Tutorials";
        children.push_back(Container("Tutorials", name + "Tutorial", tutorials));
    }
    for (auto& child : more) children.push_back(child);
    return Node(name, {fields}, children, false);
}

// The UI root with its manager, camera, every page, the advert panels, the flash and the finger marker.
inline nlohmann::json UiRoot() {
    nlohmann::json manager = {{"type", "UIManager"},          {"mainPage", "Main"},
                              {"ingamePage", "InGame"},       {"gameoverPage", "GameOver"},
                              {"levelwinPage", "Win"},        {"collectBalloonsPage", "Balloons"},
                              {"storePage", "Store"},         {"poleStorePage", "PoleStore"},
                              {"unlockAchPopup", "AchPopup"}, {"unlockPoleAchPopup", "PolePopup"},
                              {"debugFakeAds", "Ads"},        {"uiCamera", "Camera"},
                              {"cameraFlash", "Flash"},       {"thumbTracking", "Thumb"}};
    nlohmann::json children = {
        Node("Camera", {{{"type", "UICamera"}}}),
        Page("Main", "MainPage", 2, 2,
             {{"debugButton", "Main/DebugButton"}, {"debugPanel", "Main/DebugPanel"}},
             {Node("DebugButton"), Node("DebugPanel", {}, {}, false)}),
        Page("InGame", "InGamePage", 1, 0,
             {{"pauseContainer", "InGame/Pause"}, {"ingameDebugPanel", "InGame/Debug"}},
             {Node("Pause", {}, {}, false), Node("Debug", {}, {}, false)}),
        Page("Win", "WinPage", 2),
        Page("GameOver", "GameOverPage", 2),
        Page("Balloons", "CollectBallonsPage", 1),
        Page("Store", "PrimaryStorePage", 2),
        Page("PoleStore", "SecondaryStorePage", 1),
        Node("AchPopup", {{{"type", "UnlockAchPrimaryPopup"}}}, {}, false),
        Node("PolePopup", {{{"type", "UnlockSecondaryAchPopup"}}}, {}, false),
        Node("Ads",
             {{{"type", "DebugFakeAds"},
               {"fakeInterstitial", "Ads/Interstitial"},
               {"fakeRewardedVideo", "Ads/Rewarded"}}},
             {Node("Interstitial"), Node("Rewarded")}),
        Node(
            "Flash",
            {{{"type", "RectTransform"}}, {{"type", "Image"}}, {{"type", "CameraFlash"}, {"flash", "Flash"}}},
            {}, false),
        Node("Thumb", {{{"type", "RectTransform"}}}, {}, false),
    };
    return Node("UI", {{{"type", "Canvas"}}, manager}, children);
}

// The game manager's object as the scene has it: level and vibration managers beside it, the audio
// manager on a child.
inline nlohmann::json GameRoot() {
    return Node("Game",
                {{{"type", "GameManager"}}, {{"type", "LevelManager"}}, {{"type", "VibrationManager"}}},
                {Node("Audio", {{{"type", "AudioManager"}}})});
}

// Builds the tree into the active scene; the test fails on any error.
inline eq::GameObject* Build(const nlohmann::json& tree) {
    RegisterEverything();
    std::vector<eq::AssetError> errors;
    eq::Template source;
    eq::JsonReader reader("test scene", errors);
    eq::JsonCodec<eq::Template>::Read(tree, source, reader);
    eq::GameObject* root = nullptr;
    if (errors.empty()) root = eq::Instantiate(source, *eq::Scene::Active(), nullptr, errors);
    for (const eq::AssetError& error : errors) ADD_FAILURE() << error.ToString();
    return root;
}

}  // namespace flow
