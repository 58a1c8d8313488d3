/*
 * Copies a camera move, negating its position and rotation changes on request: (0, 2, -3) becomes
 * (0, -2, 3).
 */
#include "design/CameraDesign.h"

CameraIncrementAnim::CameraIncrementAnim(const CameraIncrementAnim& orig, bool _inverse)
    : useAsFixedOffset(orig.useAsFixedOffset),
      animDelay(orig.animDelay),
      animTime(orig.animTime),
      animCurve(orig.animCurve),
      incrementPosition(_inverse ? -orig.incrementPosition : orig.incrementPosition),
      incrementRotation(_inverse ? -orig.incrementRotation : orig.incrementRotation) {}
