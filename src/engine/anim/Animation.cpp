/*
 * Plays one clip at a time by sampling its curves into object properties and calling component
 * methods at its event times. Play binds the clip, resolving paths and property names to targets,
 * and samples the first frame; Update then advances the time, samples and fires the events passed.
 * current_ and bound_ are plain indexes into clips and bindings_, and Sample needs both to refer
 * to the same clip, so the list must not be reordered during play.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace eq {

const AnimationClip* Animation::GetClip(std::string_view name) const {
    for (const AnimationClip& candidate : clips)
        if (candidate.name == name) return &candidate;
    return nullptr;
}

// A name in clip that matches nothing gives null; it does not fall back to the first clip.
const AnimationClip* Animation::defaultClip() const {
    if (clip.empty()) return clips.empty() ? nullptr : &clips.front();
    return GetClip(clip);
}

bool Animation::IsPlaying(std::string_view name) const {
    return playing_ && current_ >= 0 && clips[static_cast<std::size_t>(current_)].name == name;
}

bool Animation::Play() {
    const AnimationClip* chosen = defaultClip();
    if (!chosen) {
        Log::Error("Animation on " + gameObject()->name() + ": no default clip" +
                   (clip.empty() ? "" : " \"" + clip + "\""));
        return false;
    }
    return Play(chosen->name);
}

bool Animation::Play(std::string_view name) {
    const AnimationClip* chosen = GetClip(name);
    if (!chosen) {
        Log::Error("Animation on " + gameObject()->name() + ": no clip \"" + std::string(name) + "\"");
        return false;
    }
    const int index = static_cast<int>(chosen - clips.data());
    // A ClampForever clip holding its last frame still counts as playing, so it is not restarted
    // here; a finished Once clip has been stopped and starts again.
    if (playing_ && index == current_) return true;
    Bind(index);
    current_ = index;
    time_ = 0;
    playing_ = true;
    fromStart_ = true;
    Sample();
    return true;
}

// current_ stays set, so a later Rewind can still sample the stopped clip.
void Animation::Stop() {
    playing_ = false;
    time_ = 0;
}

void Animation::Rewind() {
    time_ = 0;
    fromStart_ = playing_;
    if (current_ >= 0) Sample();
}

void Animation::Awake() {
    bindings_.assign(clips.size(), {});
    for (std::size_t i = 0; i < clips.size(); ++i) BindCurves(clips[i], bindings_[i], false);
}

void Animation::OnReuse() {
    current_ = -1;
    time_ = 0;
    playing_ = false;
    fromStart_ = false;
    bound_ = -1;
}

void Animation::OnEnable() {
    if (!playAutomatically || clips.empty()) return;
    // With playing_ cleared, Play starts the clip over instead of returning early for one that was
    // still playing when the component was disabled.
    playing_ = false;
    Play();
}

void Animation::Update() {
    if (!playing_ || current_ < 0) return;
    const AnimationClip& playingClip = clips[static_cast<std::size_t>(current_)];
    const double from = time_;
    time_ += Time::deltaTime();
    const bool ended = playingClip.Ended(time_);
    // For a one-second Once clip at 0.75 and a step of 0.5, time_ is cut from 1.25 to 1, events
    // after 0.75 and up to 1 run, and then the clip stops. Sampling comes before the events, so a
    // called method sees this frame's values.
    if (ended) time_ = playingClip.Length();
    Sample();
    const int index = current_;
    playingClip.ForEachEvent(from, time_, fromStart_, [this, index](const AnimationEvent& event) {
        // An event may play another clip or stop this one; the rest of its events then do not run.
        if (current_ == index && playing_) FireEvent(event);
    });
    fromStart_ = false;
    // Checked again because an event may have switched clips or rewound this one; a clip of some
    // length that is back at 0 plays on.
    if (ended && current_ == index && time_ >= playingClip.Length()) Stop();
}

void Animation::Bind(int clipIndex) {
    if (bindings_.size() != clips.size()) bindings_.assign(clips.size(), {});
    const AnimationClip& bound = clips[static_cast<std::size_t>(clipIndex)];
    Binding& kept = bindings_[static_cast<std::size_t>(clipIndex)];
    bound_ = clipIndex;
    // The kept binding is reused while it is complete, the clip's curve array has the same address
    // and size, and the bound objects live. An incomplete one is bound again at the next start, so
    // a child added later is picked up.
    const bool fresh = kept.complete && kept.curves == bound.curves.data() &&
                       kept.curveCount == bound.curves.size() &&
                       std::all_of(kept.targets.begin(), kept.targets.end(),
                                   [](const Target& target) { return target.object.get() != nullptr; });
    if (!fresh) BindCurves(bound, kept);
    for (const AnimationEvent& event : bound.events) {
        bool known = false;
        for (const auto& component : gameObject()->components())
            known = known || Methods::Has(*component, event.functionName);
        if (!known)
            Log::Error("Animation on " + gameObject()->name() + ", clip \"" + bound.name +
                       "\": no component has the method \"" + event.functionName + "\"");
    }
}

// Curves on the same object and property share one target, so Sample reads and writes that
// property once. With "localPosition.x" as curve 0 and "localPosition.z" as curve 1 on one path, a
// single target gets the channel pairs (0, 0) and (2, 1).
void Animation::BindCurves(const AnimationClip& bound, Binding& kept, bool report) {
    std::vector<Target>& targets = kept.targets;
    targets.clear();
    kept.curves = bound.curves.data();
    kept.curveCount = bound.curves.size();
    kept.complete = true;
    for (int curve = 0; curve < static_cast<int>(bound.curves.size()); ++curve) {
        const AnimationCurveBinding& binding = bound.curves[static_cast<std::size_t>(curve)];
        Transform* node = binding.path.empty() ? transform() : transform()->Find(binding.path);
        const auto channel = AnimatedProperties::Parse(binding.property);
        if (!node || !channel) {
            kept.complete = false;
            if (!report) continue;
            Log::Error("Animation on " + gameObject()->name() + ", clip \"" + bound.name + "\": " +
                       (!node ? "no object \"" + binding.path + "\""
                              : "unknown property \"" + binding.property + "\""));
            continue;
        }
        auto same = std::find_if(targets.begin(), targets.end(), [&](const Target& target) {
            return target.object.get() == node->gameObject() && target.property == channel->property;
        });
        if (same == targets.end()) {
            targets.push_back({Ref<GameObject>(node->gameObject()), channel->property, {}});
            // push_back may have moved the elements, so the iterator is taken anew.
            same = targets.end() - 1;
        }
        same->channels.emplace_back(channel->index, curve);
    }
}

void Animation::Sample() {
    if (bound_ < 0 || static_cast<std::size_t>(bound_) >= bindings_.size()) return;
    const AnimationClip& sampled = clips[static_cast<std::size_t>(current_)];
    const float at = sampled.ClipTime(time_);
    for (const Target& target : bindings_[static_cast<std::size_t>(bound_)].targets) {
        GameObject* object = target.object.get();
        glm::vec4 value(0);
        // The current value is read first so that channels without a curve keep theirs; a target
        // whose object lacks the property is skipped.
        if (!object || !target.property->get(*object, value)) continue;
        for (const auto& [channel, curve] : target.channels)
            value[channel] = sampled.curves[static_cast<std::size_t>(curve)].curve.Evaluate(at);
        target.property->set(*object, value);
    }
}

void Animation::FireEvent(const AnimationEvent& event) {
    // The receivers are gathered first, as a call may add or remove components. Every animation
    // gathers into one kept list, so an event allocates nothing; one fired from inside another
    // event's call gathers into a list of its own.
    static std::vector<Ref<Component>> kept = [] {
        std::vector<Ref<Component>> room;
        room.reserve(16);  // more receivers than an object usually has
        return room;
    }();
    static bool firing = false;
    std::vector<Ref<Component>> nested;
    // Sharing the kept list with a nested event would clear it while the outer loop still walks
    // it.
    std::vector<Ref<Component>>& receivers = firing ? nested : kept;
    const bool outermost = !firing;
    firing = true;
    receivers.clear();
    for (const auto& component : gameObject()->components())
        if (!component->IsDestroyed() && Methods::Has(*component, event.functionName))
            receivers.emplace_back(component.get());
    // A component that went away during an earlier call reads as null here and is passed over.
    for (std::size_t i = 0; i < receivers.size(); ++i)
        if (Component* component = receivers[i].get()) Methods::Call(*component, event.functionName);
    if (outermost) {
        receivers.clear();  // no lingering references to components that may go
        firing = false;
    }
}

}  // namespace eq
