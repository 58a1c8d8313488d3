/*
 * Checks one level design against what building levels from it needs and appends errors for what
 * breaks it, leaving the design unchanged. CheckLevelDesign makes a DesignChecker for a single
 * run, which goes through the template lists first, then the length, range and speed entries, and
 * last either the patterns or the random draws, whichever the design uses. The draw check picks
 * sample levels from the borders of the ranges and works out the longest track each can have.
 * Template measurements and the draw fields already reported are kept for the run, so repeated
 * names and levels add little.
 */
#include "level/LevelDesignCheck.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "design/LevelDesign.h"
#include "design/RangeRule.h"
#include "level/LayerTemplateInfo.h"
#include "level/PatternEntry.h"

namespace {

// Beyond any track a player could run: a level this long would take an hour to build and to play.
constexpr std::int64_t kMostLayers = 1000;
constexpr int kMostStreamedLayers = 50;
// Metres per second; the fastest designs run at about 12.
constexpr float kFastestSpeed = 100;
constexpr float kLongestAcceleration = 60;

// Serves one run over one design. It holds references to the design and the error list and a view
// of the file name, so these must outlive it; the temporary in CheckLevelDesign keeps to that.
class DesignChecker {
public:
    DesignChecker(const LevelDesign& design, LevelDesignUse use, std::string_view file,
                  std::vector<eq::AssetError>& errors)
        : design_(design), use_(use), file_(file), errors_(errors) {}

