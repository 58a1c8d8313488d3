#include "debug/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>

#include "core/ActionsController.h"
#include "core/SavedData.h"
#include "debug/AutoplayPlanner.h"
#include "debug/AutoplayTrack.h"
#include "debug/AutoplayWatch.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "helpers/EventLink.h"
#include "level/Level.h"
#include "level/LevelLoadedInfo.h"
#include "level/LevelManager.h"
#include "player/Character.h"
#include "player/CharacterForwardBase.h"
#include "player/PlayerController.h"
#include "ui/UIManager.h"
#include "ui/pages/CollectBallonsPage.h"
#include "ui/pages/MainPage.h"
#include "ui/pages/WinPage.h"

namespace {

// How far ahead the bot looks, metres: more than a bend and a flight at any level's speed.
constexpr float kHorizon = 30;
constexpr float kBehind = 6;
// Frames between a tap on the UI and the next look at the pages, so a page has opened.
constexpr int kPageWait = 12;
// A tap on the main page that did not start the level is tried again after this many frames.
constexpr int kStartRetry = 30;
// Frames after a release before a landing can be told from the take-off.
constexpr int kLeastFlight = 2;
constexpr int kLongestFlight = 240;
// A turn in progress (a corner): the track ahead is not where the runner points.
constexpr float kStraight = 0.99999f;
constexpr int kFinger = 0;

glm::vec3 Flat(glm::vec3 _direction) {
    _direction.y = 0;
    const float length = glm::length(_direction);
    return length > 0 ? _direction / length : glm::vec3(0, 0, 1);
}

Character* Runner() {
    const PlayerController* player = PlayerController::Instance();
    return player ? dynamic_cast<Character*>(player->character.get()) : nullptr;
}

float RunnerSpeed() {
    const PlayerController* player = PlayerController::Instance();
    const CharacterForwardBase* movement = player ? player->chForwardMovement.get() : nullptr;
    return movement ? movement->CharacterSpeed : 0;
}

// The plan as seen from `_moved` metres further along the track.
JumpPlan Shifted(JumpPlan _plan, float _moved) {
    _plan.tap -= _moved;
    _plan.release -= _moved;
    _plan.landing -= _moved;
    _plan.hazard.at -= _moved;
    _plan.hazard.until -= _moved;
    return _plan;
}

bool NameHas(const eq::GameObject& _object, std::string_view _part) {
    return _object.name().find(_part) != std::string::npos;
}

bool IsAdvert(const eq::GameObject& _object) {
    return NameHas(_object, "Rv") || NameHas(_object, "RV") || NameHas(_object, "Skip");
}

std::vector<eq::ui::Button*> ActiveButtons(const eq::GameObject& _root) {
    std::vector<eq::ui::Button*> buttons = _root.GetComponentsInChildren<eq::ui::Button>();
    std::erase_if(buttons, [](const eq::ui::Button* button) { return !button->IsInteractable(); });
    return buttons;
}

}  // namespace

void Autoplay::Awake() {
    Subscribe(true);
    subscribed_ = true;
    pagesSince_ = eq::Time::time();
    if (!report)
        report = [](const std::string& _line) {
            std::printf("%s\n", _line.c_str());
            std::fflush(stdout);
        };
}

void Autoplay::OnDestroy() {
    if (subscribed_) Subscribe(false);
}

void Autoplay::Subscribe(bool _subscribe) {
    GameStateEvents& state = ActionsController::Instance()->gameStateEvents();
    LinkEvent(state.onLevelStart, this, &Autoplay::OnLevelStart, _subscribe);
    LinkEvent(state.onLevelWin, this, &Autoplay::OnLevelWin, _subscribe);
    LinkEvent(state.onLevelDie, this, &Autoplay::OnLevelDie, _subscribe);
}

void Autoplay::OnLevelStart() {
    const LevelManager* levels = LevelManager::Instance();
    level_ = levels && levels->loadedLevelInfo ? levels->loadedLevelInfo->displayIndex() : 0;
    levelStartFrame_ = eq::Time::frameCount();
    levelStartTime_ = eq::Time::time();
    levelRunning_ = true;
    move_ = Move::Running;
    jump_.reset();
}

void Autoplay::EndLevel(const char* _result) {
    if (!levelRunning_) return;
    levelRunning_ = false;
    // Reported from the next look, once every other handler of the end has banked the run.
    endedAs_ = _result;
    endedAfter_ = eq::Time::frameCount() - levelStartFrame_;
    pagesSince_ = eq::Time::time();
}

