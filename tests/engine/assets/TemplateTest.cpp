#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "AssetTestSupport.h"
#include "TestComponents.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Json.h"
#include "engine/assets/Resources.h"
#include "engine/core/Scene.h"

namespace eq {
namespace {

using test::Marker;
using test::Spinner;

// Positions and directions go through rotations in float, so each component may differ by up to
// 1e-5.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-5f));
}

class TemplateTest : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so the registration is repeated within one process.
    void SetUp() override { test::RegisterTestComponents(); }

    test::TempResources resources;
    // Declared after resources and so destroyed before it: the objects go first, then the folder
    // that holds their files.
    Scene scene;
};

TEST_F(TemplateTest, BuildsTheWholeTreeWithFieldsAndReferences) {
    // Files may be written in any order, but the tint and the coin must exist before Gap is
    // loaded, because a nested template that does not load makes the outer one fail too.
    resources.Write("Tints/Red.json", R"({"color": "#FF0000"})");
    resources.Write("Props/Coin.json", R"({
        "name": "Coin", "tag": "Coin", "layer": 3, "position": [0, 1, 0],
        "components": [{"type": "Spinner", "speed": 90, "pivot": "Visual",
                        "onDone": {"target": ".", "component": "Spinner", "method": "Ping"}}],
        "children": [{"name": "Visual", "scale": [0.5, 0.5, 0.5], "components": [{"type": "Marker"}]}]})");
    // The root's component comes before the children it refers to, so "Rails/Left" and
    // "Coins/First" cannot be resolved until the whole tree is built.
    resources.Write("Layers/Gap.json", R"({
        "position": [0, 0, 10], "rotation": [0, 90, 0],
        "components": [{"type": "Spinner", "label": "gap", "pivot": "Rails/Left", "partner": "Coins/First",
                        "target": "Rails", "tint": "Tints/Red", "spawn": "Props/Coin"}],
        "children": [
            {"name": "Rails", "children": [
                {"name": "Left", "position": [-2, 0, 0]},
                {"name": "Right", "active": false, "components": [{"type": "Spinner", "enabled": false}]}]},
            {"name": "Coins", "children": [
                {"template": "Props/Coin", "name": "First", "position": [0, 1, 5]},
                {"template": "Props/Coin"}]}]})");
    const Template* gap = Resources::Load<Template>("Layers/Gap");
    ASSERT_NE(gap, nullptr);
    EXPECT_EQ(Resources::Load<Template>("Layers/Gap"), gap);

    GameObject* parent = scene.CreateGameObject("Level");
    // The offset tells local from world positions: the root's own 10 on z plus the parent's 100
    // gives the 110 expected below.
    parent->transform()->SetLocalPosition({0, 0, 100});
    test::LogCapture log;
    // The typed form returns the component on the new root, not the object.
    auto* spinner = Instantiate<Spinner>(*gap, parent->transform());
    // The streamed part of an expectation is evaluated only when it fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    ASSERT_NE(spinner, nullptr);
    GameObject* root = spinner->gameObject();
    Transform* t = root->transform();

    EXPECT_EQ(root->name(), "Gap");  // an unnamed root takes its file's name
    EXPECT_EQ(t->parent(), parent->transform());
    EXPECT_TRUE(Near(t->position(), {0, 0, 110}));
    // A yaw of 90 degrees turns the forward axis from +z to +x.
    EXPECT_TRUE(Near(t->forward(), {1, 0, 0}));

    EXPECT_EQ(spinner->label, "gap");
    EXPECT_EQ(spinner->speed, 1);  // not in the file: the construction default
    EXPECT_EQ(spinner->pivot.get(), t->Find("Rails/Left"));
    EXPECT_EQ(spinner->target.get(), t->Find("Rails")->gameObject());
    // The file names an object, but the field holds a component: the Spinner is looked up on the
    // object the path leads to.
    EXPECT_EQ(spinner->partner.get(), t->Find("Coins/First")->gameObject()->GetComponent<Spinner>());
    ASSERT_NE(spinner->tint.Get(), nullptr);
    EXPECT_EQ(spinner->tint->color, glm::vec4(1, 0, 0, 1));
    // A template given in a field stays a reference to the shared asset; it does not build a coin.
    EXPECT_EQ(spinner->spawn.Get(), Resources::Load<Template>("Props/Coin"));
    EXPECT_TRUE(spinner->pivotSetAtAwake);  // references are resolved before anything wakes

    // A nested instance: its own values override the nested root's; the rest is the nested template's.
    Transform* first = t->Find("Coins/First");
    EXPECT_TRUE(Near(first->localPosition(), {0, 1, 5}));
    EXPECT_EQ(first->gameObject()->tag(), "Coin");
    EXPECT_EQ(first->gameObject()->layer(), 3);
    EXPECT_TRUE(Near(first->Find("Visual")->localScale(), glm::vec3(0.5f)));
    EXPECT_NE(first->Find("Visual")->gameObject()->GetComponent<Marker>(), nullptr);
    auto* coin = first->gameObject()->GetComponent<Spinner>();
    EXPECT_EQ(coin->speed, 90);
    EXPECT_EQ(coin->pivot.get(), first->Find("Visual"));  // paths in the nested file start at its root
    // The "." of the binding is the coin itself, so the call raises its own counter.
    EXPECT_TRUE(coin->onDone.Invoke());
    EXPECT_EQ(coin->pings, 1);
    // This instance gives no name, so it keeps "Coin" from the nested file, and with it the
    // position [0, 1, 0].
    Transform* second = t->Find("Coins/Coin");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(Near(second->localPosition(), {0, 1, 0}));
    // The two coins share one template but no objects: each pivot leads to the Visual of its own
    // instance.
    EXPECT_NE(second->gameObject()->GetComponent<Spinner>()->pivot.get(), coin->pivot.get());

    // Inactive objects and disabled components do not wake until they are switched on.
    GameObject* right = t->Find("Rails/Right")->gameObject();
    auto* sleeper = right->GetComponent<Spinner>();
    EXPECT_FALSE(right->activeSelf());
    EXPECT_FALSE(sleeper->enabled());
    EXPECT_FALSE(sleeper->awoken);
    // Waking depends on the object being active and not on the component being enabled: the
    // Spinner wakes here and is still disabled afterwards.
    right->SetActive(true);
    EXPECT_TRUE(sleeper->awoken);
    EXPECT_FALSE(sleeper->enabled());
    EXPECT_EQ(sleeper->label, "unset");
}

