#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "support/CallLog.h"
#include "ui/FlowFixtures.h"
#include "ui/MenuPage.h"
#include "ui/UIManager.h"

// The UI root of the flow fixtures in a fresh scene, with a cohort loaded and the probes cleared.
class UiSceneTest : public FreshSaves {
protected:
    UiSceneTest() {
        cohort = &LoadCohort();
        root = flow::Build(flow::UiRoot());
        ui = UIManager::Instance();
        ShowProbe::Calls().clear();
    }

    eq::GameObject* Find(const std::string& path) const {
        eq::Transform* found = root->transform()->Find(path);
        return found ? found->gameObject() : nullptr;
    }
    bool Shown(const std::string& path) const { return Find(path)->activeSelf(); }
    // The names of the active children of a container, in order.
    std::vector<std::string> ShownChildren(const std::string& path) const {
        std::vector<std::string> names;
        for (eq::Transform* child : Find(path)->transform()->children())
            if (child->gameObject()->activeSelf()) names.push_back(child->gameObject()->name());
        return names;
    }
    template <class Page>
    Page& PageAt(const std::string& path) const {
        return *Find(path)->GetComponent<Page>();
    }

    eq::test::SceneContext context;
    CohortDesign* cohort = nullptr;
    eq::GameObject* root = nullptr;
    UIManager* ui = nullptr;
};