void Autoplay::Report(const std::string& _result, int _level, int _frames) {
    const PlayerController* player = PlayerController::Instance();
    const int score = player ? player->scoring.score() : 0;
    const int coins = player ? player->scoring.coins() : 0;
    report("level " + std::to_string(_level) + " " + _result + " score " + std::to_string(score) + " coins " +
           std::to_string(coins) + " frames " + std::to_string(_frames));
    ++levelsEnded_;
    // Counted runs end with their last level, or with a level that cannot go on.
    if (settings.levels > 0 && (_result == "stuck" || _result == "nan" || levelsEnded_ >= settings.levels))
        eq::Application::Quit();
}

void Autoplay::CheckStuck() {
    const float now = eq::Time::time();
    if (levelRunning_ && now - levelStartTime_ > settings.stuckAfter) {
        levelRunning_ = false;
        pagesSince_ = now;
        Report("stuck", level_, eq::Time::frameCount() - levelStartFrame_);
    } else if (!levelRunning_ && !endedAs_ && now - pagesSince_ > settings.stuckAfter) {
        pagesSince_ = now;
        const SavedData* saved = SavedData::Instance();
        Report("stuck", saved ? saved->CurrentLevelIndex() + 1 : 0, 0);
    }
}

bool Autoplay::CheckTransforms() {
    if (!settings.watchTransforms || broken_) return broken_;
    const std::optional<std::string> found = FindNonFiniteTransform(*scene());
    if (!found) return false;
    broken_ = true;
    report(*found);
    const SavedData* saved = SavedData::Instance();
    const int level = levelRunning_ ? level_ : (saved ? saved->CurrentLevelIndex() + 1 : 0);
    const int frames = levelRunning_ ? eq::Time::frameCount() - levelStartFrame_ : 0;
    levelRunning_ = false;
    Report("nan", level, frames);
    return true;
}

void Autoplay::LateUpdate() {
    if (!queueTouch) return;
    if (endedAs_) {
        Report(*endedAs_, level_, endedAfter_);
        endedAs_.reset();
    }
    if (CheckTransforms()) return;
    CheckStuck();
    if (liftNext_) {
        liftNext_ = false;
        Lift();
        return;
    }
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    if (PlayState::IsPlaying()) {
        if (Character* runner = Runner(); runner && runner->rb) {
            Play(*runner);
            return;
        }
    }
    if (fingerDown_) Lift();
    move_ = Move::Running;
    jump_.reset();
    if (!ClosePopup()) Pages();
}

// Play.

void Autoplay::Play(Character& _runner) {
    if (_runner.inLanding() && landingSince_ < 0) landingSince_ = eq::Time::time();
    if (!_runner.inLanding()) landingSince_ = -1;
    switch (move_) {
        case Move::Bending:
            Bend(_runner);
            return;
        case Move::Flying: {
            ++flyingFrames_;
            const bool down = _runner.inLanding() || _runner.isGrounded() ||
                              (_runner.IsGrounded() && std::abs(_runner.rb->velocity().y) < 0.5f);
            if ((flyingFrames_ >= kLeastFlight && down) || flyingFrames_ > kLongestFlight)
                move_ = Move::Running;
            return;
        }
        case Move::Running:
            break;
    }
    if (fingerDown_) {
        Lift();
        return;
    }
    if (!_runner.started()) {
        // The first touch that reaches the runner only readies it.
        if (!_runner.IsGrounded()) {
            Press(PlayPoint());
            liftNext_ = true;
        }
        return;
    }
    PlanJump(_runner);
}

