/*
 * Checks how events keep, remove and call their subscribers, and what random ranges and seeds
 * promise. Receivers append to a shared log, so one comparison covers both who was called and in
 * what order. The random tests set the seed first, because the generator's state is shared by all
 * callers.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/Random.h"

namespace eq {
namespace {

struct Receiver {
    std::vector<std::string>* log;
    std::string name;
    // Needed only by RemoveSelfAndAddOther, which must not be subscribed while this is null.
    Event<int>* event = nullptr;
    void OnValue(int value) { log->push_back(name + ":" + std::to_string(value)); }
    void OnValueOther(int value) { log->push_back(name + "-other:" + std::to_string(value)); }
    void RemoveSelfAndAddOther(int value) {
        OnValue(value);
        event->Remove(this, &Receiver::RemoveSelfAndAddOther);
        event->Add(this, &Receiver::OnValueOther);
    }
};

TEST(Event, AppendsAndRemovesTheLastEqualEntry) {
    std::vector<std::string> log;
    Event<int> event;
    Receiver a{&log, "a"}, b{&log, "b"};
    event.Add(&a, &Receiver::OnValue);
    event.Add(&b, &Receiver::OnValue);
    event.Add(&a, &Receiver::OnValue);  // twice: called twice
    event.Add(&a, &Receiver::OnValueOther);
    event.Send(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:1", "a-other:1"}));

    log.clear();
    // Had the first entry gone instead, the log would read b:2, a:2, a-other:2.
    event.Remove(&a, &Receiver::OnValue);       // the last a:OnValue goes, the first stays
    event.Remove(&b, &Receiver::OnValueOther);  // not subscribed: nothing happens
    event.Send(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:2", "b:2", "a-other:2"}));
}

// During the first send the list changes from a, b to b, a-other. Stepping through the live list
// by index would skip b, now at 0, and call the new entry at 1.
TEST(Event, ASendCallsTheEntriesPresentWhenItBegan) {
    std::vector<std::string> log;
    Event<int> event;
    Receiver a{&log, "a", &event}, b{&log, "b"};
    event.Add(&a, &Receiver::RemoveSelfAndAddOther);
    event.Add(&b, &Receiver::OnValue);
    event.Send(1);  // a removes itself and adds a new entry: b still runs, the new one does not
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1"}));
    log.clear();
    event.Send(2);
    EXPECT_EQ(log, (std::vector<std::string>{"b:2", "a-other:2"}));
}

// Lambdas cannot be compared, so the owner's address and a number stand for the handler. The
// amounts 1 and 10 show which one ran.
TEST(Event, FreeHandlersAreIdentifiedByOwnerAndTag) {
    Event<> event;
    int calls = 0;
    int owner = 0;
    event.Add(&owner, 1, [&] { calls += 1; });
    event.Add(&owner, 2, [&] { calls += 10; });
    event.Remove(&owner, 1);
    event.Send();
    EXPECT_EQ(calls, 10);
    Event<> empty;
    empty.Send();  // no subscribers: nothing happens
}

TEST(Random, IntegerRangesExcludeTheUpperEndFloatRangesIncludeBoth) {
    Random::InitState(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        const int value = Random::Range(0, 3);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 3);
        // The bounds checks alone would pass for a constant 1; these flags show that both 0 and 2
        // do come up.
        sawLow |= value == 0;
        sawHigh |= value == 2;
        const float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty integer range gives its lower end, although the upper end is otherwise excluded.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, SameSeedSameSequence) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
    // Seeding again restarts the sequence, so nothing else may draw between this and the loop, or
    // the positions would no longer match.
    Random::InitState(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), first[static_cast<std::size_t>(i)]);
}

}  // namespace
}  // namespace eq
