#pragma once
#include "engine/assets/Reflect.h"

// What an animation or particle switch does when the character reaches it.
enum class TriggerAction { Start = 0, Stop = 1 };
EQ_ENUM_NAMES(TriggerAction, {TriggerAction::Start, "Start"}, {TriggerAction::Stop, "Stop"})
