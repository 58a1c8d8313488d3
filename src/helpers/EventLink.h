#pragma once

// Adds or removes one (receiver, handler) pair, so a component lists its subscriptions once and
// uses the same list to subscribe and to leave.
template <class Event, class Receiver, class Handler>
void LinkEvent(Event& event, Receiver* receiver, Handler handler, bool subscribe) {
    if (subscribe)
        event.Add(receiver, handler);
    else
        event.Remove(receiver, handler);
}
