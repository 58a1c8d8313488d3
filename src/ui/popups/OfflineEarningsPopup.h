#pragma once
#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// Pays the coins earned while away, once enough whole hours have passed; a watched video doubles
// them. Collecting starts a new earning period.
class OfflineEarningsPopup : public eq::Component {
public:
    eq::Ref<eq::ui::Text> offlineEarningsAmount;
    // "<hours> hours away"; may be unset.
    eq::Ref<eq::ui::Text> hoursAway;
    // The coins on offer.
    int earnings = 0;

    template <class V>
    void Visit(V& v) {
        FIELD(offlineEarningsAmount);
        FIELD(hoursAway);
        FIELD(earnings);
    }

    void Open(int passedHours);
    void OnCollect();
    void OnRvCollect();
    void Close();

private:
    void Pay(int _coins);
};