void Autoplay::PlanJump(Character& _runner) {
    const eq::Transform* self = _runner.transform();
    const glm::vec3 forward = Flat(self->forward());
    const bool turning = glm::dot(forward, lastForward_) < kStraight;
    lastForward_ = forward;
    const CohortDesign* cohort = DesignData::LoadedCohort();
    const LevelManager* levels = LevelManager::Instance();
    const Level* level = levels ? levels->level() : nullptr;
    const eq::PhysicsWorld* world = eq::PhysicsWorld::For(scene());
    const float speed = RunnerSpeed();
    if (turning || !cohort || !level || !world || speed <= 0.5f) {
        jump_.reset();
        return;
    }

    const ProtoInfos& proto = cohort->protoVariables;
    const float dt = std::max(eq::Time::deltaTime(), 1e-3f);
    JumpModel model;
    model.speed = speed;
    model.takeoffSpeed =
        proto.GetJumpForce(_runner.PlayerLevel()) / std::max(_runner.rb->mass, eq::Rigidbody::kMinMass);
    model.gravity = -world->gravity().y;
    model.step = eq::Time::fixedDeltaTime();
    model.bendDuration = proto.GetBendDuration(_runner.PlayerLevel());
    model.landFreeze = proto.landJumpFreezeDelay;
    model.frame = dt;
    RunnerShape shape = MeasureRunner(_runner, cohort->gameplay.groundCheckerDistance);
    shape.restSink = restSink_;
    const JumpPlanner planner(LookAlongTrack(*level->gameObject(), *self, -kBehind, kHorizon), shape, model);
    // Resting on the rails, the body shows how deep the contact lets it sink; jumps start from there.
    if (_runner.isGrounded() && !_runner.IsGrounded() && std::abs(_runner.rb->velocity().y) < 0.05f)
        if (const std::optional<float> rest = planner.RunHeight(0))
            restSink_ = std::clamp(*rest - self->position().y, 0.0f, 0.05f);

    // A tap acts at the next frame's input, before the run moves on; during the landing freeze a
    // bend cannot start, so the tap waits for its end.
    float earliestTap = 0;
    if (!_runner.isGrounded()) {
        const float freezeLeft = landingSince_ < 0
                                     ? proto.landJumpFreezeDelay
                                     : landingSince_ + proto.landJumpFreezeDelay - eq::Time::time();
        earliestTap = speed * std::max(freezeLeft, 0.0f) + speed * dt;
    }
    const glm::vec3 at = self->position();
    // Keep the jump already chosen while its tap is still to come and it still clears its hazard:
    // choosing again as the runner draws near would only give up the room the first choice had.
    std::optional<JumpPlan> kept;
    if (jump_) {
        kept = Shifted(jump_->plan, glm::dot(at - jump_->origin, forward));
        if (kept->tap < -speed * dt || !planner.StillGood(*kept)) kept.reset();
    }
    const std::optional<JumpPlan> plan = planner.Plan(earliestTap, earliestTap + speed * dt, kHorizon);
    if (plan && (!kept || std::abs(plan->hazard.at - kept->hazard.at) > 0.5f)) {
        kept = plan;
        jump_ = Jump{*plan, at, static_cast<int>(std::ceil(plan->ratio * model.bendDuration / dt - 1e-3f))};
    }
    if (!kept) {
        jump_.reset();
        return;
    }
    if (kept->tap > speed * dt / 2) return;
    if (!_runner.isGrounded() || _runner.IsGrounded()) return;
    Press(PlayPoint());
    move_ = Move::Bending;
    heldFrames_ = 0;
}

void Autoplay::Bend(Character& _runner) {
    ++heldFrames_;
    if (heldFrames_ == 1 && !_runner.isHolding()) {
        // The touch came too early or too late to bend: let go and look again.
        Lift();
        move_ = Move::Running;
        jump_.reset();
        return;
    }
    const float speed = RunnerSpeed();
    const float dt = std::max(eq::Time::deltaTime(), 1e-3f);
    const glm::vec3 forward = Flat(_runner.transform()->forward());
    // The release acts in the next frame's update and the body rises from the step after it.
    const float lead = speed * (1.2f * dt - eq::Time::fixedDeltaTime());
    const float left =
        jump_ ? jump_->plan.release - glm::dot(_runner.transform()->position() - jump_->origin, forward) : 0;
    // A part bend lets go after its frames; a full one waits for the release point as well.
    if (jump_ &&
        (heldFrames_ < jump_->holdFrames || (jump_->plan.ratio >= 1 && left > lead + speed * dt / 2)))
        return;
    Lift();
    move_ = Move::Flying;
    flyingFrames_ = 0;
    jump_.reset();
}

// Pages.

