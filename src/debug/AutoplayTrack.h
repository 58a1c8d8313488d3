#pragma once
#include "debug/AutoplayPlanner.h"

namespace eq {
class GameObject;
class Transform;
}  // namespace eq
class Character;

// The bot's eyes: the rails, floors, obstacle volumes and the finish line among the level's
// colliders, measured from the runner along its forward, from `_behind` to `_ahead` metres.
TrackView LookAlongTrack(const eq::GameObject& _level, const eq::Transform& _runner, float _behind,
                         float _ahead);

// The runner's body, pole and ground ray as its colliders have them now.
RunnerShape MeasureRunner(const Character& _runner, float _groundRayLength);
