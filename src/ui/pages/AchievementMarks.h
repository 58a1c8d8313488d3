#pragma once
#include <functional>

// What the main page reads of the achievements: the store buttons' markers, and the pole popup that
// may open with the page.
struct AchievementMarks {
    // A character achievement completed since the character store's achievement tab was opened.
    static bool HasUnlockedAch();
    // A pole unlocked since the pole store button was pressed.
    static bool ShowPoleStorePlus();

    // Opens the pole popup when the achievements have one to show; the popup binds it. Unbound, the
    // main page opens none.
    static std::function<void()>& ShowPolePopupIfDue() {
        static std::function<void()> show;
        return show;
    }
};