TEST_F(TemplateTest, ListsOfReferencesResolveToTheStoredElements) {
    // Both lists refer to objects that come later in the file, so their elements are filled in
    // after they were read. A reference resolved into a temporary, or into an element that moved
    // as the list grew, would leave the stored one empty.
    resources.Write("Layers/Path.json", R"({
        "components": [{"type": "Spinner", "waypoints": ["A", "B", "A/C"],
                        "onSteps": [{"target": ".", "component": "Spinner", "method": "Ping"},
                                    {"target": "B", "component": "Spinner", "method": "Ping"}]}],
        "children": [{"name": "A", "children": [{"name": "C"}]}, {"name": "B", "components": [{"type": "Spinner"}]}]})");
    const Template* path = Resources::Load<Template>("Layers/Path");
    ASSERT_NE(path, nullptr);
    test::LogCapture log;
    auto* spinner = Instantiate<Spinner>(*path, nullptr);
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(log.errors.empty());
    Transform* root = spinner->transform();
    ASSERT_EQ(spinner->waypoints.size(), 3u);
    EXPECT_EQ(spinner->waypoints[0].get(), root->Find("A"));
    EXPECT_EQ(spinner->waypoints[1].get(), root->Find("B"));
    EXPECT_EQ(spinner->waypoints[2].get(), root->Find("A/C"));
    ASSERT_EQ(spinner->onSteps.size(), 2u);
    // Called through a reference to the stored binding. The first step targets the root and the
    // second B, so either counter ends at 1; two steps bound to the same object would give 2 and
    // 0.
    for (MethodBinding& step : spinner->onSteps) step.Invoke();
    EXPECT_EQ(spinner->pings, 1);
    EXPECT_EQ(root->Find("B")->gameObject()->GetComponent<Spinner>()->pings, 1);
}

