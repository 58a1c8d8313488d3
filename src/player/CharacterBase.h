#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"

class Layer;
class Ground;
class PlayerMoveBase;

// The ground check under every character: whether its body stands on a floor (which switches the
// touch actions off) and which layer of the level lies below it (which drives the layer streaming).
class CharacterBase : public eq::Component {
public:
    // Colliders on this layer (the character's own) are left out of the character's rays.
    static constexpr int kIgnoredLayer = 8;
    static constexpr std::uint32_t kCharacterRayLayers = ~eq::LayerBit(kIgnoredLayer);

    eq::Ref<PlayerMoveBase> moveMech;

    bool IsGrounded() const { return isGrounded_; }
    Layer* TouchingLayer() const { return touchingLayer_.get(); }
    Ground* TouchingGround() const { return touchingGround_.get(); }

    void CheckIfGrounded();
    bool GetIsGrounded(std::optional<eq::RaycastHit>& _hit) const;
    virtual void DebugHideCharacter() {}

    void Update() override;

private:
    bool isGrounded_ = false;
    eq::Ref<Layer> touchingLayer_;
    eq::Ref<Ground> touchingGround_;
};
