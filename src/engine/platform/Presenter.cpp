/*
 * Saves the requested screenshot when its frame comes, passes on a changed vertical sync setting,
 * then presents.
 */
#include "engine/platform/Presenter.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/render/GraphicsContext.h"

namespace eq {

void Presenter::RequestScreenshot(std::filesystem::path path, int frame) {
    screenshotPath_ = std::move(path);
    screenshotFrame_ = frame;
}

void Presenter::Render() {
    if (screenshotFrame_ == Time::frameCount()) {
        if (context_.SaveScreenshot(screenshotPath_))
            Log::Info("Screenshot written to " + screenshotPath_.string());
        else
            failed_ = true;
        // Quits whether or not the save worked; the caller learns of a failure through
        // screenshotFailed.
        Application::Quit();
    }
    // appliedVSync_ starts at -1, so the first frame sets the mode either way.
    if (appliedVSync_ != static_cast<int>(Application::vSync())) {
        appliedVSync_ = static_cast<int>(Application::vSync());
        context_.SetVSync(Application::vSync());
    }
    context_.Present();
}

}  // namespace eq
