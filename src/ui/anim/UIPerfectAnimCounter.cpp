/*
 * Listens for player scores while enabled and counts those that arrive in time. Each counted score
 * moves the deadline on by the design's pace; reaching the design's count clears the streak and
 * shows a random perfect text.
 */
#include "ui/anim/UIPerfectAnimCounter.h"

#include <limits>
#include <string>
#include <vector>

#include "core/ActionsController.h"
#include "design/ArtSettings.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "design/GameSettings.h"
#include "design/ReferencesSettings.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "helpers/EventLink.h"
#include "ui/anim/ScoreTexts.h"

namespace {
// Stands for no deadline, so the first score of a streak is never late.
constexpr float kNoLimit = std::numeric_limits<float>::max();
}

void UIPerfectAnimCounter::OnEnable() {
    count = 0;
    nextHitLimit = kNoLimit;
    Subscribe(true);
}

void UIPerfectAnimCounter::OnDisable() {
    Subscribe(false);
}

void UIPerfectAnimCounter::Subscribe(bool _subscribe) {
    // Without the hub nothing is linked or unlinked.
    if (ActionsController* hubs = ActionsController::Instance())
        LinkEvent(hubs->gameplayEvents().onPlayerScore, this, &UIPerfectAnimCounter::OnPlayerScore,
                  _subscribe);
}

void UIPerfectAnimCounter::OnPlayerScore(int /*_scoreToGive*/) {
    const float now = eq::Time::time();
    // With a pace of 0.5, a score at 10.0 sets the limit to 10.5. One at 10.6 only clears the
    // streak, and the one after it counts as 1.
    if (now > nextHitLimit && count != 0) {
        count = 0;
        nextHitLimit = kNoLimit;
        return;
    }
    const CohortDesign* cohort = DesignData::LoadedCohort();
    const PerfectTextAnimInfo info =
        cohort && cohort->artDesign ? cohort->artDesign->perfectTextAnim : PerfectTextAnimInfo{};
    count += 1;
    nextHitLimit = now + info.animPace;
    // Compared as a float, so a design count of 2.5 needs three scores.
    if (static_cast<float>(count) < info.textCount) return;

    // Reset before the text is built, so the streak is used up even if the template fails to load.
    count = 0;
    nextHitLimit = kNoLimit;
    const eq::Template* source =
        eq::Resources::Load<eq::Template>(DesignData::ReferencesSettings().uIPerfectAnimPrefab);
    if (!source) return;
    auto* perfect = eq::Instantiate<UIPerfectAnim>(*source, container.get());
    if (!perfect) return;
    const std::vector<std::string>& texts = DesignData::Settings().perfectText;
    perfect->PlayAnim(texts.empty() ? std::string()
                                    : texts[eq::Random::Range(0, static_cast<int>(texts.size()))]);
}
