#include "debug/AutoplayPlanner.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Sampling of the track when scanning it, metres.
constexpr float kScanStep = 0.05f;
// Spacing of the release points tried, metres.
constexpr float kReleaseStep = 0.04f;
// A pole end must reach this far past a rail's axis to rest on it.
constexpr float kRailGrip = 0.01f;
// The ground check of the frame before a tap may still see the floor just behind: taps keep clear.
constexpr float kFloorEdge = 0.25f;
// A landing keeps the pole this far past the start of the rails beyond a break.
constexpr float kLandingEdge = 0.1f;
// The longest flight looked at, seconds.
constexpr float kLongestFlight = 3;
// Partial bends below this share of a full one are not worth planning.
constexpr float kLeastRatio = 0.35f;
// How far past a landing the next hazard is looked for, metres.
constexpr float kLookBeyond = 15;

bool Overlap(float a0, float a1, float b0, float b1) {
    return a0 < b1 && b0 < a1;
}

}  // namespace

JumpPlanner::JumpPlanner(TrackView _view, RunnerShape _shape, JumpModel _model)
    : view_(std::move(_view)), shape_(_shape), model_(_model) {}

bool JumpPlanner::RailsHold(float _s, float _poleHalf) const {
    // The runner cannot tip: one rail under either end of the pole carries it.
    return RailTopAt(_s, _poleHalf).has_value();
}

std::optional<float> JumpPlanner::RailTopAt(float _s, float _poleHalf) const {
    std::optional<float> top;
    for (const TrackRail& rail : view_.rails)
        if (_s >= rail.from && _s <= rail.to && std::abs(rail.lateral) <= _poleHalf - kRailGrip)
            top = std::max(top.value_or(rail.top), rail.top);
    return top;
}

const TrackFloor* JumpPlanner::FloorAt(float _s) const {
    const TrackFloor* found = nullptr;
    for (const TrackFloor& floor : view_.floors)
        if (_s >= floor.from && _s <= floor.to && floor.left <= 0 && floor.right >= 0 &&
            (!found || floor.top > found->top))
            found = &floor;
    return found;
}

bool JumpPlanner::Supported(float _s, float _poleHalf) const {
    return RailsHold(_s, _poleHalf) || FloorAt(_s) != nullptr;
}

std::optional<float> JumpPlanner::RunHeight(float _s) const {
    std::optional<float> height;
    if (RailsHold(_s))
        if (const std::optional<float> top = RailTopAt(_s, shape_.poleHalf))
            height = *top + shape_.poleRadius - shape_.poleAbove;
    if (const TrackFloor* floor = FloorAt(_s))
        height = std::max(height.value_or(floor->top + shape_.bodyBelow), floor->top + shape_.bodyBelow);
    return height;
}

bool JumpPlanner::LavaUnderPole(float _s, float _originY) const {
    const float poleBottom = _originY + shape_.poleAbove - shape_.poleRadius;
    for (const TrackRail& rail : view_.rails)
        if (rail.lava && _s >= rail.from && _s <= rail.to &&
            std::abs(rail.lateral) <= shape_.poleHalf - kRailGrip && rail.top >= poleBottom - 0.03f)
            return true;
    return false;
}

bool JumpPlanner::Touches(float _s, float _y, float _poleHalf, float _from, float _to, float _left,
                          float _right, float _bottom, float _top) const {
    const float r = shape_.bodyRadius;
    const float poleY = _y + shape_.poleAbove;
    const bool body = Overlap(_s - r, _s + r, _from, _to) && Overlap(-r, r, _left, _right) &&
                      Overlap(_y - shape_.bodyBelow, _y + shape_.bodyAbove, _bottom, _top);
    const bool pole = Overlap(_s - shape_.poleRadius, _s + shape_.poleRadius, _from, _to) &&
                      Overlap(-_poleHalf, _poleHalf, _left, _right) &&
                      Overlap(poleY - shape_.poleRadius, poleY + shape_.poleRadius, _bottom, _top);
    return body || pole;
}