bool Autoplay::ClosePopup() {
    const UIManager* ui = UIManager::Instance();
    if (!ui) return false;
    std::vector<const eq::GameObject*> popups;
    // A popup never built is not open.
    if (const auto* popup = ui->unlockAchPopup.built()) popups.push_back(popup->gameObject());
    if (const auto* popup = ui->unlockPoleAchPopup.built()) popups.push_back(popup->gameObject());
    if (const DebugFakeAds* ads = ui->debugFakeAds.get()) {
        popups.push_back(ads->fakeInterstitial.get());
        popups.push_back(ads->fakeRewardedVideo.get());
    }
    // The offline earnings: the plain collect, never the advert.
    if (const auto* main = dynamic_cast<const MainPage*>(ui->mainPage.built());
        main && main->offlineEarningsPopup)
        popups.push_back(main->offlineEarningsPopup->gameObject());
    for (const eq::GameObject* popup : popups) {
        if (!popup || !popup->activeInHierarchy()) continue;
        std::vector<eq::ui::Button*> buttons = ActiveButtons(*popup);
        std::erase_if(buttons, [](const eq::ui::Button* button) { return IsAdvert(*button->gameObject()); });
        if (buttons.empty()) continue;
        // The plain way out (close, OK, collect) before whatever else the popup offers.
        const auto out = std::find_if(buttons.begin(), buttons.end(), [](const eq::ui::Button* button) {
            const eq::GameObject& object = *button->gameObject();
            return NameHas(object, "Close") || NameHas(object, "Ok") || NameHas(object, "Collect");
        });
        TapOn(out != buttons.end() ? **out : *buttons.front());
        return true;
    }
    return false;
}

void Autoplay::Pages() {
    UIManager* ui = UIManager::Instance();
    MenuPage* page = ui ? ui->currentPage.get() : nullptr;
    if (!page) return;
    if (page != lastPage_) advertTaken_ = false;
    lastPage_ = page;
    if (page == ui->mainPage.built()) {
        const LevelManager* levels = LevelManager::Instance();
        if (PlayState::Current() == PlayerState::WaitingToStart && levels && levels->level()) {
            Press(PlayPoint());
            liftNext_ = true;
            waitFrames_ = kStartRetry;
        }
        return;
    }
    if (page == ui->ingamePage.built()) return;
    if (eq::ui::Button* button = WayOn(*page)) TapOn(*button);
}

eq::ui::Button* Autoplay::WayOn(MenuPage& _page) {
    const std::vector<eq::ui::Button*> buttons = ActiveButtons(*_page.gameObject());
    const auto named = [&](std::string_view _name) -> eq::ui::Button* {
        for (eq::ui::Button* button : buttons)
            if (button->gameObject()->name() == _name) return button;
        return nullptr;
    };
    if (settings.adverts && !advertTaken_ && dynamic_cast<WinPage*>(&_page)) {
        for (eq::ui::Button* button : buttons)
            if (NameHas(*button->gameObject(), "Rv") || NameHas(*button->gameObject(), "RV")) {
                advertTaken_ = true;
                return button;
            }
    }
    if (const auto* balloons = dynamic_cast<const CollectBallonsPage*>(&_page);
        balloons && balloons->CanCollectBalloons())
        for (eq::ui::Button* button : buttons)
            if (NameHas(*button->gameObject(), "Balloon") && !IsAdvert(*button->gameObject())) return button;
    for (const std::string_view name :
         {"NextButton", "ContinueButton", "BalloonButton", "RestartButton", "CloseButton"})
        if (eq::ui::Button* button = named(name)) return button;
    return nullptr;
}

// Touches.

void Autoplay::Press(glm::vec2 _screen) {
    fingerAt_ = _screen;
    fingerDown_ = true;
    queueTouch({eq::InputEvent::Type::FingerDown, kFinger, _screen, 0});
}

void Autoplay::Lift() {
    if (!fingerDown_) return;
    fingerDown_ = false;
    queueTouch({eq::InputEvent::Type::FingerUp, kFinger, fingerAt_, 0});
}

void Autoplay::TapOn(const eq::ui::Button& _button) {
    const auto* rect = _button.GetComponent<eq::ui::RectTransform>();
    if (!rect) return;
    const auto corners = rect->GetScreenCorners();
    Press((corners[0] + corners[2]) * 0.5f);
    liftNext_ = true;
    waitFrames_ = kPageWait;
}

glm::vec2 Autoplay::PlayPoint() const {
    // Low in the middle of the screen, clear of the pages' buttons.
    return {eq::Screen::width() * 0.5f, eq::Screen::height() * 0.27f};
}

Autoplay* StartAutoplay(eq::Scene& _scene, eq::InputSystem& _input, AutoplaySettings _settings) {
    auto* bot = _scene.CreateGameObject("Autoplay")->AddComponent<Autoplay>();
    bot->settings = _settings;
    bot->queueTouch = [&_input](const eq::InputEvent& _event) { _input.Queue(_event); };
    return bot;
}
