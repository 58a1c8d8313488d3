#include "level/LevelDesignCheck.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "design/LevelDesign.h"
#include "design/RangeRule.h"
#include "level/LayerTemplateInfo.h"
#include "level/PatternEntry.h"

namespace {

class DesignChecker {
public:
    DesignChecker(const LevelDesign& design, LevelDesignUse use, std::string_view file,
                  std::vector<eq::AssetError>& errors)
        : design_(design), use_(use), file_(file), errors_(errors) {}

    void Run() {
        CheckTemplateList(design_.startLayer, "/levelDesign/startLayer", true);
        CheckTemplateList(design_.finishLayer, "/levelDesign/finishLayer", true);
        if (use_.bossLevels) {
            CheckTemplateList(design_.bossStartLayer, "/levelDesign/bossStartLayer", true);
            CheckTemplateList(design_.bossFinishLayer, "/levelDesign/bossFinishLayer", true);
        }
        for (std::size_t i = 0; i < design_.customLevels.size(); ++i)
            CheckTemplateList(design_.customLevels[i].layers, Pointer("customLevels", i) + "/layers", false);
        RequireEntries(design_.lengthSettings.size(), "lengthSettings");
        RequireEntries(design_.rangeSettings.size(), "rangeSettings");
        RequireEntries(design_.speedSettings.size(), "speedSettings");
        CheckLengths();
        if (design_.useNewRangeSettings)
            CheckPatterns();
        else
            CheckRandomDraws();
    }

private:
    void Error(std::string pointer, std::string message) {
        errors_.push_back({std::string(file_) + ".json", std::move(pointer), std::move(message)});
    }
    static std::string Pointer(std::string_view list, std::size_t index) {
        return "/levelDesign/" + std::string(list) + "/" + std::to_string(index);
    }

    void RequireEntries(std::size_t count, std::string_view list) {
        if (count == 0) Error("/levelDesign/" + std::string(list), "needs at least one entry");
    }

    void CheckTemplateList(const std::vector<std::string>& paths, const std::string& pointer, bool required) {
        if (required && paths.empty()) Error(pointer, "needs at least one layer template");
        for (std::size_t i = 0; i < paths.size(); ++i)
            CheckTemplate(paths[i], pointer + "/" + std::to_string(i));
    }

    void CheckTemplate(const std::string& path, const std::string& pointer) {
        if (path.empty()) return Error(pointer, "an empty layer template name");
        auto [found, fresh] = measured_.try_emplace(path);
        if (fresh) {
            std::vector<eq::AssetError> templateErrors;  // reported by the template's own check
            found->second = MeasureLayerTemplate(path, templateErrors);
        }
        const LayerTemplateInfo& info = found->second;
        if (!info.isLayer)
            Error(pointer,
                  "\"" + path + "\" is not a layer template (it does not load, or its root has no Layer)");
        else if (use_.splinePath && !info.hasSpline)
            Error(pointer, "\"" + path + "\" has no SplinePath, which the spline path needs");
    }

    void CheckLengths() {
        for (std::size_t i = 0; i < design_.lengthSettings.size(); ++i) {
            const LevelLengthSettings& length = design_.lengthSettings[i];
            if (length.baseLength < 0)
                Error(Pointer("lengthSettings", i) + "/baseLength", "a length cannot be negative");
            else if (ShortestLength(length) < 0)
                Error(Pointer("lengthSettings", i) + "/lengthModifier",
                      "baseLength with the modifier can come out negative (" +
                          std::to_string(ShortestLength(length)) + ")");
        }
    }

    // The modifier can apply whenever its chance is not negative (a draw of exactly 0 applies it even at 0).
    static bool ModifierCanApply(const LevelLengthSettings& length) {
        return length.lengthModifierChance >= 0;
    }
    static int ShortestLength(const LevelLengthSettings& length) {
        if (!ModifierCanApply(length)) return length.baseLength;
        return std::min(length.baseLength, length.baseLength - std::abs(length.lengthModifier));
    }
    static int LongestLength(const LevelLengthSettings& length) {
        if (!ModifierCanApply(length)) return length.baseLength;
        return length.baseLength + std::abs(length.lengthModifier);
    }