bool JumpPlanner::TouchesPickup(float _s, float _y, float _poleHalf) const {
    for (const TrackPickup& pickup : view_.pickups)
        if (Touches(_s, _y, _poleHalf, pickup.from, pickup.to, pickup.left, pickup.right, pickup.bottom,
                    pickup.top))
            return true;
    return false;
}

bool JumpPlanner::TouchWorks(float _s) const {
    if (!RailsHold(_s)) return false;
    const std::optional<float> y = RunHeight(_s);
    if (!y) return false;
    const float rayTop = *y + shape_.rayStart;
    for (const float at : {_s - kFloorEdge, _s, _s + kFloorEdge})
        if (const TrackFloor* floor = FloorAt(at);
            floor && floor->top <= rayTop && floor->top >= rayTop - shape_.rayLength)
            return false;
    return !LavaUnderPole(_s, *y) && !TouchesPickup(_s, *y, shape_.poleHalf);
}

std::vector<Hazard> JumpPlanner::Scan(float _from, float _to) const {
    std::vector<Hazard> found;
    std::vector<bool> cutterSeen(view_.blocks.size(), false);
    std::vector<bool> lavaSeen(view_.rails.size(), false);
    std::vector<bool> pickupTaken(view_.pickups.size(), false);
    const float end = view_.finish ? std::min(_to, *view_.finish) : _to;
    float half = shape_.poleHalf;
    for (float s = _from; s <= end; s += kScanStep) {
        std::optional<float> y;
        if (RailsHold(s, half)) y = *RailTopAt(s, half) + shape_.poleRadius - shape_.poleAbove;
        if (const TrackFloor* floor = FloorAt(s))
            y = std::max(y.value_or(floor->top + shape_.bodyBelow), floor->top + shape_.bodyBelow);
        if (!y) {
            float until = s;
            while (until <= end + 20 && !Supported(until, half)) until += kScanStep;
            found.push_back({Hazard::Kind::Break, s, until, half});
            return found;
        }
        const float r = shape_.bodyRadius;
        const float poleY = *y + shape_.poleAbove;
        for (std::size_t i = 0; i < view_.pickups.size(); ++i) {
            const TrackPickup& pickup = view_.pickups[i];
            if (pickupTaken[i] || !Touches(s, *y, half, pickup.from, pickup.to, pickup.left, pickup.right,
                                           pickup.bottom, pickup.top))
                continue;
            pickupTaken[i] = true;
            half += pickup.grow / 2;
        }
        for (std::size_t i = 0; i < view_.blocks.size(); ++i) {
            const TrackBlock& block = view_.blocks[i];
            if (Overlap(s - r, s + r, block.from, block.to) && Overlap(-r, r, block.left, block.right) &&
                Overlap(*y - shape_.bodyBelow, *y + shape_.bodyAbove, block.bottom, block.top)) {
                found.push_back({Hazard::Kind::Obstacle, s, block.to + r, half});
                return found;
            }
            if (!cutterSeen[i] &&
                Overlap(s - shape_.poleRadius, s + shape_.poleRadius, block.from, block.to) &&
                Overlap(-half, half, block.left, block.right) &&
                Overlap(poleY - shape_.poleRadius, poleY + shape_.poleRadius, block.bottom, block.top)) {
                cutterSeen[i] = true;
                found.push_back({Hazard::Kind::Cutter, s, block.to + shape_.poleRadius, half});
                half = std::min(half, std::abs(block.lateral));
            }
        }
        // Lava burns the pole for as long as it rests there, which may leave it too short for the rails.
        float burned = 0;
        for (std::size_t i = 0; i < view_.rails.size(); ++i) {
            const TrackRail& rail = view_.rails[i];
            if (!rail.lava || s < rail.from || s > rail.to || std::abs(rail.lateral) > half - kRailGrip ||
                rail.top < poleY - shape_.poleRadius - 0.03f)
                continue;
            burned += rail.burnRate * kScanStep / model_.speed;
            if (lavaSeen[i]) continue;
            lavaSeen[i] = true;
            found.push_back({Hazard::Kind::Lava, s, rail.to, half});
        }
        half -= burned / 2;
    }
    return found;
}

