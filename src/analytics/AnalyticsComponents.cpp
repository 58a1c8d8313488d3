/*
 * Registers the analytics component under its scene name and moves the score callback into its
 * shared slot.
 */
#include "analytics/AnalyticsComponents.h"

#include <utility>

#include "analytics/KelpAnalytics.h"
#include "engine/assets/ComponentRegistry.h"

void RegisterAnalyticsComponents(std::function<int()> _runScore) {
    eq::ComponentRegistry::Register<KelpAnalytics>("KelpAnalytics");
    KelpAnalytics::SetScoreSource(std::move(_runScore));
}
