/*
 * Ties the audio and haptics component types, and the methods that start and stop a source, to the
 * strings by which data refers to them; changing a string here breaks the data that uses it.
 */
#include "feedback/FeedbackComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Methods.h"
#include "feedback/AudioManager.h"
#include "feedback/SoundSource.h"
#include "feedback/VibrationManager.h"

void RegisterFeedbackComponents() {
    eq::ComponentRegistry::Register<AudioManager>("AudioManager");
    eq::ComponentRegistry::Register<SoundSource>("SoundSource");
    eq::ComponentRegistry::Register<VibrationManager>("VibrationManager");
    // Buttons and animation events may sound a source.
    eq::Methods::Register("Play", &SoundSource::Play);
    eq::Methods::Register("PlayOneShot", &SoundSource::PlayOneShot);
    eq::Methods::Register("Stop", &SoundSource::Stop);
}