TEST_F(TemplateTest, TemplateReferencesInstantiateThroughResources) {
    resources.Write("Props/Box.json", R"({"components": [{"type": "Marker"}]})");
    // Holds the path; the template itself is loaded by the Instantiate call.
    TemplateRef box("Props/Box");
    GameObject* built = Instantiate(box);
    ASSERT_NE(built, nullptr);
    // No scene or parent is passed, yet the object lands in the scene of the fixture.
    EXPECT_EQ(built->scene(), &scene);
    EXPECT_NE(built->GetComponent<Marker>(), nullptr);

    test::LogCapture log;
    // A reference that does not load gives null and a logged message, as a direct load would.
    EXPECT_EQ(Instantiate(TemplateRef("Props/None")), nullptr);
    EXPECT_TRUE(log.Contains("Props/None.json: no such asset"));
}

TEST_F(TemplateTest, ErrorsNameTheFileAndPath) {
    // Expected texts may stop early, since a match on the start is enough; the list after
    // "expected one of" can go on in the real message. The order is fixed too: "enabled" is
    // reported before the component's own "speed" although the text has it later, and the range of
    // "layer" is checked after the fields and unknown keys. A binding with an unknown type points
    // at its "component" entry, while a missing method or component points at the binding as a
    // whole.
    const struct {
        const char* json;
        std::vector<std::string> errors;  // each the start of one reported error, in order
    } cases[] = {
        {R"({"components": [{"type": "Teleporter"}]})",
         {R"(Bad.json: /components/0/type: expected a registered component type, got "Teleporter")"}},
        {R"({"components": [{"speed": 1}]})", {R"(Bad.json: /components/0: a component needs a "type")"}},
        {R"({"components": [{"type": "Spinner", "sped": 2}]})",
         {R"(Bad.json: /components/0/sped: unknown field "sped", expected one of speed, label, axis)"}},
        {R"({"components": [{"type": "Marker", "size": 2}]})",
         {R"(Bad.json: /components/0/size: unknown field "size", expected one of type, enabled)"}},
        {R"({"components": [{"type": "Spinner", "speed": "fast", "enabled": 1}]})",
         {"Bad.json: /components/0/enabled: expected true or false, got 1",
          R"(Bad.json: /components/0/speed: expected a number, got "fast")"}},
        {R"({"components": [{"type": "Spinner", "pivot": "Nowhere"}]})",
         {R"(Bad.json: /components/0/pivot: expected the path of an object of this template, got "Nowhere")"}},
        {R"({"components": [{"type": "Spinner", "partner": "Child"}], "children": [{"name": "Child"}]})",
         {R"(Bad.json: /components/0/partner: the object "Child" has no Spinner component)"}},
        {R"({"components": [{"type": "Spinner", "onDone": {"target": ".", "component": "Spinner", "method": "Explode"}}]})",
         {R"(Bad.json: /components/0/onDone: unknown method "Explode" of Spinner)"}},
        {R"({"components": [{"type": "Spinner", "onDone": {"target": ".", "component": "Marker", "method": "Ping"}}]})",
         {R"(Bad.json: /components/0/onDone: the object "." has no Marker component)"}},
        {R"({"components": [{"type": "Spinner", "onDone": {"target": ".", "component": "Rocket", "method": "Ping"}}]})",
         {R"(Bad.json: /components/0/onDone/component: expected a registered component type, got "Rocket")"}},
        {R"({"children": [{"template": "Props/Missing"}]})",
         {R"(Bad.json: /children/0/template: the template "Props/Missing" does not load)"}},
        {R"({"layer": 40, "position": [1, 2], "colour": 1})",
         {"Bad.json: /position: expected a list of 3 numbers, got a list",
          R"(Bad.json: /colour: unknown field "colour", expected one of name, tag, layer, active, position)",
          "Bad.json: /layer: expected a layer from 0 to 31, got 40"}},
        {R"({"children": {}})", {"Bad.json: /children: expected a list of objects, got an object"}},
        {R"({"name": "Unclosed")", {"Bad.json: malformed JSON: parse error at line 1"}},
    };
    test::LogCapture log;
    for (const auto& c : cases) {
        // The same file is rewritten for each case, so the check has to read it anew on each call.
        resources.Write("Bad.json", c.json);
        std::vector<AssetError> errors;
        ValidateTemplate("Bad", errors);
        // Equal sizes keep the index below valid for both lists. A mismatch ends the test at this
        // case, with the JSON and the errors found in its output.
        ASSERT_EQ(errors.size(), c.errors.size()) << c.json << "\n" << JoinErrors(errors);
        for (std::size_t i = 0; i < errors.size(); ++i)
            EXPECT_TRUE(errors[i].ToString().starts_with(c.errors[i])) << errors[i].ToString();
    }
}

