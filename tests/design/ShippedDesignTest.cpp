/*
 * Loads the settings files that ship with the game and checks them in two steps: each file must
 * read without errors under its registered kind, and the names inside must lead to something that
 * exists in another file or list. Level ranges, layer pools, skins, cohorts and store entries are
 * held to rules that a single file's reader could not judge alone. The design data is shared
 * state, so the fixture resets it around each test.
 */
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "design/DesignData.h"
#include "design/GameSettings.h"
#include "design/ArtSettings.h"
#include "design/CameraSettings.h"
#include "design/CohortSettings.h"
#include "design/DesignAssetKinds.h"
#include "design/EnvironmentSettings.h"
#include "design/LevelSettings.h"
#include "design/StoreSettings.h"
#include "design/VibrationSettings.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/AssetTestSupport.h"
#include "engine/assets/Resources.h"

// The design we ship: every file reads cleanly, and the parts fit together.
namespace {

// Turns a file such as Resources/Settings/LevelSettings/Short.json into the resource path
// "Settings/LevelSettings/Short": relative to the root, without extension and with forward slashes
// on every platform. Directory iteration has no fixed order, so the list is sorted to keep failure
// output stable.
std::vector<std::string> ShippedSettingsPaths() {
    const std::filesystem::path root = EQ_SOURCE_ASSETS "/Resources";
    std::vector<std::string> paths;
    for (const auto& item : std::filesystem::recursive_directory_iterator(root / "Settings")) {
        if (item.path().extension() != ".json") continue;
        std::filesystem::path relative = item.path().lexically_relative(root);
        relative.replace_extension();
        paths.push_back(relative.generic_string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

class ShippedDesign : public ::testing::Test {
protected:
    void SetUp() override { DesignData::ResetForTests(); }
    void TearDown() override { DesignData::ResetForTests(); }

    // Returns copies, so a test can set up or change a cohort without touching the loaded asset.
    // The name is filled in from the resource name, which later checks compare with the main
    // cohort and the debug list.
    static std::vector<CohortDesign> AllCohorts() {
        std::vector<CohortDesign> cohorts;
        for (const auto& [name, asset] :
             eq::Resources::LoadAll<CohortDesign>(CohortSettings::kCohortsFolder)) {
            cohorts.push_back(*asset);
            cohorts.back().name = name;
        }
        return cohorts;
    }
};

TEST_F(ShippedDesign, EveryDesignFileReadsWithoutErrors) {
    // The kinds must be registered before the loop, since Find answers null for a path without
    // one.
    RegisterDesignAssetKinds();
    const std::vector<std::string> paths = ShippedSettingsPaths();
    // A lower bound on the number of files: with few or none found, the loop below would pass
    // while checking next to nothing.
    EXPECT_GE(paths.size(), 11u + 4u);
    for (const std::string& path : paths) {
        const eq::AssetKinds::Check check = eq::AssetKinds::Find(path);
        // An assertion rather than an expectation, because the pointer is called two lines further
        // down.
        ASSERT_NE(check, nullptr) << path << " has no registered kind";
        std::vector<eq::AssetError> errors;
        check(path, errors);
        EXPECT_TRUE(errors.empty()) << eq::JoinErrors(errors);
    }
}

TEST_F(ShippedDesign, EveryCohortResolvesEachOfItsNamedDesigns) {
    const std::vector<CohortDesign> cohorts = AllCohorts();
    EXPECT_GE(cohorts.size(), 4u);
    // Taken by value because SetupCohort fills in the design members of the cohort it is called
    // on, and the list is const.
    for (CohortDesign cohort : cohorts) {
        SCOPED_TRACE(cohort.name);
        eq::test::LogCapture log;
        cohort.SetupCohort();
        // The streamed message is evaluated only when the check fails, so front() is not reached
        // on an empty list.
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
        ASSERT_TRUE(cohort.levelDesign);
        // Comparing names, not just testing for a result, also catches a look-up that ended at a
        // different design from the one the cohort asked for.
        EXPECT_EQ(cohort.artDesign->artDesignName, cohort.core.artSettingsName);
        EXPECT_EQ(cohort.vibrationDesign->vibrationName, cohort.core.vibrationSettingsName);
        EXPECT_EQ(cohort.aiDesign->aiName, cohort.core.aiSettingsName);
        EXPECT_TRUE(cohort.cameraDesign);
        EXPECT_TRUE(cohort.core.enableBossLevel);
        EXPECT_EQ(cohort.core.bossLevelPace, 5);
        EXPECT_GE(cohort.protoVariables.playerLevels, 2);
        EXPECT_NE(cohort.protoVariables.minLandSetting.charVelocityReference,
                  cohort.protoVariables.maxLandSetting.charVelocityReference);
        EXPECT_FALSE(cohort.incrementals.idleCoins.empty());
        EXPECT_FALSE(cohort.protoVariables.poleVisual.empty());
        // The default character must be one the store can build.
        eq::test::LogCapture storeLog;
        // The result is dropped on purpose: the check rests on the store logging no error while it
        // looks up the character. The separate capture keeps these errors apart from those of the
        // setup above.
        DesignData::StoreSettings().GetStoreCharacterPrefab(cohort.playerEffects.defaultCharacter);
        EXPECT_TRUE(storeLog.errors.empty());
    }
}

TEST_F(ShippedDesign, TheCohortCatalogueNamesTheVariantsWeTest) {
    const CohortSettings& catalogue = DesignData::CohortSettings();
    EXPECT_FALSE(catalogue.liveCohorts.empty());
    std::set<std::string> debugNames;
    for (const auto& ref : catalogue.debugScreenCohorts) debugNames.insert(ref.path());
    const std::vector<CohortDesign> cohorts = AllCohorts();
    // Each flag turns true once any cohort offers that variant, so the variants may be spread over
    // several cohorts. All four are required at the end.
    bool spline = false, bumpers = false, elastic = false, main = false;
    for (const CohortDesign& cohort : cohorts) {
        main |= cohort.name == DesignData::Settings().mainCohort;
        spline |= cohort.mechanics.movementInfo.useSplinePath;
        bumpers |= cohort.mechanics.movementInfo.cameraType == CameraType::Bumpers;
        elastic |= cohort.protoVariables.poleVisual == "Poles/ElasticPole";
        // The debug list holds full resource paths while a cohort carries only its bare name, so
        // the folder is put in front before comparing.
        EXPECT_TRUE(debugNames.count(std::string(CohortSettings::kCohortsFolder) + "/" + cohort.name))
            << cohort.name << " is missing from the debug list";
    }
    EXPECT_TRUE(main && spline && bumpers && elastic);
}

// Walks the ranges in list order, with next as the level that must start the following one. For
// {1, 10}, {11, 50} it goes 1, 11, 51 and passes; a second range starting at 12 leaves a gap and
// one starting at 10 overlaps, and both fail. A list in the wrong order fails as well. The
// assertion on an empty list leaves only this helper, so the calling test goes on.
void ExpectRangesCoverOneToFifty(const std::vector<std::pair<int, int>>& ranges, const std::string& what) {
    ASSERT_FALSE(ranges.empty()) << what;
    int next = 1;
    for (const auto& [start, end] : ranges) {
        EXPECT_EQ(start, next) << what << ": ranges must follow each other without gaps";
        EXPECT_LE(start, end) << what;
        next = end + 1;
    }
    // next is one past the last covered level, so covering level 50 means reaching at least 51.
    EXPECT_GE(next, 51) << what;
}

// Works for each entry type with startLevel and endLevel, which lets the length, range and speed
// lists share one coverage check.
template <class Ranged>
std::vector<std::pair<int, int>> RangesOf(const std::vector<Ranged>& entries) {
    std::vector<std::pair<int, int>> ranges;
    for (const Ranged& entry : entries) ranges.emplace_back(entry.startLevel, entry.endLevel);
    return ranges;
}

// True only if the whole text is one number that fits an int: "12" passes, while "", "12a", " 12"
// and "+12" fail. A minus sign is accepted. After a failure number is not to be used, since "12a"
// still stores 12.
bool IsDecimal(const std::string& text, int& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

TEST_F(ShippedDesign, LevelDesignsCoverEveryLevelAndRespectTheirLimits) {
    const auto designs = eq::Resources::LoadAll<LevelDesignSo>("Settings/LevelSettings");
    EXPECT_GE(designs.size(), 3u);
    bool anyPatterns = false;
    for (const auto& [name, asset] : designs) {
        const LevelDesign& level = asset->levelDesign;
        SCOPED_TRACE(name);
        for (const auto* list :
             {&level.startLayer, &level.finishLayer, &level.bossStartLayer, &level.bossFinishLayer})
            EXPECT_FALSE(list->empty());
        EXPECT_GT(level.frontLayerNumber, 0);
        ExpectRangesCoverOneToFifty(RangesOf(level.lengthSettings), "length");
        ExpectRangesCoverOneToFifty(RangesOf(level.rangeSettings), "range");
        ExpectRangesCoverOneToFifty(RangesOf(level.speedSettings), "speed");
        int longest = 0;
        for (const LevelLengthSettings& length : level.lengthSettings) {
            // The modifier can shorten a level as well as lengthen it. A base of 4 with a modifier
            // of 3 just passes, since the shortest level still has length 1.
            EXPECT_GE(length.baseLength - length.lengthModifier, 1);
            // The maximum over all length entries, not per range. The pool check below uses it as
            // the worst case for each range, whichever levels that range covers.
            longest = std::max(longest, length.baseLength + length.lengthModifier);
        }
        for (const SpeedSettings& speed : level.speedSettings) EXPECT_GT(speed.levelSpeed, 0);
        for (const CustomLevel& custom : level.customLevels) EXPECT_FALSE(custom.layers.empty());

        anyPatterns |= level.useNewRangeSettings;
        for (const LevelRangeSettings& range : level.rangeSettings) {
            SCOPED_TRACE("range " + std::to_string(range.startLevel));
            // A design uses either patterns or random draws. With patterns on, the draw settings
            // are not checked, hence the continue at the end of this block.
            if (level.useNewRangeSettings) {
                ASSERT_FALSE(range.newRangeSettings.endlessLevelPattern.empty());
                for (const std::string& entry : range.newRangeSettings.endlessLevelPattern) {
                    int number = 0;
                    ASSERT_TRUE(IsDecimal(entry, number)) << entry;
                    // An exact match is required here because GetCustomLevelByIndex would hide a
                    // wrong number by answering with the first custom level.
                    const bool named =
                        std::any_of(level.customLevels.begin(), level.customLevels.end(),
                                    [&](const CustomLevel& c) { return c.levelIndex == number; });
                    EXPECT_TRUE(named) << "pattern entry " << entry << " names no custom level";
                }
                continue;
            }
            const RangeSettings& draw = range.settings;
            EXPECT_FALSE(draw.firstLayers.empty());
            EXPECT_GE(draw.layers.size(), 2u);
            if (draw.enableNoSameLayer) {
                // The pool must last for the longest level, the first pick included when it is in the pool.
                for (const std::string& first : draw.firstLayers) {
                    const bool inPool = std::count(draw.layers.begin(), draw.layers.end(), first) > 0;
                    // With a longest level of 6, a first pick from outside the pool leaves 5
                    // layers to draw, so 5 are enough. If the first pick is also in the pool it
                    // uses up one of them, and 6 are needed.
                    EXPECT_GE(static_cast<int>(draw.layers.size()), longest - 1 + (inPool ? 1 : 0));
                }
            }
            if (level.levelDesignName.starts_with("Spline")) {
                for (const std::string& layer : draw.layers)
                    EXPECT_FALSE(layer.starts_with("Layers/Corner")) << "corners do not turn a spline path";
            }
        }
    }
    EXPECT_TRUE(anyPatterns);
}

TEST_F(ShippedDesign, CatalogueEntriesReferToEachOther) {
    std::set<std::string> skins;
    bool debugSkin = false;
    // The skin names are gathered first, so that the art designs below can be checked against the
    // complete set.
    for (const EnvironmentDesign& skin : DesignData::EnvironmentSettings().environmentSkins) {
        skins.insert(skin.environtmentName);
        debugSkin |= skin.isDebugSkin;
        EXPECT_FALSE(skin.skyboxMaterial.empty()) << skin.environtmentName;
    }
    // The set drops duplicates, so this asks for five different names, not merely five entries.
    EXPECT_GE(skins.size(), 5u);
    EXPECT_TRUE(debugSkin);
    // The normal and the boss skin lists obey the same rules: neither may be empty, and each name
    // must be among the skins gathered above.
    for (const ArtDesign& art : DesignData::ArtDesign().artDesign)
        for (const LevelSkin* list : {&art.levelSkins, &art.bossLevelSkin}) {
            EXPECT_FALSE(list->levelSkins.empty()) << art.artDesignName;
            for (const std::string& skin : list->levelSkins)
                EXPECT_TRUE(skins.count(skin)) << art.artDesignName << " names the unknown skin " << skin;
        }
    EXPECT_GE(DesignData::CameraSettings().cameraDesign().size(), 2u);
    EXPECT_FALSE(DesignData::VibrationSettings().vibration.empty());
    EXPECT_FALSE(DesignData::Settings().perfectText.empty());
}

TEST_F(ShippedDesign, TheStoreSellsEveryRarityAndRewardsEveryAchievementKind) {
    const StoreSettings& store = DesignData::StoreSettings();
    EXPECT_GE(store.storePrimary.size(), 9u);
    EXPECT_FALSE(store.commonCharacters().empty());
    EXPECT_FALSE(store.rareCharacters().empty());
    EXPECT_FALSE(store.legendaryCharacters().empty());
    std::set<AchievementType> kinds;
    std::set<std::string> names;
    for (const StorePrimaryDesign& character : store.storePrimary) names.insert(character.characterName);
    for (const PrimaryAchivementDesign& achievement : store.achPrimary) {
        kinds.insert(achievement.achType);
        names.insert(achievement.characterInfo.characterName);
        EXPECT_GT(achievement.targetToReach, 0);
    }
    EXPECT_EQ(kinds.size(), 5u);
    // Both lists feed one set, so the sizes agree only if no name repeats within a list or between
    // the two. Nine store characters and five achievement characters, say, must give 14 names.
    EXPECT_EQ(names.size(), store.storePrimary.size() + store.achPrimary.size()) << "names are unlock keys";

    EXPECT_EQ(store.itemStore.size(), 5u);
    std::set<int> levels;
    for (const SecondaryAchivementDesign& pole : store.itemStore) levels.insert(pole.levelToComplete);
    EXPECT_EQ(levels.size(), store.itemStore.size()) << "poles unlock at distinct levels";
    // The set is ordered, so its first element is the lowest unlock level.
    EXPECT_GT(*levels.begin(), 1) << "a first pole at level 1 leaves no progress range";
}

}  // namespace
