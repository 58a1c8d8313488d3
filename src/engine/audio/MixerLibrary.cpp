/*
 * Loads SDL2_mixer at run time and fills a table of its function pointers, so the program starts
 * without the library installed. Get runs Load on its first call and keeps the outcome, good or
 * bad; callers see either a complete table or null.
 */
#include "engine/audio/MixerLibrary.h"

#include <SDL.h>

#include <cstring>
#include <optional>
#include <string>

#include "engine/core/Log.h"

namespace eq {
namespace {

// The names the library goes by on the platforms SDL runs on, most likely first.
constexpr const char* kLibraryNames[] = {
    "libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so", "libSDL2_mixer-2.0.0.dylib", "SDL2_mixer.dll"};

std::optional<MixerLibrary> Load() {
    void* handle = nullptr;
    for (const char* name : kLibraryNames)
        if ((handle = SDL_LoadObject(name))) break;
    if (!handle) {
        Log::Info(std::string("Audio: SDL_mixer cannot be loaded (") + SDL_GetError() + "); sound is silent");
        return std::nullopt;
    }
    MixerLibrary library;
    std::string missing;
    // Copies the address bytewise because SDL returns an object pointer while the entry is a
    // function pointer; the assertion checks that both have the same size. Missing names are
    // gathered rather than stopping at the first, so one log line lists them all.
    auto bind = [&](auto& entry, const char* symbol) {
        void* address = SDL_LoadFunction(handle, symbol);
        if (!address) missing += std::string(missing.empty() ? "" : ", ") + symbol;
        static_assert(sizeof entry == sizeof address);
        std::memcpy(&entry, &address, sizeof entry);
    };
    bind(library.OpenAudio, "Mix_OpenAudio");
    bind(library.CloseAudio, "Mix_CloseAudio");
    bind(library.Init, "Mix_Init");
    bind(library.Quit, "Mix_Quit");
    bind(library.AllocateChannels, "Mix_AllocateChannels");
    bind(library.LoadWAV_RW, "Mix_LoadWAV_RW");
    bind(library.FreeChunk, "Mix_FreeChunk");
    bind(library.LoadMUS, "Mix_LoadMUS");
    bind(library.FreeMusic, "Mix_FreeMusic");
    bind(library.PlayMusic, "Mix_PlayMusic");
    bind(library.HaltMusic, "Mix_HaltMusic");
    bind(library.PauseMusic, "Mix_PauseMusic");
    bind(library.ResumeMusic, "Mix_ResumeMusic");
    bind(library.PlayingMusic, "Mix_PlayingMusic");
    bind(library.VolumeMusic, "Mix_VolumeMusic");
    bind(library.PlayChannelTimed, "Mix_PlayChannelTimed");
    bind(library.HaltChannel, "Mix_HaltChannel");
    bind(library.Pause, "Mix_Pause");
    bind(library.Resume, "Mix_Resume");
    bind(library.Playing, "Mix_Playing");
    bind(library.Volume, "Mix_Volume");
    if (!missing.empty()) {
        Log::Info("Audio: the SDL_mixer found lacks " + missing + "; sound is silent");
        SDL_UnloadObject(handle);
        return std::nullopt;
    }
    // The handle is deliberately not unloaded on this path: the pointers in the table are valid
    // just as long as the library stays loaded.
    return library;
}

}  // namespace

// The static is initialised once, even with several threads calling, so a failed load is neither
// retried nor logged again.
const MixerLibrary* MixerLibrary::Get() {
    static const std::optional<MixerLibrary> library = Load();
    return library ? &*library : nullptr;
}

}  // namespace eq
