#pragma once

namespace eq::physics {

class BulletWorld;
struct BodyProxy;

// Continuous collision for a body with it on, run between the step and the pull. Each solid part
// that moved further in the step than it is thick is swept from where the body stood before the step
// to where the step left it; the first solid thing a part would have passed into stops the whole
// body there, touching it, with its velocity kept, so the next step meets it as a contact instead of
// skipping past. What the body was already touching is left to the step's own contacts, and so is
// anything it moves away from or along.
void SweepToFirstHit(BulletWorld& bullet, BodyProxy& body, float step);

}  // namespace eq::physics
