#pragma once
#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// The base of every page. Exactly one page is current; opening one closes the current one. A page
// shows one of its tabs (alternative layouts) and one of its tutorials, as the cohort chooses.
class MenuPage : public eq::Component {
public:
    template <class V>
    void Visit(V& v) {
        FIELD(pageTabsContainer);
        FIELD(pageTutorialContainers);
    }

    virtual void OpenPage();
    virtual void ClosePage();
    // Shows that tab and that tutorial; an index past the last shows the first.
    virtual void SetTabsAndTutorial(int pageTabIndex, int pageTutorialIndex);
    virtual void RegisterEvents() {}
    virtual void UnregisterEvents() {}

    // A page destroyed while open leaves the events it listens to.
    void OnDestroy() override { UnregisterEvents(); }

protected:
    // The direct children are the tabs; either container may be unset.
    eq::Ref<eq::Transform> pageTabsContainer;
    eq::Ref<eq::Transform> pageTutorialContainers;
};
