/*
 * Drains SDL's event queue and hands each event on: touches and keys to the input system, focus
 * changes to the scene as pauses, quit to the application, and the F11 key and lost audio devices
 * to optional callbacks. Touch positions are scaled by the size last given to SetScreenSize, so
 * that must follow the window. Pause changes come from both the event filter and PollInput and
 * meet in SetPaused.
 */
#include "engine/platform/SdlEvents.h"

#include <SDL.h>

#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Application.h"

namespace eq {
namespace {

// Phones demand that going to the background is handled inside the event filter, before the OS
// suspends the process; the filter only flags it and the frame turns it into the pause calls.
int SDLCALL BackgroundFilter(void* userData, SDL_Event* event) {
    auto* events = static_cast<SdlEvents*>(userData);
    if (event->type == SDL_APP_WILLENTERBACKGROUND) events->SetPaused(true);
    if (event->type == SDL_APP_DIDENTERFOREGROUND) events->SetPaused(false);
    // Nonzero keeps the event in the queue; 0 would drop it.
    return 1;
}

}  // namespace

SdlEvents::SdlEvents(Scene& scene, InputSystem& input) : scene_(scene), input_(input) {
    SDL_SetEventFilter(BackgroundFilter, this);
}

SdlEvents::~SdlEvents() {
    // The filter holds a pointer to this object, so it must be gone before the object is.
    SDL_SetEventFilter(nullptr, nullptr);
}

void SdlEvents::SetScreenSize(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
}

void SdlEvents::SetPaused(bool paused) {
    // Minimising a window can bring both a focus loss and a minimise event; the scene is told only
    // of real changes.
    if (paused_ == paused) return;
    paused_ = paused;
    scene_.SendApplicationPause(paused);
}

void SdlEvents::PollInput() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const InputEvent::Type type = event.type == SDL_FINGERDOWN ? InputEvent::Type::FingerDown
                                              : event.type == SDL_FINGERUP ? InputEvent::Type::FingerUp
                                                                           : InputEvent::Type::FingerMove;
                // SDL gives 0..1 from the top left; the game uses pixels from the bottom left.
                const glm::vec2 position(event.tfinger.x * static_cast<float>(width_),
                                         (1.0f - event.tfinger.y) * static_cast<float>(height_));
                input_.Queue({type, static_cast<int>(event.tfinger.fingerId), position, 0});
                break;
            }
            case SDL_KEYDOWN:
                // A held key sends repeats; dropping them gives one KeyDown per press and keeps
                // F11 from toggling back and forth.
                if (event.key.repeat) break;
                if (event.key.keysym.sym == SDLK_F11 && onToggleFullscreen) onToggleFullscreen();
                input_.Queue({InputEvent::Type::KeyDown, 0, {}, static_cast<int>(event.key.keysym.sym)});
                break;
            case SDL_KEYUP:
                input_.Queue({InputEvent::Type::KeyUp, 0, {}, static_cast<int>(event.key.keysym.sym)});
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        SetPaused(false);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_AUDIODEVICEREMOVED:
                // Recording devices are ignored; only a lost playback device matters here.
                if (!event.adevice.iscapture && onAudioDeviceRemoved) onAudioDeviceRemoved();
                break;
            default:
                break;
        }
    }
}

}  // namespace eq
