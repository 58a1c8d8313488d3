/*
 * Parses, writes, plays and records touch scripts. ParseTouchScript turns text into checked lines,
 * TouchScriptPlayer queues each line into the input system when its frame comes, and TouchRecorder
 * observes an input system and formats the finger events back into lines. Player and recorder each
 * keep a frame count, raised in EndFrame, and cross between the script's window pixels and the
 * input's screen pixels through WindowMapping. The recorder holds back what the first frame writes
 * until the header is out, then writes straight to the file.
 */
#include "engine/input/TouchScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/Time.h"

namespace eq {
namespace {

using Type = InputEvent::Type;

struct Kind {
    std::string_view name;
    Type type;
};
// Read both ways: ParseLine finds the type by name, FormatTouchScriptLine the name by type.
constexpr Kind kKinds[] = {
    {"down", Type::FingerDown},
    {"move", Type::FingerMove},
    {"up", Type::FingerUp},
    {"cancel", Type::FingerCancel},
};

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    // from_chars stops at the first character it cannot use, so the whole field must be consumed:
    // "12x" fails, and so does "1.5" for an int. A number too large for T fails through ec.
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (true) {
        at = line.find_first_not_of(" \t\r", at);
        if (at == std::string_view::npos) return fields;
        const std::size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
        fields.push_back(line.substr(at, end - at));
        at = end;
    }
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The line's event, or the reason it is refused.
std::string ParseLine(const std::vector<std::string_view>& fields, TouchScriptLine& line) {
    if (fields.size() != 4 && fields.size() != 5)
        return "expected <frame> <down|move|up|cancel> <x> <y> [finger], found " +
               std::to_string(fields.size()) + " fields";
    if (!ParseNumber(fields[0], line.frame) || line.frame < 0)
        return "the frame " + Quoted(fields[0]) + " is not a whole number of 0 or more";
    const auto kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                   [&](const Kind& k) { return k.name == fields[1]; });
    if (kind == std::end(kKinds)) return "unknown kind " + Quoted(fields[1]) + " (down, move, up or cancel)";
    line.type = kind->type;
    for (int axis = 0; axis < 2; ++axis) {
        const std::string_view text = fields[2 + static_cast<std::size_t>(axis)];
        float value = 0;
        // from_chars also reads "inf" and "nan", and a nan is not below 0, so isfinite has to
        // refuse it.
        if (!ParseNumber(text, value) || !std::isfinite(value) || value < 0)
            return std::string(axis == 0 ? "x " : "y ") + Quoted(text) + " is not a number of 0 or more";
        line.position[axis] = value;
    }
    line.fingerId = 0;
    if (fields.size() == 5 && (!ParseNumber(fields[4], line.fingerId) || line.fingerId < 0))
        return "the finger " + Quoted(fields[4]) + " is not a whole number of 0 or more";
    return {};
}

std::string FormatNumber(float value) {
    char text[32];
    const auto result = std::to_chars(std::begin(text), std::end(text), value);
    return std::string(text, result.ptr);
}

}  // namespace

TouchScriptParse ParseTouchScript(std::string_view text) {
    TouchScriptParse parse;
    std::vector<int> down;  // fingers down after the lines so far
    int lineNumber = 0;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view content = text.substr(at, end - at);
        // Steps over the newline; after the last line this lands beyond text.size() and ends the
        // loop.
        at = end + 1;
        ++lineNumber;
        // Cutting at the first # also drops the #@ lines of a recording, so one plays as a plain
        // script, and allows a comment after the fields.
        content = content.substr(0, content.find('#'));
        const std::vector<std::string_view> fields = Fields(content);
        if (fields.empty()) continue;

        TouchScriptLine line;
        std::string error = ParseLine(fields, line);
        // Equal frames pass, as several events can share one; the player walks the lines in order
        // and relies on frames not going back.
        if (error.empty() && !parse.lines.empty() && line.frame < parse.lines.back().frame)
            error = "frame " + std::to_string(line.frame) + " comes after frame " +
                    std::to_string(parse.lines.back().frame);
        if (error.empty()) {
            // A finger may go down again after an up or a cancel, since both take it out of the
            // list; a move leaves it there.
            const bool isDown = std::find(down.begin(), down.end(), line.fingerId) != down.end();
            const std::string finger = "finger " + std::to_string(line.fingerId);
            if (line.type == Type::FingerDown && isDown)
                error = finger + " is already down";
            else if (line.type != Type::FingerDown && !isDown)
                error = finger + " is not down";
            else if (line.type == Type::FingerDown)
                down.push_back(line.fingerId);
            else if (line.type != Type::FingerMove)
                std::erase(down, line.fingerId);
        }
        if (!error.empty()) {
            // One bad line empties the result, so a caller never gets the first part of a refused
            // script.
            parse.lines.clear();
            parse.errorLine = lineNumber;
            parse.error = "line " + std::to_string(lineNumber) + ": " + error;
            return parse;
        }
        parse.lines.push_back(line);
    }
    return parse;
}

TouchScriptParse ReadTouchScript(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        TouchScriptParse parse;
        parse.error = path.string() + ": cannot be read";
        return parse;
    }
    std::stringstream text;
    text << in.rdbuf();
    TouchScriptParse parse = ParseTouchScript(text.str());
    if (parse.errorLine > 0)
        parse.error = path.string() + ":" + parse.error.substr(parse.error.find(' ') + 1);
    return parse;
}

