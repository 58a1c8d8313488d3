/*
 * Checks that the two event hubs deliver each send to the matching event with its payload, and how
 * subscriptions behave when repeated, removed during a send or owned by a destroyed component. For
 * delivery, a table pairs every send with a recorder on its event; the recorders write one text
 * line per call into a shared list, which is compared whole. The remaining tests subscribe small
 * objects by hand. Those that go through ActionsController share one instance, so they must take
 * their handlers off again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ActionsController.h"
#include "design/CameraDesign.h"
#include "design/StoreSettings.h"
#include "support/CallLog.h"

namespace {

using Calls = std::vector<std::string>;

// One row per send operation: how to subscribe a recorder to its event and how to send it.
struct HubRow {
    // The line the recorder is expected to write: the event's name followed by each payload value
    // as text, as in "onPlayerScore 7".
    std::string event;
    // Adds the recorder to the event; the list passed in must outlive every later send on that
    // hub.
    std::function<void(Calls&)> subscribe;
    std::function<void()> send;
};

// The Text overloads turn each payload type into the text used in the expected lines. An event
// with a new payload type needs an overload here before Record can compile for it or print it
// usefully.
std::string Text(const std::string& value) {
    return value;
}
std::string Text(bool value) {
    return value ? "true" : "false";
}
std::string Text(int value) {
    return std::to_string(value);
}
// std::to_string writes six decimals, so 0.25 becomes "0.250000" and the rows have to spell it
// that way.
std::string Text(float value) {
    return std::to_string(value);
}
// A scoped or plain enum prints as its number, matching the rows that build their value by a cast
// from a number.
std::string Text(LayerCornerType value) {
    return std::to_string(static_cast<int>(value));
}
std::string Text(CoinPrimaryType value) {
    return std::to_string(static_cast<int>(value));
}
// Takes pointers of any object type. Overload resolution prefers the conversion to const void*
// over the one to bool, so a transform prints as "object" and not as "true".
std::string Text(const void* value) {
    return value ? "object" : "null";
}
// The duration alone identifies the move, so a row must give it a recognisable value.
std::string Text(const CameraIncrementAnim& value) {
    return std::to_string(value.animTime);
}
// The design is identified by its character's name; the other fields are not compared.
std::string Text(const PrimaryAchivementDesign& value) {
    return value.characterInfo.characterName;
}
std::string Text(const SecondaryAchivementDesign& value) {
    return value.poleName;
}

// Returns a function that subscribes later, so a table can be built before any list exists. The
// argument types are deduced from the event, which lets one template serve all payloads. The event
// is held by reference and has to outlive the returned function; the name is copied.
template <class... Args>
std::function<void(Calls&)> Record(eq::Event<Args...>& event, std::string name) {
    return [&event, name](Calls& calls) {
        // The list's address and 0 form the key of the subscription. The same key can serve every
        // event because each event keeps its own subscribers.
        event.Add(&calls, 0, [&calls, name](Args... args) {
            // The fold appends a space and the text of each argument from left to right, giving
            // "onPlayerHitCoin object true false". Without arguments the line is just the name.
            std::string line = name;
            ((line += " " + Text(args)), ...);
            calls.push_back(line);
        });
    };
}

// The lambdas capture the reference h, so they act on the caller's hub after this function has
// returned. That hub must outlive the rows.
std::vector<HubRow> GameStateRows(GameStateEvents& h) {
    return {
        {"onDebugRestart", Record(h.onDebugRestart, "onDebugRestart"), [&] { h.SendOnDebugRestart(); }},
        {"onLevelLoad", Record(h.onLevelLoad, "onLevelLoad"), [&] { h.SendOnLevelLoad(); }},
        {"onLevelStart", Record(h.onLevelStart, "onLevelStart"), [&] { h.SendOnLevelStart(); }},
        {"onLevelDie", Record(h.onLevelDie, "onLevelDie"), [&] { h.SendOnLevelDie(); }},
        {"onLevelWin", Record(h.onLevelWin, "onLevelWin"), [&] { h.SendOnLevelWin(); }},
        {"onContinueGame", Record(h.onContinueGame, "onContinueGame"), [&] { h.OnContinueGame(); }},
        {"onCohortChanged Main", Record(h.onCohortChanged, "onCohortChanged"),
         [&] { h.SendOnCohortChanged("Main"); }},
        {"onCohortLoaded", Record(h.onCohortLoaded, "onCohortLoaded"), [&] { h.SendOnCohortLoaded(); }},
    };
}

// The transform is a pointer held in a local parameter, so the row that sends it captures it by
// value; a reference to the parameter would dangle once the table is returned.
std::vector<HubRow> GamePlayRows(GamePlayEvents& h, eq::Transform* transform) {
    // These payloads are static because the rows send them after this function has returned and
    // name them without making a copy.
    static const PrimaryAchivementDesign knight{.characterInfo = {.characterName = "Knight"}};
    static const SecondaryAchivementDesign wood{.poleName = "Wood"};
    static const CameraIncrementAnim adjustment = [] {
        CameraIncrementAnim move;
        move.animTime = 1.5f;
        return move;
    }();
    return {
        {"onLayerCornerTrigger 2", Record(h.onLayerCornerTrigger, "onLayerCornerTrigger"),
         [&] { h.SendOnLayerCornerTrigger(static_cast<LayerCornerType>(2)); }},
        {"onPlayOpenBonusSound", Record(h.onPlayOpenBonusSound, "onPlayOpenBonusSound"),
         [&] { h.SendOnPlayOpeBonusSound(); }},
        {"onPlayCollectBonusAnim", Record(h.onPlayCollectBonusAnim, "onPlayCollectBonusAnim"),
         [&] { h.SendOnPlayCollectBonusAnim(); }},
        {"onRecreateCharacter", Record(h.onRecreateCharacter, "onRecreateCharacter"),
         [&] { h.SendOnRecreateCharacter(); }},
        {"onStoreSelectButton", Record(h.onStoreSelectButton, "onStoreSelectButton"),
         [&] { h.SendOnStoreSelectButton(); }},
        {"onCloseWinPage", Record(h.onCloseWinPage, "onCloseWinPage"), [&] { h.SendOnCloseWinPage(); }},
        {"onBalloonsButtonPressed", Record(h.onBalloonsButtonPressed, "onBalloonsButtonPressed"),
         [&] { h.SendOnBalloonsButtonPressed(); }},
        {"onCameraAdjust 1.500000", Record(h.onCameraAdjust, "onCameraAdjust"),
         [&] { h.SendOnCameraAdjust(adjustment); }},
        {"onTap", Record(h.onTap, "onTap"), [&] { h.SendOnTap(); }},
        {"onHold", Record(h.onHold, "onHold"), [&] { h.SendOnHold(); }},
        {"onRelease", Record(h.onRelease, "onRelease"), [&] { h.SendOnRelease(); }},
        {"onChangeSoundVolume 0.250000", Record(h.onChangeSoundVolume, "onChangeSoundVolume"),
         [&] { h.SendOnChangeSoundVolume(0.25f); }},
        {"onPageButtonPressed Sound", Record(h.onPageButtonPressed, "onPageButtonPressed"),
         [&] { h.SendOnPageButtonPressed("Sound"); }},
        {"onChangeSoundIndex", Record(h.onChangeSoundIndex, "onChangeSoundIndex"),
         [&] { h.SendOnChangeSoundIndex(); }},
        {"onEnableBlur true", Record(h.onEnableBlur, "onEnableBlur"), [&] { h.SendOnEnableBlur(true); }},
        {"onFeverActivate false", Record(h.onFeverActivate, "onFeverActivate"),
         [&] { h.SendOnFeverActivate(false); }},
        {"onPlayerScore 7", Record(h.onPlayerScore, "onPlayerScore"), [&] { h.SendOnPlayerScore(7); }},
        {"onPlayerHitCoin object true false", Record(h.onPlayerHitCoin, "onPlayerHitCoin"),
         [&h, transform] { h.SendOnPlayerHitCoin(transform, true, false); }},
        {"onFinishBoxTrigger 30", Record(h.onFinishBoxTrigger, "onFinishBoxTrigger"),
         [&] { h.SendOnFinishBoxTrigger(30); }},
        {"onPrimaryAchCompleted Knight", Record(h.onPrimaryAchCompleted, "onPrimaryAchCompleted"),
         [&] { h.SendOnPrimaryAchCompleted(knight); }},
        {"onPrimaryAchStoreButtonPressed",
         Record(h.onPrimaryAchStoreButtonPressed, "onPrimaryAchStoreButtonPressed"),
         [&] { h.SendOnPrimaryAchStoreButtonPreesed(); }},
        {"onSkipLevel", Record(h.onSkipLevel, "onSkipLevel"), [&] { h.SendOnSkipLevel(); }},
        {"onUnlockCoinPrimary 1", Record(h.onUnlockCoinPrimary, "onUnlockCoinPrimary"),
         [&] { h.SendOnUnlockCoinPrimary(static_cast<CoinPrimaryType>(1)); }},
        {"onStorePrimaryChanged null 45.000000", Record(h.onStorePrimaryChanged, "onStorePrimaryChanged"),
         [&] { h.SendOnStorePrimaryChanged(nullptr, 45.0f); }},
        {"onRVCollected", Record(h.onRVCollected, "onRVCollected"), [&] { h.SendOnRvCollected(); }},
        {"onStoreSecondaryChanged null", Record(h.onStoreSecondaryChanged, "onStoreSecondaryChanged"),
         [&] { h.SendOnStoreSecondaryChanged(nullptr); }},
        {"onSecondaryAchCompleted Wood", Record(h.onSecondaryAchCompleted, "onSecondaryAchCompleted"),
         [&] { h.SendOnAchSecondaryCompleted(wood); }},
        {"onSecondaryAchButtonPressed", Record(h.onSecondaryAchButtonPressed, "onSecondaryAchButtonPressed"),
         [&] { h.SendOnAchSecondaryStorePressed(); }},
        {"onSecondaryAchPopupClosed", Record(h.onSecondaryAchPopupClosed, "onSecondaryAchPopupClosed"),
         [&] { h.SendOnSecondaryAchPopupClosed(); }},
        {"onPlayUnlockCoinPrimaryAnim true",
         Record(h.onPlayUnlockCoinPrimaryAnim, "onPlayUnlockCoinPrimaryAnim"),
         [&] { h.SendOnPlayUnlockCoinPrimaryAnim(true); }},
        {"onSoftCurrencyChanged", Record(h.onSoftCurrencyChanged, "onSoftCurrencyChanged"),
         [&] { h.SendOnSoftCurrencyChanged(); }},
    };
}

// Every send reaches its own event, with its payload, and no other; without subscribers it does nothing.
void ExpectEachSendReachesOnlyItsEvent(const std::vector<HubRow>& rows) {
    for (const HubRow& row : rows) row.send();  // no subscribers yet: nothing to observe, nothing breaks
    Calls calls;
    // All recorders are in place before the first checked send, so a send that reaches a second
    // event adds an extra line and fails too. They stay subscribed to the local list, so the
    // caller must not send on this hub afterwards.
    for (const HubRow& row : rows) row.subscribe(calls);
    for (const HubRow& row : rows) {
        calls.clear();
        row.send();
        // Comparing the whole list catches a missing call, a repeated call, a wrong event and a
        // wrong payload at once.
        EXPECT_EQ(calls, Calls{row.event});
    }
}

TEST(EventHubs, EachGameStateSendReachesOnlyItsEvent) {
    GameStateEvents hub;
    ExpectEachSendReachesOnlyItsEvent(GameStateRows(hub));
}

TEST(EventHubs, EachGamePlaySendReachesOnlyItsEvent) {
    // Supplies a real transform, so that the coin row prints "object" and differs from the rows
    // that send null. It is declared before the hub and outlives the rows.
    eq::test::SceneContext context;
    GamePlayEvents hub;
    ExpectEachSendReachesOnlyItsEvent(GamePlayRows(hub, context.scene.CreateGameObject("coin")->transform()));
}

TEST(EventHubs, TheControllerIsOneInstanceHoldingBothHubs) {
    ActionsController* controller = ActionsController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller, ActionsController::Instance());
    // Equal addresses mean that a handler added through one call to Instance can be removed
    // through another.
    EXPECT_EQ(&controller->gameStateEvents(), &ActionsController::Instance()->gameStateEvents());
    EXPECT_EQ(&controller->gameplayEvents(), &ActionsController::Instance()->gameplayEvents());
}

// Records its name when called, so the list shows both who was called and in what order.
struct Subscriber {
    Calls* calls;
    std::string name;
    // Needed only by OnSelectOtherPole, which removes itself; the other handler works with null
    // here.
    GamePlayEvents* hub = nullptr;
    void OnSelectButton() { calls->push_back(name); }
    // The pole store button's way: it leaves the list inside its own handler.
    void OnSelectOtherPole() {
        calls->push_back(name + " once");
        hub->onStoreSelectButton.Remove(this, &Subscriber::OnSelectOtherPole);
    }
};

TEST(EventHubs, SubscribingTwiceCallsTwiceAndOneRemovalLeavesOne) {
    Calls calls;
    GamePlayEvents hub;
    Subscriber a{&calls, "a"}, b{&calls, "b"};
    // Handlers run in the order they were added, and the second entry for a is kept as a separate
    // one.
    hub.onStoreSelectButton.Add(&a, &Subscriber::OnSelectButton);
    hub.onStoreSelectButton.Add(&b, &Subscriber::OnSelectButton);
    hub.onStoreSelectButton.Add(&a, &Subscriber::OnSelectButton);
    hub.SendOnStoreSelectButton();
    EXPECT_EQ(calls, (Calls{"a", "b", "a"}));

    calls.clear();
    // Of a's two entries the later one goes: "a", "b" remains, whereas dropping the first would
    // leave "b", "a".
    hub.onStoreSelectButton.Remove(&a, &Subscriber::OnSelectButton);
    // Object and method must both match; b is subscribed, but with the other method.
    hub.onStoreSelectButton.Remove(&b, &Subscriber::OnSelectOtherPole);  // never added: no change
    hub.SendOnStoreSelectButton();
    EXPECT_EQ(calls, (Calls{"a", "b"}));
}

TEST(EventHubs, AHandlerThatRemovesItselfRunsOnceAndTheRestOfTheSendGoesOn) {
    Calls calls;
    GamePlayEvents hub;
    Subscriber pole{&calls, "pole", &hub}, other{&calls, "other"};
    hub.onStoreSelectButton.Add(&pole, &Subscriber::OnSelectOtherPole);
    hub.onStoreSelectButton.Add(&other, &Subscriber::OnSelectButton);
    // The removal happens in the middle of this send. If it shifted the list under the loop,
    // "other" would be skipped in the first round.
    hub.SendOnStoreSelectButton();
    hub.SendOnStoreSelectButton();
    EXPECT_EQ(calls, (Calls{"pole once", "other", "other"}));
}

// The subscription pattern of components: add at creation, remove when destroyed.
struct ListeningComponent : eq::Component {
    // Set by the test after the component has been created, so the handler has to accept null
    // until then.
    Calls* calls = nullptr;
    void Awake() override {
        ActionsController::Instance()->gameStateEvents().onLevelWin.Add(this,
                                                                        &ListeningComponent::OnLevelWin);
    }
    // Must name the same object and method as Awake, or the shared hub would keep calling a
    // destroyed component.
    void OnDestroy() override {
        ActionsController::Instance()->gameStateEvents().onLevelWin.Remove(this,
                                                                           &ListeningComponent::OnLevelWin);
    }
    void OnLevelWin() {
        if (calls) calls->push_back(gameObject()->name());
    }
};

TEST(EventHubs, ADestroyedComponentIsNoLongerCalled) {
    Calls calls;
    eq::test::SceneContext context;
    GameStateEvents& hub = ActionsController::Instance()->gameStateEvents();
    // The hub belongs to the shared controller and may already have subscribers, so the end is
    // compared with this count and not with zero.
    const std::size_t before = hub.onLevelWin.Count();
    auto* first = context.scene.CreateGameObject("first")->AddComponent<ListeningComponent>();
    auto* second = context.scene.CreateGameObject("second")->AddComponent<ListeningComponent>();
    first->calls = second->calls = &calls;
    hub.SendOnLevelWin();
    context.scene.Destroy(first->gameObject());
    // Gives the scene a frame to carry out the destruction before the next send.
    context.Frames(1);
    hub.SendOnLevelWin();
    EXPECT_EQ(calls, (Calls{"first", "second", "second"}));
    // The second listener has to go as well, both for the count below and because it points at the
    // local list.
    context.scene.Destroy(second->gameObject());
    context.Frames(1);
    EXPECT_EQ(hub.onLevelWin.Count(), before);
}

}  // namespace
