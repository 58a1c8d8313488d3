#include "engine/platform/EngineComponents.h"

#include "engine/audio/AudioComponents.h"

namespace eq {

void RegisterEngineComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterAudioComponents();
}

}  // namespace eq