std::string FormatTouchScriptLine(const TouchScriptLine& line) {
    // The type must be one of the four in kKinds, as the result is used unchecked; Note turns key
    // events away before they get here.
    const auto kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                   [&](const Kind& k) { return k.type == line.type; });
    std::string text = std::to_string(line.frame) + " " + std::string(kind->name) + " " +
                       FormatNumber(line.position.x) + " " + FormatNumber(line.position.y);
    if (line.fingerId != 0) text += " " + std::to_string(line.fingerId);
    return text;
}

// With a 540x960 window and a 1080x1920 screen, (100, 60) becomes (200, 1800): y is flipped in
// window pixels, then scaled. ToWindow takes that back to (100, 60).
glm::vec2 WindowMapping::ToScreen(glm::vec2 point) const {
    return {point.x * screen.x / window.x, (window.y - point.y) * screen.y / window.y};
}

glm::vec2 WindowMapping::ToWindow(glm::vec2 point) const {
    return {point.x * window.x / screen.x, window.y - point.y * window.y / screen.y};
}

void TouchScriptPlayer::Play(std::vector<TouchScriptLine> lines) {
    lines_ = std::move(lines);
    next_ = 0;
    frame_ = 0;
}

void TouchScriptPlayer::PollInput() {
    if (finished()) return;
    const WindowMapping mapping = mapping_();
    // With lines for frames 0, 0 and 5, the first frame queues two, and next_ waits at the third
    // until frame_ reaches 5.
    for (; next_ < lines_.size() && lines_[next_].frame <= frame_; ++next_) {
        const TouchScriptLine& line = lines_[next_];
        input_.Queue({line.type, line.fingerId, mapping.ToScreen(line.position), 0});
    }
}

TouchRecorder::TouchRecorder(InputSystem& input, WindowMappingSource mapping)
    : input_(input), mapping_(std::move(mapping)) {
    input_.SetObserver([this](const InputEvent& event) { Note(event); });
}

TouchRecorder::~TouchRecorder() {
    // The observer captures this, so it must go before the recorder does, and the input system has
    // to outlive the recorder.
    input_.SetObserver(nullptr);
    if (out_.is_open() && headerWritten_) out_ << "#@ end " << frame_ << '\n';
}

bool TouchRecorder::Open(const std::filesystem::path& path) {
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) return false;
    out_ << "# frame, down|move|up|cancel, x and y in window pixels from the top left[, finger]\n";
    unflushed_ = true;
    return true;
}

void TouchRecorder::AddHeader(std::string key, std::string value) {
    header_.emplace_back(std::move(key), std::move(value));
}

void TouchRecorder::SetHooks(std::function<std::string()> cohort, std::function<std::string(int)> stateLine) {
    cohort_ = std::move(cohort);
    stateLine_ = std::move(stateLine);
}

void TouchRecorder::Write(const std::string& line) {
    if (!out_.is_open()) return;
    if (headerWritten_)
        out_ << line << '\n';
    else
        pending_ += line + '\n';
    unflushed_ = true;
}

void TouchRecorder::PollInput() {
    // Windowed frames vary in length; a replay runs each with the time it had.
    const float frameTime = Time::unscaledDeltaTime();
    // lastFrameTime_ starts at 0, so the first frame's time is written unless it is 0 itself.
    // frame_ is still the number of the frame about to run, as EndFrame raises it.
    if (frameTime != lastFrameTime_) Write("#@ dt " + std::to_string(frame_) + " " + FormatNumber(frameTime));
    lastFrameTime_ = frameTime;
}

void TouchRecorder::Note(const InputEvent& event) {
    if (!out_.is_open() || event.type == Type::KeyDown || event.type == Type::KeyUp) return;
    auto slot = std::find(fingers_.begin(), fingers_.end(), event.fingerId);
    if (event.type == Type::FingerDown) {
        if (slot != fingers_.end()) return;  // the input system ignores a repeated down too
        // Reuses the lowest free number: if fingers 7 and 9 hold 0 and 1 and 7 lifts, a new finger
        // 12 is recorded as 0. The list grows only when no slot is free.
        slot = std::find(fingers_.begin(), fingers_.end(), std::nullopt);
        if (slot == fingers_.end()) slot = fingers_.insert(fingers_.end(), std::nullopt);
        *slot = event.fingerId;
    } else if (slot == fingers_.end()) {
        return;  // a finger that never went down is nothing to the game
    }
    const TouchScriptLine line{frame_, event.type, mapping_().ToWindow(event.position),
                               static_cast<int>(slot - fingers_.begin())};
    if (event.type == Type::FingerUp || event.type == Type::FingerCancel) *slot = std::nullopt;
    Write(FormatTouchScriptLine(line));
}

void TouchRecorder::EndFrame() {
    // Raised first, so the state line counts frames run: after frames 0 to 59 it is 60, the first
    // multiple of kReplayCheckEvery.
    ++frame_;
    if (out_.is_open() && !headerWritten_) {
        for (const auto& [key, value] : header_) out_ << "#@ " << key << ' ' << value << '\n';
        if (cohort_) out_ << "#@ cohort " << cohort_() << '\n';
        out_ << pending_;
        pending_.clear();
        headerWritten_ = true;
    }
    if (stateLine_ && frame_ % kReplayCheckEvery == 0)
        if (const std::string line = stateLine_(frame_); !line.empty()) Write(line);
    // Once a frame, so a run that is killed keeps what it played.
    if (unflushed_) out_.flush();
    unflushed_ = false;
}

}  // namespace eq
