#pragma once
#include <string>

#include "engine/anim/Animation.h"
#include "engine/assets/RefJson.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "player/IScoreText.h"

// "+N" floating up from the character in the world, shown by the player controller on each score. Its
// object goes when the clip has run, or waits switched off in the pool it came from.
class TextAnimation : public eq::Component, public IScoreText {
public:
    eq::Ref<eq::TextMesh> textObject;
    eq::Ref<eq::TextMesh> shadowObject;
    eq::Ref<eq::Animation> anim;

    template <class V>
    void Visit(V& v) {
        FIELD(textObject);
        FIELD(shadowObject);
        FIELD(anim);
    }

    // Without an animation player there is nothing to show: the object goes at once.
    void Init(const std::string& _text) override;
    void DestroyAfterAnim();
};

// The same "+N" on the in-game page, over the character's place on the screen; it goes or waits in
// its pool the same way.
class UIScoreAnim : public eq::Component {
public:
    eq::Ref<eq::ui::Text> text;
    eq::Ref<eq::Animation> anim;

    template <class V>
    void Visit(V& v) {
        FIELD(text);
        FIELD(anim);
    }

    void Init(const std::string& _text);
    void DestroyAfterAnim();
};

// A short text ("Perfect!") in the page's header after a quick streak of scores.
class UIPerfectAnim : public eq::Component {
public:
    // Both from its own object.
    eq::Ref<eq::ui::Text> text;
    eq::Ref<eq::Animation> anim;

    void Awake() override;
    void PlayAnim(const std::string& _message);
    void DestroyMe();
};
