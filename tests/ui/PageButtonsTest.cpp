#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

// Every button a player presses on the pages looks pressed while held: it carries a press face, and
// the face it sinks is one of its own children. The developer panels are tools, and a balloon answers
// a press by popping.
struct Unpressed {
    std::string path;
    std::string why;
};

void Walk(const nlohmann::json& _node, const std::string& _path, std::vector<Unpressed>& _found) {
    if (!_node.is_object()) return;
    const std::string name = _node.value("name", "");
    if (name == "InGameDebugPanel" || name == "DebugPanel") return;
    const std::string path = _path.empty() ? name : (_path + "/" + name);
    bool button = false;
    bool pressed = false;
    std::string face;
    for (const nlohmann::json& component : _node.value("components", nlohmann::json::array())) {
        button |= component.value("type", "") == "Button";
        if (component.value("type", "") != "UIPressFace") continue;
        pressed = true;
        face = component.value("face", "");
    }
    // Paths run from the template's root, as the face's does.
    if (button && !pressed) _found.push_back({path, "has no press face"});
    if (button && pressed && face.rfind(path + "/", 0) != 0)
        _found.push_back({path, "sinks " + face + ", not a child of its own"});
    for (const nlohmann::json& child : _node.value("children", nlohmann::json::array()))
        Walk(child, path, _found);
}

TEST(PageButtons, EveryButtonOfThePagesSinksItsOwnFaceWhileHeld) {
    for (const char* page : {"MainPage", "InGamePage", "WinPage", "GameOverPage", "CollectBallonsPage",
                             "OfflineEarningsPopup", "FakeAds"}) {
        SCOPED_TRACE(page);
        std::ifstream file(std::string(EQ_SOURCE_ASSETS "/Resources/UI/") + page + ".json");
        ASSERT_TRUE(file) << page;
        std::vector<Unpressed> found;
        Walk(nlohmann::json::parse(file), "", found);
        for (const Unpressed& unpressed : found) ADD_FAILURE() << unpressed.path << " " << unpressed.why;
    }
}

}  // namespace
