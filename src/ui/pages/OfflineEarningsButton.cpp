/*
 * Shows the next offline earnings upgrade and carries out its purchase. Setup turns the saved
 * level and balance into labels and one active button. Both ways of paying end in LevelUp, which
 * saves the level and runs Setup again.
 */
#include "ui/pages/OfflineEarningsButton.h"

#include <string>

#include "core/SavedData.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "ui/UIManager.h"
#include "ui/pages/OfflineEarnings.h"
#include "ui/pages/PageHelpers.h"

namespace {
const Incrementals& LoadedIncrementals() {
    // The static empty design outlives the call, so a reference can be returned even before a
    // cohort is loaded.
    static const Incrementals none;
    const CohortDesign* cohort = DesignData::LoadedCohort();
    return cohort ? cohort->incrementals : none;
}
}  // namespace

void OfflineEarningsButton::Setup() {
    const Incrementals& incrementals = LoadedIncrementals();
    const SavedData& saved = *SavedData::Instance();
    const offline::UpgradeOffer offer =
        offline::Offer(incrementals, saved.IdleCoinsLevel(), saved.SoftCurrency());
    if (!offer.shown) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(true);
    if (nextLevel) nextLevel->text = std::to_string(offer.nextLevel);
    // Kept so that OnNormalButton charges the price last shown.
    upCost = offer.upCost;
    if (upgradeCost) upgradeCost->text = offer.costText;
    // The offered number counts from one and the rate index from zero: offer 3 reads rate 2.
    // Without levels there is no rate to look up.
    if (rate && incrementals.maxOfflineEarningsLevel() > 0)
        rate->text = "+" + std::to_string(incrementals.GetCoinsPerHour(offer.nextLevel - 1)) + "/h";
    SetActiveIfSet(normalButton, saved.HasCoins(upCost));
    SetActiveIfSet(rvButton, !saved.HasCoins(upCost));
}

void OfflineEarningsButton::OnNormalButton() {
    SavedData& saved = *SavedData::Instance();
    // Checked before Buy, so no coins are taken at the last level.
    if (saved.IdleCoinsLevel() + 1 >= LoadedIncrementals().maxOfflineEarningsLevel()) return;
    // A successful purchase announces the new balance, which refreshes the whole tab.
    if (saved.Buy(upCost)) LevelUp();
}

void OfflineEarningsButton::OnRvButton() {
    UIManager* ui = UIManager::Instance();
    // The button is hidden at the maximum; a stray press there must not level past the track.
    if (!ui || SavedData::Instance()->IdleCoinsLevel() + 1 >= LoadedIncrementals().maxOfflineEarningsLevel())
        return;
    // The answer arrives later, so the reference is tested again before the level is raised.
    ui->ShowRewardedVideo([ref = eq::Ref<OfflineEarningsButton>(this)](bool _watched) {
        if (_watched && ref) ref->LevelUp();
    });
}

void OfflineEarningsButton::LevelUp() {
    SavedData& saved = *SavedData::Instance();
    saved.SetIdleCoinsLevel(saved.IdleCoinsLevel() + 1);
    // A watched video changes no coins, so no balance event would redraw the offer on that path.
    Setup();
}
