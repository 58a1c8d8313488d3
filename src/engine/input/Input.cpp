/*
 * Answers key queries by a linear search of the lists that InputSystem fills.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace eq {

bool Input::GetKeyDown(int key) {
    return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}
bool Input::GetKey(int key) {
    return std::find(keysHeld_.begin(), keysHeld_.end(), key) != keysHeld_.end();
}

}  // namespace eq