    void CheckPatterns() {
        if (design_.customLevels.empty())
            Error("/levelDesign/customLevels", "the pattern ranges need at least one custom level");
        for (std::size_t i = 0; i < design_.rangeSettings.size(); ++i) {
            const std::vector<std::string>& pattern =
                design_.rangeSettings[i].newRangeSettings.endlessLevelPattern;
            const std::string pointer = Pointer("rangeSettings", i) + "/newRangeSettings/endlessLevelPattern";
            if (pattern.empty()) Error(pointer, "a pattern needs at least one custom level number");
            for (std::size_t k = 0; k < pattern.size(); ++k)
                if (!ParsePatternEntry(pattern[k]))
                    Error(pointer + "/" + std::to_string(k),
                          "\"" + pattern[k] + "\" is not a custom level number");
        }
    }

    // Every display number up to one past the last range end stands for all later ones too.
    void CheckRandomDraws() {
        if (design_.lengthSettings.empty() || design_.rangeSettings.empty()) return;
        int lastLevel = 1;
        for (const auto& length : design_.lengthSettings)
            lastLevel = std::max(lastLevel, length.endLevel + 1);
        for (const auto& range : design_.rangeSettings) lastLevel = std::max(lastLevel, range.endLevel + 1);
        std::set<std::size_t> checkedTemplates;
        for (int level = 1; level <= lastLevel; ++level) {
            const bool custom = std::any_of(design_.customLevels.begin(), design_.customLevels.end(),
                                            [level](const CustomLevel& c) { return c.levelIndex == level; });
            if (custom) continue;
            const LevelRangeSettings* range = FindByRange(design_.rangeSettings, level);
            const std::size_t index = static_cast<std::size_t>(range - design_.rangeSettings.data());
            if (checkedTemplates.insert(index).second) {
                const std::string pointer = Pointer("rangeSettings", index) + "/settings";
                CheckTemplateList(range->settings.firstLayers, pointer + "/firstLayers", false);
                CheckTemplateList(range->settings.layers, pointer + "/layers", false);
            }
            CheckDraw(*range, index, LongestLength(*FindByRange(design_.lengthSettings, level)), level);
        }
    }

    void CheckDraw(const LevelRangeSettings& range, std::size_t index, int length, int level) {
        const RangeSettings& draw = range.settings;
        const std::string pointer = Pointer("rangeSettings", index) + "/settings";
        const bool firstInPool =
            std::any_of(draw.firstLayers.begin(), draw.firstLayers.end(), [&](const std::string& f) {
                return std::find(draw.layers.begin(), draw.layers.end(), f) != draw.layers.end();
            });
        const int pool = static_cast<int>(draw.layers.size());
        const std::string why =
            "level " + std::to_string(level) + " can have " + std::to_string(length) + " layers";
        if (length >= 1 && draw.firstLayers.empty())
            Report(pointer + "/firstLayers", "needs a template: " + why);
        if (length < 2) return;
        if (draw.enableNoSameLayer) {
            const int needed = length - 1 + (firstInPool ? 1 : 0);
            if (pool < needed)
                Report(pointer + "/layers", "with no template twice, needs " + std::to_string(needed) +
                                                " templates, has " + std::to_string(pool) + ": " + why);
        } else if (draw.enableNoSameContinousLayer) {
            const int needed = firstInPool ? 2 : 1;
            if (pool < needed)
                Report(pointer + "/layers", "with no template twice in a row, needs " +
                                                std::to_string(needed) + " templates, has " +
                                                std::to_string(pool) + ": " + why);
        } else if (pool == 0) {
            Report(pointer + "/layers", "needs a template: " + why);
        }
    }

    // One report per field: the first level that breaks it explains it.
    void Report(const std::string& pointer, std::string message) {
        if (reported_.insert(pointer).second) Error(pointer, std::move(message));
    }

    const LevelDesign& design_;
    LevelDesignUse use_;
    std::string_view file_;
    std::vector<eq::AssetError>& errors_;
    std::map<std::string, LayerTemplateInfo> measured_;
    std::set<std::string> reported_;
};

}  // namespace

void CheckLevelDesign(const LevelDesign& _design, LevelDesignUse _use, std::string_view _file,
                      std::vector<eq::AssetError>& _errors) {
    DesignChecker(_design, _use, _file, _errors).Run();
}
