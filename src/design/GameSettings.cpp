/*
 * Chooses the far clipping distance by the device rank, asked for at each call.
 */
#include "design/GameSettings.h"

#include "engine/platform/Plumkit.h"

float GameSettings::clippingPlane() const {
    return eq::Plumkit::GetDeviceRank() == eq::DeviceRank::HIGH_END ? clippingPlaneAndroid
                                                                    : clippingPlaneAndroidLow;
}