    void Run() {
        // The true marks a list that may not be empty. The boss lists are held to it only when
        // boss levels are in use, while a custom level may have no layers.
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
        CheckStreaming();
        CheckRanges(design_.lengthSettings, "lengthSettings");
        CheckRanges(design_.rangeSettings, "rangeSettings");
        CheckRanges(design_.speedSettings, "speedSettings");
        CheckLengths();
        CheckSpeeds();
        // The two ways of choosing layers exclude each other: with the pattern ranges
        // LevelLoadedInfo leaves the range record empty, so there is no draw to check.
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
        // One template can stand in many lists. It is measured at its first use and later uses
        // read the stored result, yet each place that names it still gets its own error.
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

    void CheckStreaming() {
        const auto check = [&](int count, const char* field) {
            if (count < 0 || count > kMostStreamedLayers)
                Error("/levelDesign/" + std::string(field), "needs 0 to " +
                                                                std::to_string(kMostStreamedLayers) +
                                                                " layers, has " + std::to_string(count));
        };
        check(design_.backLayerNumber, "backLayerNumber");
        check(design_.frontLayerNumber, "frontLayerNumber");
    }

    // A range that ends before it starts serves no level: its entry is dead weight, and a typo.
    template <class Ranged>
    void CheckRanges(const std::vector<Ranged>& entries, std::string_view list) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].endLevel < entries[i].startLevel)
                Error(Pointer(list, i) + "/endLevel", "ends (" + std::to_string(entries[i].endLevel) +
                                                          ") before it starts (" +
                                                          std::to_string(entries[i].startLevel) + ")");
        }
    }

    void CheckLengths() {
        for (std::size_t i = 0; i < design_.lengthSettings.size(); ++i) {
            const LevelLengthSettings& length = design_.lengthSettings[i];
            // The tests are chained so that an entry gives at most one length error. Example:
            // baseLength 990 with lengthModifier 20 and a chance of 0.5 can reach 1010 layers,
            // above 1000, and is reported; with a chance of -1 it stays at 990 and passes.
            if (length.baseLength < 0)
                Error(Pointer("lengthSettings", i) + "/baseLength", "a length cannot be negative");
            else if (ShortestLength(length) < 0)
                Error(Pointer("lengthSettings", i) + "/lengthModifier",
                      "baseLength with the modifier can come out negative (" +
                          std::to_string(ShortestLength(length)) + ")");
            else if (LongestLength(length) > kMostLayers)
                Error(Pointer("lengthSettings", i) + "/baseLength",
                      "a level can have " + std::to_string(LongestLength(length)) +
                          " layers, more than the " + std::to_string(kMostLayers) + " any track can take");
        }
    }

    void CheckSpeeds() {
        for (std::size_t i = 0; i < design_.speedSettings.size(); ++i) {
            const SpeedSettings& speed = design_.speedSettings[i];
            // Written so that NaN fails too.
            if (!(speed.levelSpeed > 0 && speed.levelSpeed <= kFastestSpeed))
                Error(Pointer("speedSettings", i) + "/levelSpeed",
                      "a running speed must be above 0 and at most " + Number(kFastestSpeed) + " m/s, got " +
                          Number(speed.levelSpeed));
            // Zero is allowed here, unlike for the speed. The negated form again refuses NaN, as
            // each of these comparisons with it is false.
            if (!(speed.accTime >= 0 && speed.accTime <= kLongestAcceleration))
                Error(Pointer("speedSettings", i) + "/accTime", "the time to reach the speed must be 0 to " +
                                                                    Number(kLongestAcceleration) +
                                                                    " s, got " + Number(speed.accTime));
        }
    }

    static std::string Number(float value) {
        // A stream prints 100 as "100", where std::to_string would give "100.000000".
        std::ostringstream text;
        text << value;
        return text.str();
    }

    // The modifier can apply whenever its chance is not negative (a draw of exactly 0 applies it even at 0).
    static bool ModifierCanApply(const LevelLengthSettings& length) {
        return length.lengthModifierChance >= 0;
    }
    // Worked out wide, so no design value can overflow them.
    static std::int64_t ShortestLength(const LevelLengthSettings& length) {
        // The sign of the modifier does not matter, as its size is taken off here and added in
        // LongestLength. Example: baseLength 5 with lengthModifier -7 and a chance of 0.3 gives -2
        // here and 12 there.
        const std::int64_t base = length.baseLength;
        if (!ModifierCanApply(length)) return base;
        return std::min(base, base - std::abs(std::int64_t{length.lengthModifier}));
    }
    static std::int64_t LongestLength(const LevelLengthSettings& length) {
        const std::int64_t base = length.baseLength;
        if (!ModifierCanApply(length)) return base;
        return base + std::abs(std::int64_t{length.lengthModifier});
    }

    void CheckPatterns() {
        if (design_.customLevels.empty())
            Error("/levelDesign/customLevels", "the pattern ranges need at least one custom level");
        for (std::size_t i = 0; i < design_.rangeSettings.size(); ++i) {
            const std::vector<std::string>& pattern =
                design_.rangeSettings[i].newRangeSettings.endlessLevelPattern;
            const std::string pointer = Pointer("rangeSettings", i) + "/newRangeSettings/endlessLevelPattern";
            // An empty pattern needs its own error, because the loop below finds nothing to report
            // in it.
            if (pattern.empty()) Error(pointer, "a pattern needs at least one custom level number");
            for (std::size_t k = 0; k < pattern.size(); ++k)
                if (!ParsePatternEntry(pattern[k]))
                    Error(pointer + "/" + std::to_string(k),
                          "\"" + pattern[k] + "\" is not a custom level number");
        }
    }

    // Which entries serve a level changes only where a range starts or ends, so one level of each
    // stretch between those numbers stands for the whole stretch (custom levels aside).
    std::vector<std::int64_t> StretchStarts() const {
        // Levels count from 1 here, so 1 opens the first stretch even when no range starts there.
        // The set sorts the numbers and drops duplicates. Example: lengths for 1 to 5 and 6 to 10
        // with one range for 1 to 10 give 1, 6, 11 and the end mark, so levels 1, 6 and 11 are
        // tried.
        std::set<std::int64_t> starts{1};
        const auto add = [&](const auto& entries) {
            for (const auto& entry : entries) {
                starts.insert(std::max<std::int64_t>(1, entry.startLevel));
                // A range includes its endLevel, so the change comes one level later. The sum is
                // taken in 64 bits because endLevel may be the largest int.
                starts.insert(std::max<std::int64_t>(1, std::int64_t{entry.endLevel} + 1));
            }
        };
        add(design_.lengthSettings);
        add(design_.rangeSettings);
        // The end mark, one past the largest int, closes the last stretch. No start or end can lie
        // beyond it, so it is the last element and each sample level below it fits an int.
        starts.insert(std::int64_t{std::numeric_limits<int>::max()} + 1);
        return {starts.begin(), starts.end()};
    }

    bool IsCustom(std::int64_t level) const {
        return std::any_of(design_.customLevels.begin(), design_.customLevels.end(),
                           [level](const CustomLevel& c) { return c.levelIndex == level; });
    }

    void CheckRandomDraws() {
        // RequireEntries has already reported an empty list, and without both lists there is no
        // entry to look up.
        if (design_.lengthSettings.empty() || design_.rangeSettings.empty()) return;
        const std::vector<std::int64_t> starts = StretchStarts();
        // One range entry can serve several stretches. Its templates are looked at once, but the
        // draw is checked for each stretch, since the length can differ.
        std::set<std::size_t> checkedTemplates;
        for (std::size_t s = 0; s + 1 < starts.size(); ++s) {
            // A custom level brings its own layers and draws nothing, so the sample moves to the
            // first level of the stretch that does draw. Example: in a stretch from 6 to 10 with
            // custom levels 6 and 7, level 8 is tried; if 6 to 10 are all custom, the stretch is
            // skipped.
            std::int64_t level = starts[s];
            while (level < starts[s + 1] && IsCustom(level)) ++level;
            if (level >= starts[s + 1]) continue;
            const int n = static_cast<int>(level);
            const LevelRangeSettings* range = FindByRange(design_.rangeSettings, n);
            // The index comes from the pointer distance, so FindByRange has to return an element
            // of this very list.
            const std::size_t index = static_cast<std::size_t>(range - design_.rangeSettings.data());
            if (checkedTemplates.insert(index).second) {
                const std::string pointer = Pointer("rangeSettings", index) + "/settings";
                CheckTemplateList(range->settings.firstLayers, pointer + "/firstLayers", false);
                CheckTemplateList(range->settings.layers, pointer + "/layers", false);
            }
            // The longest length is the hardest case, as a longer track never asks for fewer
            // templates.
            CheckDraw(*range, index, LongestLength(*FindByRange(design_.lengthSettings, n)), n);
        }
    }

    // Treats a track as one template from firstLayers followed by length - 1 from layers, and
    // tests whether the two lists can supply that.
    void CheckDraw(const LevelRangeSettings& range, std::size_t index, std::int64_t length, int level) {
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
        // A track of one layer takes nothing from layers, so that list may then be empty.
        if (length < 2) return;
        if (draw.enableNoSameLayer) {
            // Example: 5 layers need 4 templates in layers, or 5 when the first layer can be one
            // of them too, because it then uses up one that may not come again.
            const std::int64_t needed = length - 1 + (firstInPool ? 1 : 0);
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
        // The pointer holds the entry's index, so the same field of two range entries gives two
        // reports. Levels are tried in rising order, so the report names the lowest sample level
        // that breaks the field.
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
