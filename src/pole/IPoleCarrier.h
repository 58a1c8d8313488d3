#pragma once

// What a rail needs of whoever carries the pole: the character implements it, so a lava rail can burn
// the pole without the pole's folder knowing the character.
class IPoleCarrier {
public:
    // Lengthens the pole by _size; a negative value shortens it.
    virtual void IncrementPoleSize(float _size) = 0;

protected:
    ~IPoleCarrier() = default;
};
