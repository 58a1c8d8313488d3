#pragma once

namespace eq {
class GameObject;
class Transform;
}  // namespace eq

// Alive: the bones under `_bones` are carried by their parents, not simulated, and do not collide;
// the owner's own body and its first collider stay as they are.
void MakeRagdollStiff(eq::GameObject& _owner, eq::Transform& _bones);
// Dead: the owner's own body, animator (with its clip player) and collider go, every body under the owner is
// simulated and every collider under `_colliders` (the owner's whole tree when null) collides.
void MakeRagdollLimp(eq::GameObject& _owner, eq::Transform* _colliders);
