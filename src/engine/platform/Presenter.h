#pragma once
#include <filesystem>

#include "engine/core/GameLoop.h"

namespace eq {

class GraphicsContext;

// The last drawing step of the frame: takes the screenshot that was asked for, then presents, with
// vertical sync as the application last asked for it.
class Presenter : public FrameSystem {
public:
    explicit Presenter(GraphicsContext& context) : context_(context) {}

    // Writes a PNG of the screen at that frame, then asks the application to quit.
    void RequestScreenshot(std::filesystem::path path, int frame);
    bool screenshotFailed() const { return failed_; }

    void Render() override;

private:
    GraphicsContext& context_;
    std::filesystem::path screenshotPath_;
    int screenshotFrame_ = -1;
    bool failed_ = false;
    int appliedVSync_ = -1;
};

}  // namespace eq
