#include "engine/ui/UICamera.h"

#include <algorithm>
#include <vector>

#include "engine/render/Screen.h"

namespace eq::ui {
namespace {
// Every camera that exists, active or not: an inactive one still hides the UI.
std::vector<UICamera*>& All() {
    static std::vector<UICamera*> cameras;
    return cameras;
}
}  // namespace

UICamera::UICamera() {
    All().push_back(this);
}

UICamera::~UICamera() {
    auto& cameras = All();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

bool UICamera::ShowsUI(const Scene& scene) {
    bool any = false;
    for (const UICamera* camera : All()) {
        if (camera->scene() != &scene || camera->IsDestroyed()) continue;
        if (camera->isActiveAndEnabled()) return true;
        any = true;
    }
    return !any;
}

glm::vec2 UICamera::ScreenToViewportPoint(glm::vec2 screen) {
    return screen / glm::vec2(Screen::width(), Screen::height());
}

}  // namespace eq::ui
