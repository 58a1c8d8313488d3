#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/ui/DevPanels.h"

// Design files under "Settings" and layer templates under "Layers" saved while the game runs. Each is
// checked as --validate-assets checks it (its own kind, then the rules that span files, as far as they
// concern it) and, when that finds no error, reloaded into the cache and the working copies; the
// cohort in use is then set up again, so the next level is built from the new values. A refused edit
// keeps the values from before and stays listed, with its file and JSON path, until a save of that
// file reloads.
class LiveReload {
public:
    struct Result {
        std::string path;
        bool reloaded = false;
        std::vector<eq::AssetError> errors;
    };

    // One changed resource path (without extension); nothing for a path that is not a design file or
    // a layer template.
    static std::optional<Result> Reload(std::string_view _path);
    // Each of them, logging what was reloaded and every error.
    static void ReloadAll(const std::vector<std::string>& _paths);

    // The errors of the refused edits still standing, file by file in the order they came.
    static std::vector<eq::AssetError> Errors();
    static void ResetForTests();
};

// Lists the refused edits over the game while there are any.
class LiveReloadPanel : public eq::ui::DevPanel {
public:
    void OnDevGui() override;
};
