#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eq {

// Plays named clips on its object and the objects below it, one clip at a time, in scaled game time.
// `clip` names the default clip (empty: the first one); with playAutomatically it starts whenever the
// component is enabled.
class Animation : public Component {
public:
    std::string clip;
    bool playAutomatically = true;
    std::vector<AnimationClip> clips;

    template <class V>
    void Visit(V& v) {
        FIELD(clip);
        FIELD(playAutomatically);
        FIELD(clips);
    }

    // Plays the default clip, or the named one, from its start; a clip already playing goes on where
    // it is. False (logged) when there is no such clip.
    bool Play();
    bool Play(std::string_view name);
    // Stops playing and rewinds; the values stay as last sampled.
    void Stop();
    // Back to time 0 of the current clip (sampled now), whether playing or not.
    void Rewind();

    bool isPlaying() const { return playing_; }
    bool IsPlaying(std::string_view name) const;
    const AnimationClip* GetClip(std::string_view name) const;
    const AnimationClip* defaultClip() const;

    // Binds every clip ahead of its first play, quietly: a clip played later then allocates nothing.
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    // Nothing playing, as after Awake; the bindings are kept.
    void OnReuse() override;

private:
    struct Target {
        Ref<GameObject> object;
        const AnimatedProperty* property;
        std::vector<std::pair<int, int>> channels;  // (channel, curve index)
    };
    // What one clip drives, found once and kept: playing a clip again binds nothing anew unless a
    // path was missing or a bound object has gone.
    struct Binding {
        const AnimationCurveBinding* curves = nullptr;  // the clip's curves when bound
        std::size_t curveCount = 0;
        bool complete = false;
        std::vector<Target> targets;
    };
    void Bind(int clipIndex);
    // report: log what cannot be bound (a quiet bind leaves that to the bind at the first play).
    void BindCurves(const AnimationClip& bound, Binding& binding, bool report = true);
    void Sample();
    void FireEvent(const AnimationEvent& event);

    int current_ = -1;
    double time_ = 0;
    bool playing_ = false;
    bool fromStart_ = false;         // events at the very start are still due
    std::vector<Binding> bindings_;  // by clip index
    int bound_ = -1;                 // the binding Sample drives
};

}  // namespace eq
