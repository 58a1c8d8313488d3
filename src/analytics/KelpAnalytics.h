#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/Plumkit.h"

// Reports the start and the end of every level to the publisher SDK: one start, then one end, a
// win or a loss (a debug restart ends the level as a loss). Custom events for button presses and
// cohort changes are prepared but have nowhere to go yet.
class KelpAnalytics : public eq::Component {
public:
    static constexpr std::string_view GameCountPrefKey = eq::Plumkit::GameCountPrefKey;

    using EventValue = std::variant<std::string, int>;
    using EventParameters = std::map<std::string, EventValue>;
    struct EventStruct {
        EventStruct(std::string _eventName, EventParameters _parameters)
            : eventName(std::move(_eventName)), parameters(std::move(_parameters)) {}
        std::string eventName;
        EventParameters parameters;
    };

    // Nothing queues custom events while they are not delivered.
    std::vector<EventStruct> unsentEvents;

    // The run's score at the moment of asking. The scoring sits above analytics, so the game hands
    // this down; without it the score reads 0.
    static void SetScoreSource(std::function<int()> _source);

    // The SDK's count of games, 0 before the first (the key is left uncreated).
    static int GetGameCount();
    // Custom events are not delivered.
    void SendCustomEvent(const std::string& _eventName, const EventParameters& _params);
    static void TrackCustomEvent(const std::string& _eventName,
                                 std::optional<EventParameters> _params = std::nullopt);
    void CheckUnsentEvents() { unsentEvents.clear(); }
    void InitKelpAnalytics() {}

    void Awake() override;
    void OnDestroy() override;

private:
    void OnLevelStart();
    void OnLevelWin();
    void OnLevelDie();
    void OnButtonPressed(const std::string& _buttonName);
    void OnCohortChanged(const std::string& _cohort);
    void ReportFinish(bool _levelComplete);
    void Subscribe(bool _subscribe);

    // From a reported start to its one reported end: a debug restart during the win delay, or on the
    // main page, sends a death for a level that has already ended or never started.
    bool levelInPlay_ = false;
};
