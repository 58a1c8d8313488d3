/*
 * Looks up designs by name in small lists built in memory and checks both the answer and what is
 * logged. A miss is answered differently from list to list: some log and give the first entry,
 * some give it silently, and the pole tiling has a fixed value of its own. LogCapture collects the
 * messages, so each test creates it before the lookups whose log it checks.
 */
#include <string>

#include <gtest/gtest.h>

#include "design/AiSettings.h"
#include "design/ArtSettings.h"
#include "design/BossLevelSettings.h"
#include "design/EnvironmentSettings.h"
#include "design/StoreSettings.h"
#include "design/VibrationSettings.h"
#include "engine/assets/AssetTestSupport.h"

namespace {

using eq::test::LogCapture;

VibrationSettings TwoVibrations() {
    VibrationSettings settings;
    settings.vibration.resize(2);
    settings.vibration[0].vibrationName = "Strong";
    settings.vibration[1].vibrationName = "Soft";
    settings.vibration[1].collectCoin = eq::HapticType::Selection;
    return settings;
}

TEST(CatalogueLookup, NamedDesignsAreFoundByExactName) {
    const VibrationSettings vibrations = TwoVibrations();
    LogCapture log;
    // "Soft" is the second entry, so a hit cannot be confused with the first-entry answer that a
    // miss gets.
    EXPECT_EQ(vibrations.GetVibration("Soft").collectCoin, eq::HapticType::Selection);
    EXPECT_TRUE(log.errors.empty());
}

TEST(CatalogueLookup, MissesLogTheirMessageAndAnswerWithTheFirstEntry) {
    const VibrationSettings vibrations = TwoVibrations();
    AiSettings ai;
    ai.aiDesign.resize(2);
    ai.aiDesign[0].aiName = "NoAi";
    ai.aiDesign[1].aiName = "Rivals";
    EnvironmentSettings environment;
    environment.environmentSkins.resize(2);
    environment.environmentSkins[0].environtmentName = "Meadow";
    environment.environmentSkins[1].environtmentName = "Desert";

    struct Case {
        std::string found;
        std::string first;
        std::string message;
    };
    LogCapture log;
    // The lookups run while this table is being built, and braced initialisers are evaluated in
    // written order. That is why log has to exist first and why log.errors[i] belongs to cases[i].
    const Case cases[] = {
        // Names are case-sensitive: "soft" is not "Soft".
        {vibrations.GetVibration("soft").vibrationName, "Strong", "Vibration Settings: soft not found!"},
        {ai.GetAiDesign("Bots").aiName, "NoAi", "Ai Settings: Bots not found!"},
        {environment.GetEnvironmentSkin("Moon").environtmentName, "Meadow",
         "Environtment Skin Moon not found!"},
    };
    // Stops the test if a message is missing or extra, since the loop indexes both lists with the
    // same i.
    ASSERT_EQ(log.errors.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(log.errors[i], cases[i].message);
        EXPECT_EQ(cases[i].found, cases[i].first) << cases[i].message;
    }
}

// The same first-entry answer as above but without a message, so a caller cannot learn of the miss
// from the log.
TEST(CatalogueLookup, ArtAndBossMissesAnswerWithTheFirstEntrySilently) {
    ArtSettings art;
    art.artDesign.resize(2);
    art.artDesign[0].artDesignName = "Main";
    art.artDesign[1].artDesignName = "Calm";
    BossLevelSettings boss;
    boss.bossLevels.resize(2);
    boss.bossLevels[0].bossLevelName = "Boss";
    boss.bossLevels[1].bossLevelName = "Hard";

    LogCapture log;
    EXPECT_EQ(art.GetArtDesign("Calm").artDesignName, "Calm");
    EXPECT_EQ(art.GetArtDesign("Loud").artDesignName, "Main");
    EXPECT_EQ(boss.GetBossLevelDesign("Hard").bossLevelName, "Hard");
    EXPECT_EQ(boss.GetBossLevelDesign("Easy").bossLevelName, "Boss");
    EXPECT_TRUE(log.errors.empty());
}

TEST(CatalogueLookup, AnEmptyCatalogueAnswersWithANewDesign) {
    const VibrationSettings empty;
    LogCapture log;
    // There is no first entry to fall back on, so the answer is a default-built design with its
    // own name and haptics. The miss is still logged on each call, which makes two errors for two
    // calls.
    EXPECT_EQ(empty.GetVibration("Any").vibrationName, "DefaultVibration");
    EXPECT_EQ(empty.GetVibration("Any").playerDie, eq::HapticType::HeavyImpact);
    EXPECT_EQ(log.errors.size(), 2u);
}

// Two common characters stand on either side of a rare one, so the rarity lists have to filter and
// keep the order. Ghost is only in the achievement list. Gold starts as a copy of Classic and then
// has its name, materials and tiling overwritten, so a lookup that picks the wrong pole shows up
// in each of them.
StoreSettings SmallStore() {
    StoreSettings store;
    store.storePrimary = {{"Pip", CoinPrimaryType::Common, "Characters/Pip", ""},
                          {"Ruby", CoinPrimaryType::Rare, "Characters/Ruby", ""},
                          {"Juno", CoinPrimaryType::Common, "Characters/Juno", ""},
                          {"Onyx", CoinPrimaryType::Legendary, "Characters/Onyx", ""}};
    PrimaryAchivementDesign ghost;
    ghost.achType = AchievementType::DieTimes;
    ghost.characterInfo = {"Ghost", CoinPrimaryType::Common, "Characters/Ghost", ""};
    store.achPrimary = {ghost};
    SecondaryAchivementDesign classic;
    classic.poleName = "Classic";
    classic.poleMaterial = "Materials/Poles/Classic";
    classic.poleCollectFlashMaterial = "Materials/Effects/ClassicFlash";
    classic.poleMaterialTiling = {1, 4};
    SecondaryAchivementDesign gold = classic;
    gold.poleName = "Gold";
    gold.poleMaterial = "Materials/Poles/Gold";
    gold.poleCollectFlashMaterial = "Materials/Effects/GoldFlash";
    gold.poleMaterialTiling = {2, 8};
    store.itemStore = {classic, gold};
    return store;
}

TEST(StoreLookup, PoleLookupsFallBackToTheFirstPole) {
    const StoreSettings store = SmallStore();
    LogCapture log;
    EXPECT_EQ(store.GetStorePoleMaterial("Gold"), "Materials/Poles/Gold");
    EXPECT_EQ(store.GetPoleMaterialTiling("Gold"), glm::vec2(2, 8));
    EXPECT_TRUE(log.errors.empty());

    EXPECT_EQ(store.GetPoleCollectFlashMaterial("Wood"), "Materials/Effects/ClassicFlash");
    EXPECT_TRUE(log.errors.empty()) << "only the pole material lookup reports a miss";
    // The tiling of a missing pole is untiled, not the first pole's.
    EXPECT_EQ(store.GetPoleMaterialTiling("Wood"), glm::vec2(1, 1));
    EXPECT_TRUE(log.errors.empty());

    // The lookup that logs comes last, because the checks above need the log to be still empty.
    EXPECT_EQ(store.GetStorePoleMaterial("Wood"), "Materials/Poles/Classic");
    EXPECT_EQ(log.errors, std::vector<std::string>{"Pole: Wood not found!"});
}

TEST(StoreLookup, CharacterTemplatesComeFromCoinThenAchievementCharacters) {
    const StoreSettings store = SmallStore();
    LogCapture log;
    EXPECT_EQ(store.GetStoreCharacterPrefab("Ruby"), "Characters/Ruby");
    // Ghost is absent from the coin characters, so this hit needs the second list. Not finding it
    // in the first list alone must not be logged.
    EXPECT_EQ(store.GetStoreCharacterPrefab("Ghost"), "Characters/Ghost");
    EXPECT_TRUE(log.errors.empty());
    // A name in neither list gets the first coin character, and one message for the whole search.
    EXPECT_EQ(store.GetStoreCharacterPrefab("Nobody"), "Characters/Pip");
    EXPECT_EQ(log.errors, std::vector<std::string>{"Cahracter: Nobody not found!"});
}

TEST(StoreLookup, UnlockableNamesListCoinThenAchievementCharactersAndThePoles) {
    StoreSettings store = SmallStore();
    // Adding a vector's own element to it is allowed by the standard, even when the vector has to
    // reallocate.
    store.achPrimary.push_back(store.achPrimary.front());
    store.achPrimary.back().characterInfo.characterName = "Ruby";  // in both lists: listed twice
    const UnlockCatalogue names = store.UnlockableNames();
    // The two lists are joined without removing duplicates, so users of this list cannot take its
    // names to be unique.
    EXPECT_EQ(names.characters, (std::vector<std::string>{"Pip", "Ruby", "Juno", "Onyx", "Ghost", "Ruby"}));
    EXPECT_EQ(names.poles, (std::vector<std::string>{"Classic", "Gold"}));
}

TEST(StoreLookup, RarityListsAreFreshCopiesInCatalogueOrder) {
    const StoreSettings store = SmallStore();
    std::vector<StorePrimaryDesign> common = store.commonCharacters();
    ASSERT_EQ(common.size(), 2u);
    EXPECT_EQ(common[0].characterName, "Pip");
    EXPECT_EQ(common[1].characterName, "Juno");
    EXPECT_EQ(store.rareCharacters().size(), 1u);
    EXPECT_EQ(store.legendaryCharacters().at(0).characterName, "Onyx");

    // Renaming and clearing the returned list must reach neither the catalogue nor the result of
    // the next call.
    common[0].characterName = "Changed";
    common.clear();
    EXPECT_EQ(store.storePrimary[0].characterName, "Pip");
    EXPECT_EQ(store.commonCharacters().size(), 2u);
}

TEST(StoreLookup, AnEmptyStoreAnswersWithEmptyPaths) {
    const StoreSettings store;
    LogCapture log;
    EXPECT_EQ(store.GetStorePoleMaterial("Any"), "");
    EXPECT_EQ(store.GetEatPoleFlashMaterial("Any"), "");
    EXPECT_EQ(store.GetStoreCharacterPrefab("Any"), "");
    // Three lookups but two errors: the pole material and the character report their misses, while
    // the flash material stays silent.
    EXPECT_EQ(log.errors.size(), 2u);
}

TEST(SkinCaches, MaterialsAndPartsAreFoundByTheirNamesAndFollowListChanges) {
    EnvironmentDesign skin;
    skin.skinMaterials = {"Materials/Skins/Desert/Ground", "Materials/Skins/Desert/Rail"};
    skin.androidSkinPrefabsOverrides = {"Layers/Skins/Desert/Tree"};

    // The name is the last part of the path. A miss gives a null pointer, so the result is checked
    // before it is dereferenced.
    ASSERT_NE(skin.GetSkinMaterial("Rail"), nullptr);
    EXPECT_EQ(*skin.GetSkinMaterial("Rail"), "Materials/Skins/Desert/Rail");
    // This miss also prepares the end of the test: the same name must be found once its material
    // is added, so a miss may not be remembered.
    EXPECT_EQ(skin.GetSkinMaterial("Metal"), nullptr);
    ASSERT_NE(skin.GetSkinPrefab("Tree"), nullptr);
    EXPECT_EQ(*skin.GetSkinPrefab("Tree"), "Layers/Skins/Desert/Tree");
    EXPECT_EQ(skin.GetSkinPrefab("Rock"), nullptr);

    // A debug edit that adds a material is seen at the next lookup.
    skin.skinMaterials.push_back("Materials/Skins/Desert/Metal");
    ASSERT_NE(skin.GetSkinMaterial("Metal"), nullptr);
    EXPECT_EQ(*skin.GetSkinMaterial("Metal"), "Materials/Skins/Desert/Metal");
}

}  // namespace