Flight JumpPlanner::Fly(float _release, float _ratio, float _poleHalf) const {
    Flight flight;
    flight.poleHalf = _poleHalf;
    const std::optional<float> start = RunHeight(_release);
    if (!start) return flight;
    const float dt = model_.step;
    float y = *start - shape_.restSink;
    float vy = model_.takeoffSpeed * _ratio;
    float s = _release;
    float poleBottom = y + shape_.poleAbove - shape_.poleRadius;
    float bodyBottom = y - shape_.bodyBelow;
    std::vector<bool> pickupTaken(view_.pickups.size(), false);
    for (float t = 0; t < kLongestFlight; t += dt) {
        // As the physics steps it: the velocity first, then the position.
        vy -= model_.gravity * dt;
        y += vy * dt;
        s += model_.speed * dt;
        const float lastPoleBottom = std::exchange(poleBottom, y + shape_.poleAbove - shape_.poleRadius);
        const float lastBodyBottom = std::exchange(bodyBottom, y - shape_.bodyBelow);
        const float poleY = y + shape_.poleAbove;
        const float r = shape_.bodyRadius;
        for (std::size_t i = 0; i < view_.pickups.size(); ++i) {
            const TrackPickup& pickup = view_.pickups[i];
            if (!pickupTaken[i] && Touches(s, y, flight.poleHalf, pickup.from, pickup.to, pickup.left,
                                           pickup.right, pickup.bottom, pickup.top)) {
                pickupTaken[i] = true;
                flight.poleHalf += pickup.grow / 2;
            }
        }
        for (const TrackBlock& block : view_.blocks) {
            if (Overlap(s - r, s + r, block.from, block.to) && Overlap(-r, r, block.left, block.right) &&
                Overlap(bodyBottom, y + shape_.bodyAbove, block.bottom, block.top)) {
                flight.hit = true;
                return flight;
            }
            if (Overlap(s - shape_.poleRadius, s + shape_.poleRadius, block.from, block.to) &&
                Overlap(-flight.poleHalf, flight.poleHalf, block.left, block.right) &&
                Overlap(poleBottom, poleY + shape_.poleRadius, block.bottom, block.top)) {
                flight.cut = true;
                flight.poleHalf = std::min(flight.poleHalf, std::abs(block.lateral));
            }
        }
        if (vy >= 0) continue;
        for (const TrackRail& rail : view_.rails) {
            if (s < rail.from || s > rail.to || std::abs(rail.lateral) > flight.poleHalf - kRailGrip)
                continue;
            if (lastPoleBottom >= rail.top && poleBottom < rail.top) {
                // A step that already carries the pole below the rail's axis pushes it on through.
                if (poleY < (rail.top + rail.bottom) / 2) {
                    flight.hit = true;
                    return flight;
                }
                if (RailsHold(s, flight.poleHalf) && RailsHold(s - kLandingEdge, flight.poleHalf)) {
                    flight.landed = flight.onRails = true;
                    flight.landing = s;
                    return flight;
                }
            } else if (poleY < (rail.top + rail.bottom) / 2 && poleY + shape_.poleRadius > rail.bottom) {
                // The pole came down beside the rail and now meets its end.
                flight.hit = true;
                return flight;
            }
        }
        if (const TrackFloor* floor = FloorAt(s)) {
            if (lastBodyBottom >= floor->top && bodyBottom < floor->top) {
                flight.landed = true;
                flight.landing = s;
                return flight;
            }
            if (bodyBottom < floor->top - 0.05f && y + shape_.bodyAbove > floor->top) {
                flight.hit = true;
                return flight;
            }
        }
        if (y < *start - 6) return flight;
    }
    return flight;
}

