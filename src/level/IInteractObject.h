#pragma once

namespace eq {
class Transform;
}

// What level objects may do to the character that runs into them. The character, which sits above
// the level objects, implements it.
class IInteractingCharacter {
public:
    virtual void IncrementPoleSize(float _size) = 0;
    virtual int PlayerLevel() const = 0;
    virtual void SetPlayerLevel(int _level) = 0;
    virtual eq::Transform* CharacterTransform() const = 0;

protected:
    ~IInteractingCharacter() = default;
};

// A level object the character interacts with when it enters the object's "Interactable" trigger:
// first OnInteract(), then OnInteract(character). Implementers act in one of the two, usually.
class IInteractObject {
public:
    virtual void OnInteract() {}
    virtual void OnInteract(IInteractingCharacter& /*_character*/) {}

protected:
    ~IInteractObject() = default;
};
