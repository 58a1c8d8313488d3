#pragma once
#include <functional>
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "debug/AutoplayPlanner.h"
#include "engine/core/Component.h"
#include "engine/input/InputSystem.h"

namespace eq {
class Scene;
namespace ui {
class Button;
}
}  // namespace eq
class Character;
class MenuPage;

struct AutoplaySettings {
    // Take the rewarded videos the win page offers.
    bool adverts = false;
    // Quit once this many levels have ended; 0 plays on.
    int levels = 0;
    // Game seconds a level may run, or the pages between levels may take, before it counts as stuck.
    float stuckAfter = 60;
    // Look over every transform of the scene each frame; one that is not a finite number ends the run.
    bool watchTransforms = true;
};

// Plays the game the way a player does, with one finger: starts each level from the main page,
// jumps the breaks and obstacles it sees ahead, spares the pole cutters and lava where it can, and
// takes the way on from the end pages. It reports one line a level:
// "level N won|lost|stuck|nan score S coins C frames F", a "nan" line after the one that names the
// broken transform.
class Autoplay : public eq::Component {
public:
    AutoplaySettings settings;
    // Where its finger events go, as a touch script's do.
    std::function<void(const eq::InputEvent&)> queueTouch;
    // Every line it reports; stdout unless replaced.
    std::function<void(const std::string&)> report;

    int levelsEnded() const { return levelsEnded_; }

    void Awake() override;
    void OnDestroy() override;
    // After every Update, so it sees the run where this frame left it.
    void LateUpdate() override;

private:
    enum class Move { Running, Bending, Flying };
    // A planned jump, pinned to the world (measured from `origin`) so it stays put while the runner
    // approaches.
    struct Jump {
        JumpPlan plan;
        glm::vec3 origin{0};
        int holdFrames = 0;
    };

    void Subscribe(bool _subscribe);
    void OnLevelStart();
    void OnLevelWin() { EndLevel("won"); }
    void OnLevelDie() { EndLevel("lost"); }
    void EndLevel(const char* _result);
    void Report(const std::string& _result, int _level, int _frames);
    void CheckStuck();
    bool CheckTransforms();

    void Play(Character& _runner);
    void PlanJump(Character& _runner);
    void Bend(Character& _runner);
    void Pages();
    bool ClosePopup();
    eq::ui::Button* WayOn(MenuPage& _page);

    void Press(glm::vec2 _screen);
    void Lift();
    void TapOn(const eq::ui::Button& _button);
    glm::vec2 PlayPoint() const;

    Move move_ = Move::Running;
    std::optional<Jump> jump_;
    int heldFrames_ = 0;
    int flyingFrames_ = 0;
    float landingSince_ = -1;
    float restSink_ = 0.01f;
    glm::vec3 lastForward_{0};

    bool fingerDown_ = false;
    glm::vec2 fingerAt_{0};
    bool liftNext_ = false;
    int waitFrames_ = 0;
    const MenuPage* lastPage_ = nullptr;
    bool advertTaken_ = false;

    bool levelRunning_ = false;
    int level_ = 0;
    int levelStartFrame_ = 0;
    float levelStartTime_ = 0;
    float pagesSince_ = 0;
    std::optional<std::string> endedAs_;
    int endedAfter_ = 0;
    int levelsEnded_ = 0;
    bool subscribed_ = false;
    bool broken_ = false;
};

// Puts the bot into the scene with its touches going to `_input`.
Autoplay* StartAutoplay(eq::Scene& _scene, eq::InputSystem& _input, AutoplaySettings _settings);
