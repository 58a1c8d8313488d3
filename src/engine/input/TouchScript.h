#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/GameLoop.h"
#include "engine/input/InputSystem.h"

namespace eq {

// One line of a touch script: `<frame> <down|move|up|cancel> <x> <y> [finger]`, with x and y in
// window pixels from the top left, frames counted from 0 and the finger 0 unless named.
struct TouchScriptLine {
    int frame = 0;
    InputEvent::Type type = InputEvent::Type::FingerDown;
    glm::vec2 position{0};
    int fingerId = 0;
    bool operator==(const TouchScriptLine&) const = default;
};

struct TouchScriptParse {
    std::vector<TouchScriptLine> lines;
    std::string error;  // "<line>: <what is wrong>", empty when the whole text parsed
    int errorLine = 0;  // 1-based
};

// Reads a whole script; blank lines and `#` comments are skipped. The first bad line is the error:
// a wrong field count, a bad number, an unknown kind, a frame earlier than the line before, or a
// finger that goes down twice or moves and lifts without being down.
TouchScriptParse ParseTouchScript(std::string_view text);
// The same, from a file; the error then starts with the path.
TouchScriptParse ReadTouchScript(const std::filesystem::path& path);
std::string FormatTouchScriptLine(const TouchScriptLine& line);

// How window pixels (top left origin) meet the input system's screen pixels (bottom left origin,
// drawable size, which is larger than the window on high-DPI screens).
struct WindowMapping {
    glm::vec2 window{1};
    glm::vec2 screen{1};
    glm::vec2 ToScreen(glm::vec2 point) const;
    glm::vec2 ToWindow(glm::vec2 point) const;
};
using WindowMappingSource = std::function<WindowMapping()>;

// Feeds a script to the input system, each line at the start of its frame. Add it to the loop
// before the input system.
class TouchScriptPlayer : public FrameSystem {
public:
    TouchScriptPlayer(InputSystem& input, WindowMappingSource mapping)
        : input_(input), mapping_(std::move(mapping)) {}
    // Replaces what is left to play; the script's frame 0 is the next frame to run.
    void Play(std::vector<TouchScriptLine> lines);
    bool finished() const { return next_ >= lines_.size(); }

    void PollInput() override;
    void EndFrame() override { ++frame_; }

private:
    InputSystem& input_;
    WindowMappingSource mapping_;
    std::vector<TouchScriptLine> lines_;
    std::size_t next_ = 0;
    int frame_ = 0;
};

// A recording notes the game's state after every this many frames.
inline constexpr int kReplayCheckEvery = 60;

// Writes every finger event that reaches the game as a touch script line, frames counted from the
// first frame this system takes part in. Fingers are numbered from 0 in the order they go down, the
// lowest free number first, so a one-finger game records no finger numbers. Around the touches it
// writes what a replay needs as `#@` comments (engine/input/Replay.h): the header once the first
// frame has run, each frame time that changes, the state every kReplayCheckEvery frames, the end.
class TouchRecorder : public FrameSystem {
public:
    TouchRecorder(InputSystem& input, WindowMappingSource mapping);
    ~TouchRecorder() override;
    TouchRecorder(const TouchRecorder&) = delete;
    TouchRecorder& operator=(const TouchRecorder&) = delete;

    // False when the file cannot be written.
    bool Open(const std::filesystem::path& path);
    // A `#@ <key> <value>` line of the header; the cohort comes from the hooks.
    void AddHeader(std::string key, std::string value);
    // Asked for the cohort once, and for the state line after `frames` frames; either may be empty.
    void SetHooks(std::function<std::string()> cohort, std::function<std::string(int frames)> stateLine);

    void PollInput() override;
    void EndFrame() override;

private:
    void Note(const InputEvent& event);
    void Write(const std::string& line);

    InputSystem& input_;
    WindowMappingSource mapping_;
    std::ofstream out_;
    std::vector<std::optional<int>> fingers_;  // index: the recorded number; value: the live finger id
    std::vector<std::pair<std::string, std::string>> header_;
    std::function<std::string()> cohort_;
    std::function<std::string(int)> stateLine_;
    // Lines of the first frame wait for the header, which names the cohort the frame loaded.
    std::string pending_;
    bool headerWritten_ = false;
    float lastFrameTime_ = 0;
    int frame_ = 0;
    bool unflushed_ = false;
};

}  // namespace eq