TEST_F(TemplateTest, CheckingATemplateWakesNothing) {
    resources.Write("Props/Spin.json",
                    R"({"components": [{"type": "Spinner"}], "children": [{"name": "A"}]})");
    const std::size_t objects = scene.ObjectCount();
    // The counter is static and runs on across tests, so the test compares it with its earlier
    // value and not with zero.
    const int awakenings = Spinner::awakenings;
    std::vector<AssetError> errors;
    ValidateTemplate("Props/Spin", errors);
    EXPECT_TRUE(errors.empty()) << JoinErrors(errors);
    EXPECT_EQ(Spinner::awakenings, awakenings);
    // Checking must leave no objects behind in the scene, though the template describes two.
    EXPECT_EQ(scene.ObjectCount(), objects);
}

TEST_F(TemplateTest, TemplatesThatContainThemselvesAreRefused) {
    resources.Write("A.json", R"({"children": [{"template": "B"}]})");
    resources.Write("B.json", R"({"children": [{"template": "A"}]})");
    test::LogCapture log;
    // A needs B and B needs A, which is still loading. The inner request for A is reported and
    // gives nothing, so B does not load, and A fails in turn at the child that names B.
    EXPECT_EQ(Resources::Load<Template>("A"), nullptr);
    EXPECT_TRUE(log.Contains("A.json: the asset refers back to itself"));
    EXPECT_TRUE(log.Contains(R"(A.json: /children/0/template: the template "B" does not load)"));
}

// A plain record with the two kinds of field that need an object tree. Read outside a template, it
// has no objects in which the path "A" could be looked up.
struct HoldsObjects {
    Ref<GameObject> object;
    MethodBinding call;
    template <class V>
    void Visit(V& v) {
        FIELD(object);
        FIELD(call);
    }
};

TEST_F(TemplateTest, RecordsCannotHoldObjectReferences) {
    HoldsObjects holder;
    // Both fields are refused for what they are, not for their values: the binding is well formed
    // and its component type is registered.
    const std::vector<AssetError> errors =
        ReadJsonText(R"({"object": "A", "call": {"target": "A", "component": "Spinner", "method": "Ping"}})",
                     holder, "r.json");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].ToString(),
              "r.json: /object: object references are allowed only in templates and scenes");
    EXPECT_EQ(errors[1].ToString(),
              "r.json: /call/target: method bindings are allowed only in templates and scenes");
}

// A class no module registered: copies leave it out.
class Unregistered : public Component {};

