/*
 * Holds the one shared set of callbacks, built on first use.
 */
#include "debug/DebugFlow.h"

DebugFlow& DebugFlow::Current() {
    static DebugFlow flow;
    return flow;
}
