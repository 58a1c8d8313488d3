/*
 * Writes small JSON pages to temporary resources, instantiates them and checks that the objects
 * come out wired and filled in as the JSON says. Types and methods are looked up by name, so each
 * test calls RegisterFixtures before it instantiates a page. Instantiate collects its errors in a
 * list, each with a file, a path and a message; one test expects none and then taps the button,
 * the other two plant one bad value and expect exactly one error.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/assets/AssetTestSupport.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Methods.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"

namespace eq::test {
namespace {

// What a page does when its button is clicked.
class ScoreBoard : public Component {
public:
    int presses = 0;
    void OnPlay() { ++presses; }
};

// Each test calls this, so the static flag keeps ScoreBoard and its method from being registered
// twice in one process.
void RegisterFixtures() {
    ui::RegisterUiComponents();
    static bool registered = false;
    if (registered) return;
    registered = true;
    ComponentRegistry::Register<ScoreBoard>("ScoreBoard");
    Methods::Register<ScoreBoard>("OnPlay", &ScoreBoard::OnPlay);
}

// Splices the method name into the button's binding, so a test can name a real method or a
// misspelt one. The button sits on the child Play while ScoreBoard is on the root, so the target
// "." has to reach the page's root for a click to count.
std::string Page(std::string_view method) {
    return R"({"name": "Page", "components": [{"type": "Canvas"}, {"type": "ScoreBoard"}],
      "children": [{"name": "Play", "components": [
          {"type": "RectTransform", "sizeDelta": [300, 120]},
          {"type": "Image", "shape": "RoundedRect", "color": "#34C759"},
          {"type": "Button", "onClick": [{"target": ".", "component": "ScoreBoard", "method": ")" +
           std::string(method) + R"("}]}]}]})";
}

TEST(Binding, AClickCallsTheMethodTheSceneNames) {
    RegisterFixtures();
    TempResources resources;
    resources.Write("Pages/Play.json", Page("OnPlay"));
    UiContext ui;
    std::vector<AssetError> errors;
    GameObject* page = Instantiate(*Resources::Load<Template>("Pages/Play"), ui.scene, nullptr, errors);
    ASSERT_TRUE(errors.empty()) << JoinErrors(errors);
    // Play is left at its default place, the middle of the page, so a tap at the centre lands on
    // it; three frames cover press and release.
    ui.input.SetScript(InputSystem::Tap(1, ui.Centre()));
    ui.Frames(3);
    EXPECT_EQ(page->GetComponent<ScoreBoard>()->presses, 1);
}

TEST(Binding, AnUnknownMethodIsReportedAtLoadWithFileAndPath) {
    RegisterFixtures();
    TempResources resources;
    resources.Write("Pages/Broken.json", Page("OnPlayy"));
    UiContext ui;
    std::vector<AssetError> errors;
    Instantiate(*Resources::Load<Template>("Pages/Broken"), ui.scene, nullptr, errors);
    ASSERT_EQ(errors.size(), 1u) << JoinErrors(errors);
    EXPECT_EQ(errors[0].file, "Pages/Broken.json");
    // Indices count from 0: Play is child 0, Button is component 2 after RectTransform and Image,
    // and the binding is entry 0 of onClick.
    EXPECT_EQ(errors[0].path, "/children/0/components/2/onClick/0");
    EXPECT_NE(errors[0].message.find("unknown method \"OnPlayy\" of ScoreBoard"), std::string::npos)
        << errors[0].ToString();
}

TEST(Binding, UiFieldsReadFromJsonAndBadValuesAreNamed) {
    RegisterFixtures();
    TempResources resources;
    resources.Write("Pages/Label.json", R"({"name": "Label", "components": [
        {"type": "Text", "text": "Hi", "alignment": "Centre", "fontSize": 30}]})");
    UiContext ui;
    std::vector<AssetError> errors;
    GameObject* label = Instantiate(*Resources::Load<Template>("Pages/Label"), ui.scene, nullptr, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].path, "/components/0/alignment");
    EXPECT_EQ(label->GetComponent<ui::Text>()->fontSize, 30) << "the rest of the fields still read";
}

}  // namespace
}  // namespace eq::test
