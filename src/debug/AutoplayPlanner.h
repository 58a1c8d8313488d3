#pragma once
#include <optional>
#include <vector>

// What the autoplay bot sees of the track: every piece measured along the runner's forward from the
// runner (s, metres; behind it is negative) and across it (lateral, metres to the runner's right);
// heights are world y.
struct TrackRail {
    float from = 0;
    float to = 0;
    float lateral = 0;
    float top = 0;
    float bottom = 0;
    // A lava rail: it burns the pole it touches, by burnRate metres of its length a second, and its
    // touch starts a bend over.
    bool lava = false;
    float burnRate = 0;
};

struct TrackFloor {
    float from = 0;
    float to = 0;
    float left = 0;
    float right = 0;
    float top = 0;
};

// An obstacle volume: the body dies in it, a pole that runs into it is cut to reach its centre.
struct TrackBlock {
    float from = 0;
    float to = 0;
    float left = 0;
    float right = 0;
    float bottom = 0;
    float top = 0;
    float lateral = 0;
};

// A pick-up that lengthens the pole by `grow` when the runner touches it; touched while the finger
// is down, it starts the bend over.
struct TrackPickup {
    float from = 0;
    float to = 0;
    float left = 0;
    float right = 0;
    float bottom = 0;
    float top = 0;
    float grow = 0;
};

struct TrackView {
    std::vector<TrackRail> rails;
    std::vector<TrackFloor> floors;
    std::vector<TrackBlock> blocks;
    std::vector<TrackPickup> pickups;
    // Where the finish line begins; nothing beyond it matters.
    std::optional<float> finish;
};

// The runner's colliders about its origin, and its ground ray.
struct RunnerShape {
    float bodyRadius = 0.25f;
    float bodyBelow = 0.5f;  // origin to the bottom of the body
    float bodyAbove = 0.5f;
    float poleAbove = 0.75f;  // origin to the pole's axis
    float poleRadius = 0.06f;
    float poleHalf = 2;
    float rayStart = 0.5f;  // the ground ray starts this far above the origin and points down
    float rayLength = 1.2f;
    // The body rests this far below where its colliders would just touch the rails.
    float restSink = 0.01f;
};

// The jump as the physics will fly it: straight up from the rails while the run goes on.
struct JumpModel {
    float speed = 7.5f;          // forward, m/s
    float takeoffSpeed = 7;      // upward after a full bend, m/s
    float gravity = 25;          // downward, m/s²
    float step = 0.02f;          // physics step, s
    float bendDuration = 0.25f;  // the hold of a full bend, s
    float landFreeze = 0.15f;    // after a landing, before the next bend may start, s
    float frame = 1.0f / 60;     // a hold lasts whole frames of this length, s
};

// Something on the way that running on would meet. A break or an obstacle in the path ends the run;
// a cutter shortens the pole and a lava rail burns it, which a jump may spare.
struct Hazard {
    enum class Kind { Break, Obstacle, Cutter, Lava };
    Kind kind = Kind::Break;
    float at = 0;
    float until = 0;     // where the run is past it
    float poleHalf = 0;  // of the pole that meets it
    bool Ends() const { return kind == Kind::Break || kind == Kind::Obstacle; }
};

struct Flight {
    bool landed = false;
    bool onRails = false;  // else on a floor
    bool hit = false;      // the body met an obstacle, or the pole the end of a rail
    bool cut = false;
    float landing = 0;
    float poleHalf = 0;  // after any cut on the way
};

// Tap where the runner is at `tap`, release where the body should leave the rails, `release`.
struct JumpPlan {
    float tap = 0;
    float release = 0;
    float ratio = 1;  // of a full bend
    float landing = 0;
    // How far the release may stray either way and still land well.
    float margin = 0;
    bool safe = false;
    Hazard hazard;
};

// Plans the runner's jumps over what lies ahead from the speed, the bend, the jump and gravity.
class JumpPlanner {
public:
    // Timing error the release has to allow for, metres either way.
    static constexpr float kSafeMargin = 0.12f;

    JumpPlanner(TrackView _view, RunnerShape _shape, JumpModel _model);

    // A rail under an end of a pole of that half length.
    bool RailsHold(float _s, float _poleHalf) const;
    bool RailsHold(float _s) const { return RailsHold(_s, shape_.poleHalf); }
    // The origin's height when running at s, if anything carries it there.
    std::optional<float> RunHeight(float _s) const;
    // A tap and a release act at s, and a bend there holds: the pole rests on rails without lava, the
    // runner touches no pick-up and the ground ray finds no floor.
    bool TouchWorks(float _s) const;
    // The hazards of running on from `_from`, in order: the soft ones up to the first that ends the
    // run, which is the last.
    std::vector<Hazard> Scan(float _from, float _to) const;
    Flight Fly(float _release, float _ratio, float _poleHalf) const;

    // The jump to make for the first hazard ahead that needs one and allows one, or a risky one over a
    // lava or cutter before an end of the run that allows none. The tap cannot act before
    // `_earliestTap`, nor the release before `_earliestRelease`.
    std::optional<JumpPlan> Plan(float _earliestTap, float _earliestRelease, float _horizon) const;
    // With `_lookBeyond`, a landing that leaves no jump for the next end of the run is the last resort.
    std::optional<JumpPlan> PlanFor(const Hazard& _hazard, float _earliestTap, float _earliestRelease,
                                    bool _lookBeyond) const;

    // Whether a jump chosen earlier, measured from where the runner is now, still clears its hazard.
    bool StillGood(const JumpPlan& _plan) const;

private:
    std::optional<float> RailTopAt(float _s, float _poleHalf) const;
    const TrackFloor* FloorAt(float _s) const;
    bool Supported(float _s, float _poleHalf) const;
    bool LavaUnderPole(float _s, float _originY) const;
    // Whether the runner's body or pole at s and height y meets the volume.
    bool Touches(float _s, float _y, float _poleHalf, float _from, float _to, float _left, float _right,
                 float _bottom, float _top) const;
    bool TouchesPickup(float _s, float _y, float _poleHalf) const;
    bool GoesOnFrom(const Flight& _flight) const;
    static bool Clears(const Flight& _flight, const Hazard& _hazard);

    TrackView view_;
    RunnerShape shape_;
    JumpModel model_;
};