TEST_F(TemplateTest, CopiesOfLiveObjectsTakeReflectedFieldsOnly) {
    resources.Write("Props/Pair.json", R"({
        "name": "Pair", "position": [1, 2, 3], "rotation": [0, 45, 0],
        "components": [{"type": "Spinner", "speed": 3, "pivot": "Child", "partner": "Child",
                        "onDone": {"target": "Child", "component": "Spinner", "method": "Ping"}}],
        "children": [{"name": "Child", "active": false, "components": [{"type": "Spinner", "enabled": false}]}]})");
    GameObject* outsider = scene.CreateGameObject("Outsider");
    auto* original = Instantiate<Spinner>(*Resources::Load<Template>("Props/Pair"));
    ASSERT_NE(original, nullptr);
    // Not reflected, so the copy must start again from 0, unlike the label set on the next line.
    original->turns = 7;
    original->label = "changed at run time";  // reflected: copied
    original->target = outsider;              // outside the copied tree: kept as it is
    original->gameObject()->AddComponent<Unregistered>();

    // Counted after the original and the outsider exist, so the two objects added by the copy are
    // Pair and its Child.
    const std::size_t objects = scene.ObjectCount();
    // Leaving out the unregistered component is expected and must not log an error.
    test::LogCapture log;
    // The overload for a live object: it copies the present state of the tree and not the template
    // file, so the changed label comes along.
    GameObject* copyObject = Instantiate(*original->gameObject());
    ASSERT_NE(copyObject, nullptr);
    EXPECT_EQ(scene.ObjectCount(), objects + 2);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    auto* copy = copyObject->GetComponent<Spinner>();
    Transform* copyChild = copyObject->transform()->Find("Child");
    ASSERT_NE(copyChild, nullptr);

    EXPECT_NE(copy, original);
    EXPECT_EQ(copyObject->name(), "Pair");
    EXPECT_TRUE(Near(copyObject->transform()->position(), {1, 2, 3}));
    EXPECT_TRUE(Near(copyObject->transform()->forward(), original->transform()->forward()));
    EXPECT_EQ(copy->speed, 3);
    EXPECT_EQ(copy->label, "changed at run time");
    EXPECT_EQ(copy->turns, 0);
    // References into the copied tree move to the matching object of the copy. If they kept their
    // old targets, the copy would act on the original's child.
    EXPECT_EQ(copy->pivot.get(), copyChild);
    EXPECT_EQ(copy->partner.get(), copyChild->gameObject()->GetComponent<Spinner>());
    EXPECT_EQ(copy->target.get(), outsider);
    EXPECT_EQ(copyObject->GetComponent<Unregistered>(), nullptr);
    EXPECT_FALSE(copyChild->gameObject()->activeSelf());
    EXPECT_FALSE(copyChild->gameObject()->GetComponent<Spinner>()->enabled());

    // The binding moves with the copy as well: its call reaches the copied child, and the
    // original's child stays at 0.
    EXPECT_TRUE(copy->onDone.Invoke());
    EXPECT_EQ(copyChild->gameObject()->GetComponent<Spinner>()->pings, 1);
    EXPECT_EQ(original->transform()->Find("Child")->gameObject()->GetComponent<Spinner>()->pings, 0);
}

TEST(AssetKinds, TheLongestCoveringPrefixWins) {
    // Without a trailing slash the entry matches the path itself. The longer prefix registered
    // below, with the slash, then takes what lies under it.
    AssetKinds::Register<test::Tint>("Test/LevelSettings");
    // Taken before the second registration, so the later lookup can show that the shorter entry
    // still gives the same check.
    const AssetKinds::Check levelRecord = AssetKinds::Find("Test/LevelSettings");
    AssetKinds::RegisterTemplates("Test/LevelSettings/");

    ASSERT_NE(levelRecord, nullptr);
    EXPECT_NE(levelRecord, &ValidateTemplate);
    EXPECT_EQ(AssetKinds::Find("Test/LevelSettings"), levelRecord);
    EXPECT_EQ(AssetKinds::Find("Test/LevelSettings/Main"), &ValidateTemplate);
    // Prefixes match whole path parts: this name begins with the same letters but is neither the
    // registered path nor below it.
    EXPECT_EQ(AssetKinds::Find("Test/LevelSettingsOld"), nullptr);
    // Covered without any registration in this test, whereas a path under no known prefix gives
    // null.
    EXPECT_EQ(AssetKinds::Find("Scenes/Game"), &ValidateTemplate);
    EXPECT_EQ(AssetKinds::Find("Elsewhere"), nullptr);
}

