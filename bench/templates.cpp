// Building a 50-object template: the cost of instantiating one layer of the track.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Json.h"
#include "engine/assets/Reflect.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace {

// Shaped like the game's layer parts: a few numbers, a vector, a name and a reference.
class Part : public eq::Component {
public:
    float speed = 0;
    glm::vec3 offset{0};
    std::string label;
    eq::Ref<eq::Transform> pivot;
    template <class V>
    void Visit(V& v) {
        FIELD(speed);
        FIELD(offset);
        FIELD(label);
        FIELD(pivot);
    }
};

class Tag : public eq::Component {};

// A root with 7 groups of 6 items, each group with a Part that points at its first item: 50 objects.
nlohmann::json FiftyObjects() {
    nlohmann::json groups = nlohmann::json::array();
    for (int g = 0; g < 7; ++g) {
        nlohmann::json items = nlohmann::json::array();
        for (int i = 0; i < 6; ++i)
            items.push_back(
                {{"name", "Item" + std::to_string(i)},
                 {"position", {i, 0, g}},
                 {"components", {{{"type", "Part"}, {"speed", i}, {"label", "item"}}, {{"type", "Tag"}}}}});
        groups.push_back(
            {{"name", "Group" + std::to_string(g)},
             {"rotation", {0, 90 * g, 0}},
             {"components",
              {{{"type", "Part"}, {"offset", {1, 2, 3}}, {"pivot", "Group" + std::to_string(g) + "/Item0"}}}},
             {"children", items}});
    }
    return {{"name", "Layer"},
            {"components", {{{"type", "Part"}, {"pivot", "Group3/Item5"}}}},
            {"children", groups}};
}

void BM_InstantiateFiftyObjects(benchmark::State& state) {
    eq::ComponentRegistry::Register<Part>("Part");
    eq::ComponentRegistry::Register<Tag>("Tag");
    std::vector<eq::AssetError> errors;
    eq::Template layer;
    eq::JsonReader reader("bench.json", errors);
    eq::JsonCodec<eq::Template>::Read(FiftyObjects(), layer, reader);

    eq::Scene scene;
    for (auto _ : state) {
        eq::GameObject* root = eq::Instantiate(layer, scene, nullptr, errors);
        state.PauseTiming();
        scene.Destroy(root);
        scene.EndOfFrame();
        state.ResumeTiming();
    }
    if (!errors.empty()) state.SkipWithError(eq::JoinErrors(errors).c_str());
    state.counters["objects"] = 50;
}
BENCHMARK(BM_InstantiateFiftyObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
