#pragma once
#include "engine/core/Component.h"

// The base of the finish behaviours; the cohort's finish type names the one its finish layers carry.
class FinishBase : public eq::Component {};
