#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "design/CameraDesign.h"
#include "engine/assets/Reflect.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eq {
class Camera;
class Transform;
}  // namespace eq

// The follow behaviour on the game camera: where the camera sits relative to the character, and the
// camera's scripted moves (the finish and death moves, and the adjustments level triggers ask for).
// It works in the space of the camera's parent, the character's container, which carries the camera
// forward; the follow cameras derived from it move the camera sideways and up only.
class GameplayCamera : public eq::Component {
public:
    // Where the camera aims to sit relative to the character.
    glm::vec3 offset{0};

    template <class V>
    void Visit(V& v) {
        FIELD(offset);
    }

    // Frames the character from the design's offset and rotation and starts following it.
    virtual void AttachCamera(eq::Transform* _character);
    virtual void PlayZoomAnim() {}
    // Stops following and any adjustment; a running finish or death move plays on.
    void DettachCamera();
    // Drops a move that is still waiting for its delay.
    void CancelCameraInvoke();
    // After the move's delay, glides the camera by the move (turned by the character's rotation).
    void PlayIncAnim(const CameraIncrementAnim& _incAnimInfo);
    // After the move's delay, glides the offset (and the camera's rotation) by the move.
    void PlayCameraAdjustWithDelay(const CameraIncrementAnim& _incAnimInfo);

    // The starts of the two moves, when their delays are up.
    void PlayIncAnimAfterDelay();
    void PlayCameraAdjustAnim();

    bool IsAttached() const { return static_cast<bool>(character); }
    bool IsAnimating() const { return inAnim; }
    bool IsAdjusting() const { return inAdjustUpdate; }

    void Awake() override;
    void Update() override;

protected:
    // The loaded cohort's framing, or the record's defaults without a camera design.
    static const CameraMovementAndResInfo& CoreInfo();
    // The character's position in the space the camera moves in.
    glm::vec3 CharacterLocalPosition() const;
    // The blend factor of the running move at this moment, and whether its time is up.
    float BlendFactor(bool& _done) const;

    eq::Ref<eq::Camera> cam;
    eq::Ref<eq::Transform> character;
    bool inAdjustUpdate = false;
    bool inAnim = false;
    float animStartTime = 0;
    glm::vec3 incStartPosition{0};
    glm::vec3 incEndPosition{0};
    glm::vec3 incStartRot{0};
    glm::vec3 incEndRot{0};
    CameraIncrementAnim incAnimInfo;

private:
    void UpdateIncAnim();
    void UpdateAdjust();

    // The character's rotation when the last finish or death move was asked for; moves are turned by it.
    glm::quat chRot{1, 0, 0, 0};
};

// Follows the character sideways and up with the design's damping.
class M1Camera : public GameplayCamera {
public:
    float xVel = 0;
    float yVel = 0;
    float zVel = 0;

    void AttachCamera(eq::Transform* _character) override;
    void FixedUpdate() override;
};

// The side-bumper camera: stays centred while the character is within the bumpers either side of the
// track's middle and follows it sideways beyond them.
class M3Camera : public GameplayCamera {
public:
    float xVel = 0;
    float yVel = 0;
    float zVel = 0;

    void AttachCamera(eq::Transform* _character) override;
    void FixedUpdate() override;
};
