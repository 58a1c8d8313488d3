#pragma once
#include <functional>

// What the main page asks of the achievements: the store buttons' markers and the pole popup. The
// achievement manager binds these while it lives; unbound, no marker shows and no popup opens.
struct AchievementMarks {
    // A character achievement completed since the character store's achievement tab was opened.
    std::function<bool()> hasUnlockedAch;
    // A pole unlocked since the pole store button was pressed.
    std::function<bool()> showPoleStorePlus;
    // Opens the pole popup when the achievements have one to show; called as the main page opens.
    std::function<void()> showPolePopupIfDue;

    static AchievementMarks& Bound() {
        static AchievementMarks marks;
        return marks;
    }
    static bool HasUnlockedAch() { return Bound().hasUnlockedAch && Bound().hasUnlockedAch(); }
    static bool ShowPoleStorePlus() { return Bound().showPoleStorePlus && Bound().showPoleStorePlus(); }
};
