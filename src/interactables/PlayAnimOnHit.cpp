#include "interactables/PlayAnimOnHit.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void PlayAnimOnHit::OnTriggerEnter(eq::Collider& _other) {
    if (!_other.gameObject()->CompareTag("Player")) return;
    const eq::AnimationClip* clip = anim ? anim->GetClip(animationName) : nullptr;
    if (clip) anim->Play(animationName);
    // Without its clip the decoration goes at once.
    Invoke("DestroyMe", clip ? clip->Length() : 0);
}

void PlayAnimOnHit::DestroyMe() {
    gameObject()->SetActive(false);  // out of play; back when its layer is used again
}
