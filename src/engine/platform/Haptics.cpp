/*
 * Turns a haptic kind into a rumble on the first game controller that opens, or into a log line
 * when there is none. Play records the kind, looks up its strengths and duration and asks for the
 * controller; with fallback and no controller it hands over to Vibrate, which keeps its own count.
 * The history and the controller handle are static, so the whole process shares them.
 */
#include "engine/platform/Haptics.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace eq {
namespace {

struct Rumble {
    Uint16 low;
    Uint16 high;
    Uint32 milliseconds;
};

Rumble RumbleOf(HapticType type) {
    switch (type) {
        case HapticType::Selection:
            return {0, 0x3000, 15};
        case HapticType::Success:
            return {0x4000, 0x6000, 60};
        case HapticType::Warning:
            return {0x6000, 0x4000, 80};
        case HapticType::Failure:
            return {0xA000, 0x6000, 120};
        case HapticType::LightImpact:
            return {0x2000, 0x2000, 20};
        case HapticType::MediumImpact:
            return {0x6000, 0x6000, 35};
        case HapticType::HeavyImpact:
            return {0xC000, 0xC000, 50};
        case HapticType::None:
            return {0, 0, 0};
    }
    return {0, 0, 0};
}

const char* NameOf(HapticType type) {
    // Indexed by the enum's integer value, so the order must follow it: LightImpact is 4 and finds
    // the fifth name.
    static const char* const names[] = {"selection",    "success",       "warning",      "failure",
                                        "light impact", "medium impact", "heavy impact", "none"};
    return names[static_cast<int>(type)];
}

// The first connected game controller, opened on demand.
SDL_GameController* Controller() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return nullptr;
    static SDL_GameController* controller = nullptr;
    // The kept handle serves while its controller stays attached; otherwise the joysticks are
    // searched again, so one plugged in later is found.
    if (controller && SDL_GameControllerGetAttached(controller)) return controller;
    controller = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i) && (controller = SDL_GameControllerOpen(i))) break;
    return controller;
}

}  // namespace

void Haptics::Play(HapticType type, bool fallbackToVibration) {
    if (type == HapticType::None) return;
    played_.push_back(type);
    const Rumble rumble = RumbleOf(type);
    if (SDL_GameController* controller = Controller()) {
        SDL_GameControllerRumble(controller, rumble.low, rumble.high, rumble.milliseconds);
        return;
    }
    if (fallbackToVibration) {
        Vibrate();
        return;
    }
    Log::Info(std::string("Haptic: ") + NameOf(type));
}

void Haptics::Vibrate() {
    ++plainVibrations_;
    // Both motors at the top of their 16-bit range for 400 ms, stronger and longer than any kind
    // in RumbleOf.
    if (SDL_GameController* controller = Controller())
        SDL_GameControllerRumble(controller, 0xFFFF, 0xFFFF, 400);
    else
        Log::Info("Vibrate");
}

void Haptics::ClearHistory() {
    played_.clear();
    plainVibrations_ = 0;
}

}  // namespace eq