// A part built late takes its stand-in's place: the same parent, place among the siblings and name,
// its own references resolved inside it, and it wakes only when shown, as a hidden part built with the
// rest would have.
TEST_F(TemplateTest, APartBuiltInPlaceOfItsStandInTakesItsPlaceAndName) {
    resources.Write("UI/Panel.json", R"({
        "name": "Panel", "active": false,
        "components": [{"type": "Spinner", "pivot": "Body"}],
        "children": [{"name": "Body", "components": [{"type": "Marker"}]}]})");
    GameObject* ui = scene.CreateGameObject("UI");
    scene.CreateGameObject("First", ui->transform());
    // The middle one of three siblings, so its index is 1 and a part merely appended at the end
    // would be noticed.
    GameObject* holder = scene.CreateGameObject("Settings", ui->transform());
    holder->SetActive(false);
    auto* standIn = holder->AddComponent<Marker>();
    scene.CreateGameObject("Last", ui->transform());
    // Watches the old object, so the test can tell when it has been destroyed.
    const Ref<GameObject> held(holder);
    const int awakeningsBefore = Spinner::awakenings;

    test::LogCapture log;
    GameObject* made = InstantiateInPlaceOf(*Resources::Load<Template>("UI/Panel"), *standIn);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(made->name(), "Settings");
    EXPECT_EQ(made->transform()->parent(), ui->transform());
    EXPECT_EQ(made->transform()->GetSiblingIndex(), 1);
    // The name already leads to the new part here, before the frame has ended.
    EXPECT_EQ(ui->transform()->Find("Settings"), made->transform());
    EXPECT_FALSE(made->activeSelf());
    EXPECT_EQ(Spinner::awakenings, awakeningsBefore);
    auto* spinner = made->GetComponent<Spinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->pivot.get(), made->transform()->Find("Body"));

    // The old object is gone once the frame has ended, so the siblings are listed after this call;
    // there must be three names, with "Settings" there once.
    scene.EndOfFrame();
    EXPECT_FALSE(held);
    std::vector<std::string> names;
    for (const Transform* child : ui->transform()->children()) names.push_back(child->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"First", "Settings", "Last"}));
    // The part was built inactive and has not woken so far; this first activation does it.
    made->SetActive(true);
    EXPECT_TRUE(spinner->awoken);
}

TEST_F(TemplateTest, ValidationReportsEveryBrokenFile) {
    AssetKinds::Register<test::Tint>("Tints/");
    // A prefix without a slash covers the files below the folder too, so both files under Props
    // are checked as templates.
    AssetKinds::RegisterTemplates("Props");
    resources.Write("Tints/Red.json", R"({"color": "#FF0000"})");
    resources.Write("Tints/Bad.json", R"({"color": "red", "alpha": 1})");
    resources.Write("Props/Good.json", R"({"components": [{"type": "Spinner", "tint": "Tints/Red"}]})");
    resources.Write("Props/Broken.json", R"({"components": [{"type": "Spinner", "pivot": "Gone"}]})");
    resources.Write("Scenes/Game.json", R"({"children": [{"template": "Props/Good"}]})");
    // Valid JSON under a path that no kind covers is reported, not skipped. The text file below is
    // no asset and is passed over.
    resources.Write("Stray/Notes.json", "{}");
    resources.Write("Tints/readme.txt", "not JSON, not checked");

    std::vector<std::string> reported;
    // The result is ordered by path, although the Tints files were written first. Within one file
    // the errors keep the order of reading, with the bad "color" before the unknown "alpha". Good
    // files add nothing, so the list holds four entries from three files.
    for (const AssetError& error : ValidateAllAssets()) reported.push_back(error.ToString());
    EXPECT_EQ(
        reported,
        (std::vector<std::string>{
            R"(Props/Broken.json: /components/0/pivot: expected the path of an object of this template, got "Gone")",
            R"(Stray/Notes.json: no asset kind is registered for this path)",
            R"(Tints/Bad.json: /color: expected a list of 3 or 4 numbers or a colour "#RRGGBB" or "#RRGGBBAA", got "red")",
            R"(Tints/Bad.json: /alpha: unknown field "alpha", expected one of color)",
        }));
}

}  // namespace
}  // namespace eq
