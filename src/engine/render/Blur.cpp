/*
 * Keeps each enabled Blur in the shared EnabledList; the destructor withdraws it as well.
 */
#include "engine/render/Blur.h"

#include "engine/render/EnabledList.h"

namespace eq {

void Blur::OnEnable() {
    EnabledList<Blur>::Add(this);
}
void Blur::OnDisable() {
    EnabledList<Blur>::Remove(this);
}
Blur::~Blur() {
    EnabledList<Blur>::Remove(this);
}

}  // namespace eq
