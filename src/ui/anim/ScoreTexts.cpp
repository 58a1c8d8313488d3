#include "ui/anim/ScoreTexts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "helpers/PopupPool.h"

namespace {
// Plays the player's default clip and names the method that removes the object once it has run;
// without a player, or a clip to play, the object goes at once.
void PlayOnceThenDestroy(eq::Component& owner, eq::Animation* anim, const char* destroyMethod) {
    if (!anim) {
        PopupPool::Finish(*owner.gameObject());
        return;
    }
    anim->Play();
    const eq::AnimationClip* clip = anim->defaultClip();
    owner.Invoke(destroyMethod, clip ? clip->Length() : 0.0f);
}
}  // namespace

void TextAnimation::Init(const std::string& _text) {
    if (textObject) textObject->text = _text;
    if (shadowObject) shadowObject->text = _text;
    PlayOnceThenDestroy(*this, anim.get(), "DestroyAfterAnim");
}

void TextAnimation::DestroyAfterAnim() {
    PopupPool::Finish(*gameObject());
}

void UIScoreAnim::Init(const std::string& _text) {
    if (text) text->text = _text;
    PlayOnceThenDestroy(*this, anim.get(), "DestroyAfterAnim");
}

void UIScoreAnim::DestroyAfterAnim() {
    PopupPool::Finish(*gameObject());
}

void UIPerfectAnim::Awake() {
    text = GetComponent<eq::ui::Text>();
    anim = GetComponent<eq::Animation>();
}

void UIPerfectAnim::PlayAnim(const std::string& _message) {
    if (text) text->text = _message;
    PlayOnceThenDestroy(*this, anim.get(), "DestroyMe");
}

void UIPerfectAnim::DestroyMe() {
    scene()->Destroy(gameObject());
}
