/*
 * Keeps a light listed while enabled; the destructor also unlists it when destroyed.
 */
#include "engine/render/Light.h"

#include "engine/render/EnabledList.h"

namespace eq {

void Light::OnEnable() {
    EnabledList<Light>::Add(this);
}
void Light::OnDisable() {
    EnabledList<Light>::Remove(this);
}
Light::~Light() {
    EnabledList<Light>::Remove(this);
}

}  // namespace eq
