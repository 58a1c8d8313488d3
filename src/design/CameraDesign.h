#pragma once
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/assets/Reflect.h"

// Framing of the follow camera and its damping.
struct CameraMovementAndResInfo {
    // Camera position from the character when attached, metres.
    glm::vec3 initialCameraOffset{0, 0, 0};
    // Camera rotation when attached, Euler degrees.
    glm::vec3 cameraRotation{0, 0, 0};
    // Vertical field of view of 9:16 portrait screens and wider, degrees.
    float iphone6Fov = 72.2f;
    // Vertical field of view that taller screens grow towards, degrees.
    float iphoneXFov = 83.2f;
    // Smooth time of the sideways follow, seconds.
    float xDamping = 0.1f;
    // Smooth time of the vertical follow, seconds.
    float yDamping = 0.1f;
    // Smooth time along the track, seconds.
    float zDamping = 0.1f;
    // Half width the bumper camera lets the character wander before following, metres.
    float m3SideBumbers = 0;

    template <class V>
    void Visit(V& v) {
        FIELD(initialCameraOffset);
        FIELD(cameraRotation);
        FIELD(iphone6Fov);
        FIELD(iphoneXFov);
        FIELD(xDamping);
        FIELD(yDamping);
        FIELD(zDamping);
        FIELD(m3SideBumbers);
    }
};

// Background blur behind the win and game-over pages.
struct BlurInfo {
    // Fade-in time, seconds.
    float blurShowTime = 1;
    // Fade-out time, seconds.
    float blurHideTime = 0.1f;
    // Full strength, in the blur facility's own scale.
    float blurMaxValue = 0;

    template <class V>
    void Visit(V& v) {
        FIELD(blurShowTime);
        FIELD(blurHideTime);
        FIELD(blurMaxValue);
    }
};

struct FlashInfo {
    bool enableFlash = false;
    // Fade time, seconds.
    float flashDuration = 0.2f;
    glm::vec4 flashColor{1, 1, 1, 1};

    template <class V>
    void Visit(V& v) {
        FIELD(enableFlash);
        FIELD(flashDuration);
        FIELD(flashColor);
    }
};

struct CameraShakeValues {
    // View-space sway, metres, scaled by the shake's distance factor (0.2).
    glm::vec3 shakeAmount{0.1f, 0.1f, 0.1f};
    // Rotational sway, degrees.
    glm::vec3 rotationShakeAmount{0.1f, 0.1f, 0.1f};
    // Angular speed of the swing, radians per second; one shake is one full swing.
    float shakeSpeed = 50;

    template <class V>
    void Visit(V& v) {
        FIELD(shakeAmount);
        FIELD(rotationShakeAmount);
        FIELD(shakeSpeed);
    }
};

// Which of the two shakes an occasion plays.
enum class CameraShakeType { Small = 0, Big = 1 };
EQ_ENUM_NAMES(CameraShakeType, {CameraShakeType::Small, "Small"}, {CameraShakeType::Big, "Big"})

struct CameraShakeSettings {
    bool enableCameraShakeOnDie = false;
    CameraShakeType cameraShakeOnDieType = CameraShakeType::Small;
    bool enableCameraShakeOnPickupCoin = false;
    CameraShakeType cameraShakeOnPickupCoinType = CameraShakeType::Small;
    bool enableCameraShakeOnPickupPowerup = false;
    CameraShakeType cameraShakeOnPickupPowerupType = CameraShakeType::Small;

    template <class V>
    void Visit(V& v) {
        FIELD(enableCameraShakeOnDie);
        FIELD(cameraShakeOnDieType);
        FIELD(enableCameraShakeOnPickupCoin);
        FIELD(cameraShakeOnPickupCoinType);
        FIELD(enableCameraShakeOnPickupPowerup);
        FIELD(cameraShakeOnPickupPowerupType);
    }
};

struct CameraShakeInfo {
    CameraShakeValues smallShake;
    CameraShakeValues bigShake;
    CameraShakeSettings cameraShakeSettings;

    template <class V>
    void Visit(V& v) {
        FIELD(smallShake);
        FIELD(bigShake);
        FIELD(cameraShakeSettings);
    }
};

// A camera move: added to the camera's offset and rotation, or replacing the offset.
struct CameraIncrementAnim {
    bool enableAnim = false;
    bool useAsFixedOffset = false;
    // Wait before the move, seconds.
    float animDelay = 0;
    // Time of the move, seconds.
    float animTime = 0;
    eq::AnimationCurve animCurve;
    // Position change, metres, turned by the character's rotation.
    glm::vec3 incrementPosition{0, 0, 0};
    // Rotation change, Euler degrees.
    glm::vec3 incrementRotation{0, 0, 0};

    CameraIncrementAnim() = default;
    // A copy of the move, reversed when _inverse (to undo it). It is not enabled.
    CameraIncrementAnim(const CameraIncrementAnim& orig, bool _inverse);
    CameraIncrementAnim(const CameraIncrementAnim&) = default;
    CameraIncrementAnim& operator=(const CameraIncrementAnim&) = default;

    template <class V>
    void Visit(V& v) {
        FIELD(enableAnim);
        FIELD(useAsFixedOffset);
        FIELD(animDelay);
        FIELD(animTime);
        FIELD(animCurve);
        FIELD(incrementPosition);
        FIELD(incrementRotation);
    }
};

// One camera design, an asset of its own at "Settings/Cameras/<name>".
struct CameraDesign {
    CameraMovementAndResInfo cameraCoreInfo;
    BlurInfo blurSettings;
    FlashInfo feverFlashStart;
    FlashInfo feverFlashEnd;
    CameraShakeInfo cameraShakeInfo;
    CameraIncrementAnim cameraFeverZoom;
    CameraIncrementAnim cameraDieAnim;
    CameraIncrementAnim cameraFinishAnim;

    // The asset's name; set when it is looked up, not read from the file.
    std::string name;

    template <class V>
    void Visit(V& v) {
        FIELD(cameraCoreInfo);
        FIELD(blurSettings);
        FIELD(feverFlashStart);
        FIELD(feverFlashEnd);
        FIELD(cameraShakeInfo);
        FIELD(cameraFeverZoom);
        FIELD(cameraDieAnim);
        FIELD(cameraFinishAnim);
    }
};
