/*
 * Opens the shipped pole popup in its two modes and checks the percentage text, the slider, the
 * icon and which button container is shown. A preview takes its share from the
 * AchievementManager's PoleProgress at the time of Open, while a fresh unlock shows the full way
 * whatever that value is. The formatting of odd values is tested on PercentText alone, without
 * opening the popup.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/ui/Slider.h"
#include "progression/AchievementManager.h"
#include "ui/UiSceneTest.h"
#include "ui/popups/UnlockSecondaryAchPopup.h"

namespace {

// The icon path follows from the name: "Gold" gives "Sprites/Poles/Gold", which the preview test
// expects on the popup's icon.
SecondaryAchivementDesign Pole(const std::string& name, int level) {
    SecondaryAchivementDesign design;
    design.poleName = name;
    design.levelToComplete = level;
    design.uiPoleImage = "Sprites/Poles/" + name;
    return design;
}

// The shipped pole popup over the flow fixtures' UI, with an achievement manager whose way to the
// next pole the test sets.
class PoleUnlockPopupTest : public UiSceneTest {
protected:
    PoleUnlockPopupTest() {
        // The manager's popup field is pointed at this instance, so calls through `ui` reach the
        // shipped popup and not the fixture's simple one.
        popup = eq::Instantiate(*eq::Resources::Load<eq::Template>("UI/UnlockPoleAchPopup"), root->transform());
        ui->unlockPoleAchPopup = popup->GetComponent<UnlockSecondaryAchPopup>();
        achievements = root->AddComponent<AchievementManager>();
    }

    // The path runs from the popup's root and must lead to a node that carries a Text.
    std::string TextAt(const std::string& path) const {
        return popup->transform()->Find(path)->gameObject()->GetComponent<eq::ui::Text>()->text;
    }
    bool ShownAt(const std::string& path) const {
        return popup->transform()->Find(path)->gameObject()->activeSelf();
    }
    float Slider() const { return ui->unlockPoleAchPopup->progress->value; }

    eq::GameObject* popup = nullptr;
    AchievementManager* achievements = nullptr;
};

TEST_F(PoleUnlockPopupTest, APreviewReadsTheWayToTheNextPoleAsAPercentage) {
    struct Case {
        float progress;
        const char* text;
        float slider;
    };
    // Text and slider differ on purpose: 0.05 is padded to "05%", a third is rounded to "33%", and
    // 0.996 rounds up to "100%" while the slider stays at 0.996.
    const Case cases[] = {
        {0.05f, "05%", 0.05f}, {1.0f / 3.0f, "33%", 1.0f / 3.0f}, {0.25f, "25%", 0.25f},
        {0, "00%", 0},         {0.996f, "100%", 0.996f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Must be set before Open, which reads it.
        achievements->PoleProgress = c.progress;
        ui->unlockPoleAchPopup->Open(Pole("Gold", 12), false);
        ASSERT_TRUE(popup->activeSelf());
        EXPECT_EQ(TextAt("Card/Progress/Text"), c.text);
        EXPECT_NEAR(Slider(), c.slider, 1e-6f);
        EXPECT_TRUE(ShownAt("Card/OkContainer"));
        EXPECT_FALSE(ShownAt("Card/UseContainer"));
        EXPECT_EQ(ui->unlockPoleAchPopup->poleIcon->sprite, "Sprites/Poles/Gold");
        // Closing between cases makes the activeSelf check above prove that each Open shows the
        // popup again.
        ui->unlockPoleAchPopup->Close();
    }
}

TEST_F(PoleUnlockPopupTest, AFreshUnlockReadsAHundredAndOffersTheUseButton) {
    // A value that would read "25%" in a preview, so the "100%" below can only come from the
    // unlock flag.
    achievements->PoleProgress = 0.25f;
    ui->unlockPoleAchPopup->Open(Pole("Wood", 5), true);
    EXPECT_EQ(TextAt("Card/Progress/Text"), "100%");
    EXPECT_FLOAT_EQ(Slider(), 1);
    EXPECT_TRUE(ShownAt("Card/UseContainer"));
    EXPECT_FALSE(ShownAt("Card/OkContainer"));
}

// The way is not clamped and two poles at one level leave none to go; the text still reads as a
// share of the way, never a sign or a minus the player cannot make sense of.
TEST_F(PoleUnlockPopupTest, AWayOutsideZeroToOneReadsAsNoneOrAllOfIt) {
    struct Case {
        float progress;
        const char* text;
    };
    // NaN compares false with every number, so a clamp made of plain comparisons can let it
    // through; it has to read as none of the way.
    const Case cases[] = {
        {-0.25f, "00%"},
        {std::nanf(""), "00%"},
        {INFINITY, "100%"},
        {-INFINITY, "00%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UnlockSecondaryAchPopup::PercentText(c.progress), c.text);
    }
}

}  // namespace
