/*
 * Offers the coins for the hours away and pays them out. Open works out the amount and keeps it in
 * earnings, which both collect buttons read. Either way the payment goes through Pay, which also
 * closes the popup.
 */
#include "ui/popups/OfflineEarningsPopup.h"

#include <string>

#include "core/ActionsController.h"
#include "core/SavedData.h"
#include "core/TickClock.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "engine/core/GameObject.h"
#include "ui/UIManager.h"
#include "ui/pages/OfflineEarnings.h"

void OfflineEarningsPopup::Open(int passedHours) {
    gameObject()->SetActive(true);
    const CohortDesign* cohort = DesignData::LoadedCohort();
    earnings =
        cohort ? offline::Earnings(cohort->incrementals, SavedData::Instance()->IdleCoinsLevel(), passedHours)
               : 0;
    if (offlineEarningsAmount) offlineEarningsAmount->text = std::to_string(earnings);
    if (hoursAway)
        hoursAway->text = std::to_string(passedHours) + (passedHours == 1 ? " hour away" : " hours away");
}

void OfflineEarningsPopup::OnCollect() {
    Pay(earnings);
}

void OfflineEarningsPopup::OnRvCollect() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->ShowRewardedVideo([ref = eq::Ref<OfflineEarningsPopup>(this)](bool _watched) {
        // The popup may be gone by the time a slow advert ends.
        if (_watched && ref) ref->Pay(2 * ref->earnings);
    });
}

void OfflineEarningsPopup::Pay(int _coins) {
    SavedData& saved = *SavedData::Instance();
    // The new balance is stored before the event goes out, so listeners that read it see the added
    // coins.
    saved.SetSoftCurrency(saved.SoftCurrency() + _coins);
    ActionsController::Instance()->gameplayEvents().SendOnSoftCurrencyChanged();
    Close();
}

void OfflineEarningsPopup::Close() {
    gameObject()->SetActive(false);
    SavedData::Instance()->SetLastPause(TickClock::Now());
}
