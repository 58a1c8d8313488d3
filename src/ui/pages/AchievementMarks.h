#pragma once
// What the main page's store buttons read of the achievements for their markers.
struct AchievementMarks {
    // A character achievement completed since the character store's achievement tab was opened.
    static bool HasUnlockedAch();
    // A pole unlocked since the pole store button was pressed.
    static bool ShowPoleStorePlus();
};
