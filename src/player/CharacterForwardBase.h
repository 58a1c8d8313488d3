#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eq {
class Animator;
}
class Character;

// Carries the character's container forward at the level's speed; the character's own body jumps
// and dives inside it. The speed rises along the level's curve when play begins and drops to 0 on
// death or win; movement itself happens only while playing.
class CharacterForwardBase : public eq::Component {
public:
    float CharacterSpeed = 0;  // metres per second

    virtual void OnTap();
    void Accelerate();
    void Stop() { CharacterSpeed = 0; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

protected:
    Character* chRef() const;
    eq::Animator* anim() const;

    virtual void OnLevelDie();
    virtual void OnLevelWin();
    virtual void Subscribe(bool _subscribe);

private:
    eq::Ref<Character> chRef_;
    eq::Ref<eq::Animator> anim_;
    bool subscribed_ = false;
};
