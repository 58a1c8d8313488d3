#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameLoop.h"
#include "engine/input/TouchScript.h"

namespace eq {

// A recording is a touch script whose `#@` comment lines carry what a replay needs besides the
// touches, so it still plays with --input:
//   #@ version 0.1.0           the build that recorded it
//   #@ seed 7                  the random stream's seed
//   #@ window 540x960          the window the touches are in
//   #@ cohort Main             the design configuration the game ran
//   #@ dt 0 0.0166666675       the frame time from that frame on, written when it changes
//   #@ state 60 <hex> <text>   the game's state hash after that many frames, and a readable account
//   #@ end 600                 the frames the recording ran
// States are taken every kReplayCheckEvery frames (engine/input/TouchScript.h).

// The game's state at the end of a frame: a hash of what must replay exactly, and a short account of
// it for the message when it does not.
struct ReplayState {
    std::uint64_t hash = 0;
    std::string summary;
};

// What the game hands the engine for recording and replaying: the engine knows nothing of its state.
struct ReplayHooks {
    std::function<ReplayState()> state;
    // The configuration in use, asked once the first frame has run.
    std::function<std::string()> cohort;
};

// 64-bit FNV-1a over the values' bytes; floats by their bits, so only identical runs agree.
class StateHasher {
public:
    void Add(std::string_view bytes);
    void Add(std::uint64_t value);
    void Add(int value) { Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(value))); }
    void Add(float value);
    void Add(glm::vec3 value);
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

struct ReplayCheckpoint {
    int frame = 0;  // frames run when the state was taken
    std::uint64_t hash = 0;
    std::string summary;
    bool operator==(const ReplayCheckpoint&) const = default;
};

struct ReplayFrameTime {
    int frame = 0;  // the first frame that ran with it
    float seconds = 0;
    bool operator==(const ReplayFrameTime&) const = default;
};

struct Replay {
    std::string version;
    std::optional<std::uint32_t> seed;
    std::optional<glm::ivec2> window;
    std::string cohort;
    std::vector<ReplayFrameTime> frameTimes;
    std::vector<ReplayCheckpoint> checkpoints;
    std::optional<int> end;
    std::vector<TouchScriptLine> touches;

    // The frame time the recording ran `frame` with, or `fallback` when it says none.
    float FrameTime(int frame, float fallback) const;
    // The frames a replay runs: the recorded end, else up to the last checkpoint or touch.
    int Frames() const;
};

struct ReplayParse {
    Replay replay;
    std::string error;  // "line N: ..." (after the path when read from a file); empty when it parsed
};

ReplayParse ParseReplay(std::string_view text);
ReplayParse ReadReplay(const std::filesystem::path& path);
std::string FormatStateLine(const ReplayCheckpoint& checkpoint);

// Compares the game's state with a recording's checkpoints at the end of each frame; the first that
// differs ends the check with a message naming the frame and both accounts.
class ReplayChecker : public FrameSystem {
public:
    ReplayChecker(std::vector<ReplayCheckpoint> checkpoints, std::function<ReplayState()> state)
        : checkpoints_(std::move(checkpoints)), state_(std::move(state)) {}

    void EndFrame() override;

    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }
    int matched() const { return matched_; }
    int frame() const { return frame_; }

private:
    std::vector<ReplayCheckpoint> checkpoints_;
    std::function<ReplayState()> state_;
    std::size_t next_ = 0;
    int frame_ = 0;
    int matched_ = 0;
    std::string failure_;
};

}  // namespace eq