std::optional<JumpPlan> JumpPlanner::PlanFor(const Hazard& _hazard, float _earliestTap,
                                             float _earliestRelease, bool _lookBeyond) const {
    // The stretch the jump leaves from: where touches act, up to the hazard.
    float hi = _hazard.at - kScanStep / 2;
    while (hi > _earliestTap && !TouchWorks(hi)) hi -= kScanStep;
    if (hi <= _earliestTap) return std::nullopt;
    float lo = hi;
    while (lo - kScanStep > _earliestTap && TouchWorks(lo - kScanStep)) lo -= kScanStep;
    const float tapMin = std::max(lo, _earliestTap);

    const float bend = model_.speed * model_.bendDuration;
    const auto tapFor = [&](bool _fullBend, float _release) {
        return _fullBend ? _release - bend : std::max(tapMin, _release - bend);
    };
    // A hold lasts whole frames, so a part bend gives one of their multiples.
    const auto ratioOf = [&](float _tap, float _release) {
        const float ratio = (_release - _tap) / bend;
        if (ratio >= 1 || model_.frame <= 0) return std::min(ratio, 1.0f);
        const float frames = std::round(ratio * model_.bendDuration / model_.frame);
        return std::min(frames * model_.frame / model_.bendDuration, 1.0f);
    };
    std::optional<JumpPlan> best;
    bool bestGoesOn = false;
    for (const bool fullBend : {true, false}) {
        // The release points that land well form runs; the middle of the longest is the plan, unless
        // it lands where the next hazard cannot be jumped.
        std::vector<std::pair<float, float>> runs;
        std::optional<float> runStart;
        const float first = std::max(tapMin + (fullBend ? bend : bend * kLeastRatio), _earliestRelease);
        for (float release = first; release <= hi + kReleaseStep / 2; release += kReleaseStep) {
            const bool lands =
                release <= hi &&
                Clears(Fly(release, ratioOf(tapFor(fullBend, release), release), _hazard.poleHalf), _hazard);
            if (lands && !runStart) runStart = release;
            if (!lands && runStart)
                runs.emplace_back(*std::exchange(runStart, std::nullopt), release - kReleaseStep);
        }
        for (const auto& [from, to] : runs) {
            const float release = (from + to) / 2;
            const float tap = tapFor(fullBend, release);
            const float ratio = ratioOf(tap, release);
            const Flight flight = Fly(release, ratio, _hazard.poleHalf);
            const float margin = (to - from) / 2;
            const bool goesOn = !_lookBeyond || GoesOnFrom(flight);
            if (best && (bestGoesOn > goesOn || (bestGoesOn == goesOn && best->margin >= margin))) continue;
            best = JumpPlan{tap,    release, ratio, flight.landing, margin, margin >= kSafeMargin && goesOn,
                            _hazard};
            bestGoesOn = goesOn;
        }
        if (best && best->safe) return best;
    }
    return best;
}

bool JumpPlanner::Clears(const Flight& _flight, const Hazard& _hazard) {
    return _flight.landed && !_flight.hit && _flight.landing > _hazard.until &&
           (_hazard.kind != Hazard::Kind::Cutter || !_flight.cut);
}

bool JumpPlanner::StillGood(const JumpPlan& _plan) const {
    return Clears(Fly(_plan.release, _plan.ratio, shape_.poleHalf), _plan.hazard);
}

bool JumpPlanner::GoesOnFrom(const Flight& _flight) const {
    // From the landing, after the freeze, the next end of the run must leave room for a sound jump.
    const float ready = _flight.landing + model_.speed * model_.landFreeze;
    for (const Hazard& hazard : Scan(_flight.landing, _flight.landing + kLookBeyond))
        if (hazard.Ends()) {
            const std::optional<JumpPlan> next = PlanFor(hazard, ready, ready, false);
            return next && next->safe;
        }
    return true;
}

std::optional<JumpPlan> JumpPlanner::Plan(float _earliestTap, float _earliestRelease, float _horizon) const {
    // A pole may run through a cutter or over lava; only an end of the run is worth a risky jump. A
    // break that is there only because they left the pole too short for the rails is such an end, and
    // a risky jump over what shortens it is the better chance when the break allows no jump.
    std::optional<JumpPlan> risky;
    for (const Hazard& hazard : Scan(0, _horizon)) {
        std::optional<JumpPlan> plan = PlanFor(hazard, _earliestTap, _earliestRelease, true);
        if (plan && (plan->safe || hazard.Ends())) return plan;
        if (hazard.Ends()) return RailsHold(hazard.at) ? risky : std::nullopt;
        if (!risky) risky = plan;
    }
    return std::nullopt;
}
