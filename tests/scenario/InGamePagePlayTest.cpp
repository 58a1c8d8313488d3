/*
 * Plays short stretches of a level and checks what the in-game page shows: flying coins, score
 * texts, the counters, and the pause button with its overlay. The first test lets the character
 * run into real coins and a gate, and a PopupLog samples the page after each frame, because
 * pop-ups come and go between the start and the end. The others take a running level from
 * PlayLevel, then send a gameplay event or a touch and read the UI. Cohort values are changed in
 * place, and the end of the run resets them.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "core/ActionsController.h"
#include "core/SavedData.h"
#include "design/CohortDesign.h"
#include "design/DesignData.h"
#include "engine/anim/Animation.h"
#include "engine/assets/AssetTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "player/CharacterBase.h"
#include "player/PlayerController.h"
#include "scenario/GameRun.h"
#include "ui/anim/ScoreTexts.h"
#include "ui/anim/SoftCurrencyAnim.h"
#include "ui/anim/UIPerfectAnimCounter.h"

namespace {

const std::string kTab = "UI/InGamePage/Tabs/InGamePageTab";

// Meant for UI objects, whose transform position is in screen pixels; the depth is dropped.
glm::vec2 ScreenOf(const eq::GameObject* object) {
    return glm::vec2(object->transform()->position());
}

// What the pop-ups of the in-game page did over a run, looked at after every frame.
struct PopupLog {
    // Screen pixels of each flying coin, first and last seen, by object.
    std::map<eq::InstanceId, std::pair<glm::vec2, glm::vec2>> coins;
    // Where the counter's icon stood at the last look, in screen pixels; the coins' paths are
    // measured against it.
    glm::vec2 counter{0};
    std::vector<std::string> pageTexts;
    std::vector<std::string> worldTexts;
    int coinEvents = 0;
    int scoreEvents = 0;
    int lastCoinFrame = 0;
    int flyingAtEnd = 0;

    // Called once a frame. While the page's tab is missing or hidden it returns before touching
    // anything, so the log keeps what the last look at a visible tab found. The number of flying
    // coins starts from zero at each look, and so ends as the count at the last one.
    void Look(GameRun& run) {
        eq::GameObject* tab = run.Find(kTab);
        if (!tab || !tab->activeInHierarchy()) return;
        counter = ScreenOf(run.Find(kTab + "/Header/CoinCounter/CoinIcon"));
        flyingAtEnd = 0;
        for (SoftCurrencyAnim* coin : tab->GetComponentsInChildren<SoftCurrencyAnim>()) {
            ++flyingAtEnd;
            const glm::vec2 at = ScreenOf(coin->gameObject());
            // The first sighting stores the position as both ends of the path; later ones move
            // only the second. A coin seen at A, B and C is thus kept as A and C.
            auto [seen, fresh] = coins.try_emplace(coin->GetInstanceID(), at, at);
            if (!fresh) seen->second.second = at;
        }
        for (UIScoreAnim* text : tab->GetComponentsInChildren<UIScoreAnim>())
            Note(pageTexts, text->text->text);
        // Shown ones: texts done wait switched off for the next score.
        for (eq::GameObject* object : run.app().scene().RootObjects())
            if (auto* world = object->GetComponent<TextAnimation>(); world && object->activeSelf())
                Note(worldTexts, world->textObject->text);
    }
    // Adds a text only when it differs from the last one noted, so a pop-up that stays up for 30
    // frames gives one entry. Two equal scores in a row would also give one, which is why the test
    // counts the score events as well.
    static void Note(std::vector<std::string>& texts, const std::string& text) {
        if (texts.empty() || texts.back() != text) texts.push_back(text);
    }
};

TEST(InGamePagePlay, ACollectedCoinFliesToTheCounterAndAScoreGateShowsItsTextsOnce) {
    const eq::test::LogCapture log;
    PopupLog seen;
    // Taken before any GameRun exists, so that the handlers below are in place from the first
    // frame.
    GamePlayEvents& play = ActionsController::Instance()->gameplayEvents();
    GameRunOptions options{.frames = 700, .script = "60 down 270 700\n61 up 270 700\n"};
    options.after.emplace_back(40, [](GameRun& run) {
        CohortDesign* cohort = DesignData::LoadedCohort();
        ASSERT_TRUE(cohort && cohort->levelDesign);
        cohort->levelDesign->customLevels = {
            CustomLevel{.levelIndex = 1, .layers = {"Layers/Floor", "Layers/ScoreGate", "Layers/Floor"}}};
        GameManager::Instance()->LoadLevel();
        // Lets the new level have a frame before the run goes on; the script's tap at frame 60
        // then starts it.
        run.Frames(1);
    });
    // From the first frame after the tap's release at 61 to 699, the last of the 700, as frames
    // count from 0.
    for (int frame = 62; frame < 700; ++frame)
        options.after.emplace_back(frame, [&seen](GameRun& run) { seen.Look(run); });
    std::unique_ptr<GameRun> game;
    play.onPlayerHitCoin.Add(&seen, 0, [&](eq::Transform*, bool, bool) {
        ++seen.coinEvents;
        seen.lastCoinFrame = game ? game->frame() : 0;
    });
    play.onPlayerScore.Add(&seen, 1, [&](int) { ++seen.scoreEvents; });
    game = RunGame(options);
    // The handlers write to locals of this test, so they are removed by the same owner and number
    // before any ASSERT below can return early.
    play.onPlayerHitCoin.Remove(&seen, 0);
    play.onPlayerScore.Remove(&seen, 1);

    EXPECT_EQ(log.errors, std::vector<std::string>{});
    ASSERT_GT(seen.coinEvents, 0) << "the layer's coins were collected";
    // The paths are kept by object, so this holds only if no coin object flies twice during the
    // run; a second flight would extend the first one's path instead of adding an entry.
    EXPECT_EQ(static_cast<int>(seen.coins.size()), seen.coinEvents) << "one flying coin a coin";
    for (const auto& [id, path] : seen.coins) {
        // Screen pixels. The two bounds lie far apart, so a coin that appeared at the counter, or
        // one that never got there, fails one of them.
        EXPECT_GT(glm::distance(path.first, seen.counter), 150)
            << "sets off from the coin, far from the counter";
        EXPECT_LT(glm::distance(path.second, seen.counter), 40) << "ends on the counter's icon";
    }
    EXPECT_EQ(seen.flyingAtEnd, 0) << "each coin goes once it has landed";

    ASSERT_EQ(seen.scoreEvents, 1) << "the gate of 2 scores once, on level 1 at its face value";
    EXPECT_EQ(seen.pageTexts, std::vector<std::string>{"+2"}) << "the page's text over the character";
    EXPECT_EQ(seen.worldTexts, std::vector<std::string>{"+2"}) << "the world's text at the character";
}

// The game on level `_displayNumber` from the main page, started by a tap and running.
std::unique_ptr<GameRun> PlayLevel(int _displayNumber, int _coins = 0) {
    // The level is swapped after frame 20, well before the tap at frames 60 and 61, and the run is
    // handed back after 90 frames, early in the level.
    GameRunOptions options{.frames = 90, .script = "60 down 270 700\n61 up 270 700\n"};
    options.after.emplace_back(20, [=](GameRun& run) {
        // Display numbers start at 1 and saved indices at 0, so level 3 is index 2. Index and
        // coins are both set before LoadLevel, so the load finds them.
        SavedData::Instance()->SetCurrentLevelIndex(_displayNumber - 1);
        SavedData::Instance()->SetSoftCurrency(_coins);
        GameManager::Instance()->LoadLevel();
        run.Frames(1);
    });
    return RunGame(options);
}

TEST(InGamePagePlay, AScoreShowsTheScaledPointsOnThePageAndInTheWorld) {
    auto game = PlayLevel(3);
    // Level 3 alone would multiply by 3; the cap of 2 is lower and wins, so 10 points become 20.
    // The pop-ups are read with no frame in between, so the event has to create them during the
    // call.
    DesignData::LoadedCohort()->scoring.scoringMaxLevelMultiplier = 2;
    ActionsController::Instance()->gameplayEvents().SendOnPlayerScore(10);
    const auto popups = game->Find(kTab)->GetComponentsInChildren<UIScoreAnim>();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->text->text, "+20") << "10 times the smaller of 2 and level 3";
    int worldTexts = 0;
    for (eq::GameObject* object : game->app().scene().RootObjects())
        if (auto* world = object->GetComponent<TextAnimation>(); world && object->activeSelf()) {
            ++worldTexts;
            EXPECT_EQ(world->textObject->text, "+20");
        }
    EXPECT_EQ(worldTexts, 1);
    game->Seconds(0.5f);
    EXPECT_EQ(game->Find(kTab + "/Header/ScoreGroup/Score")->GetComponent<eq::ui::Text>()->text, "20")
        << "the score has counted up to the run's";
}

TEST(InGamePagePlay, ACoinWithoutItsFlightStillCountsAndPulsesTheCounter) {
    auto game = PlayLevel(1, 40);
    eq::Transform* somewhere = game->Find(kTab)->transform();
    // Sent directly, with no coin object picked up: the tab's transform merely fills the argument.
    // The pulse is checked before a frame runs, while the number gets 0.6 seconds to go from 40 to
    // 41.
    ActionsController::Instance()->gameplayEvents().SendOnPlayerHitCoin(somewhere, false, false);
    EXPECT_TRUE(game->Find(kTab + "/Header/CoinCounter")->GetComponent<eq::Animation>()->isPlaying());
    EXPECT_TRUE(game->Find(kTab)->GetComponentsInChildren<SoftCurrencyAnim>().empty()) << "no coin flies";
    game->Seconds(0.6f);
    EXPECT_EQ(game->Find(kTab + "/Header/CoinCounter/Count")->GetComponent<eq::ui::Text>()->text, "41")
        << "the saved coins and the run's";
}

TEST(InGamePagePlay, PauseStopsTheRunUntilResumeAndTheHeaderHoldsThePerfectTexts) {
    auto game = PlayLevel(1);
    const auto* counter = game->Find(kTab)->GetComponent<UIPerfectAnimCounter>();
    ASSERT_NE(counter, nullptr) << "the cohort asks for perfect texts";
    EXPECT_EQ(counter->container.get(), game->Find(kTab + "/Header")->transform());

    const eq::Transform* runner = PlayerController::Instance()->character->transform();
    game->TapOn(kTab + "/Header/PauseButton");
    ASSERT_TRUE(game->Find("UI/InGamePage/PauseContainer")->activeSelf());
    // TapOn has run four frames by now, so the pause is in force and the position is final. The
    // loop keeps running frames while paused, which is why the comparison below can be exact: the
    // character must not move at all.
    const glm::vec3 pausedAt = runner->position();
    game->TapAt(game->Centre());
    game->Seconds(1);
    EXPECT_EQ(runner->position(), pausedAt) << "nothing moves, a tap on the overlay included";

    game->TapOn("UI/InGamePage/PauseContainer/Card/ResumeButton");
    EXPECT_FALSE(game->Find("UI/InGamePage/PauseContainer")->activeSelf());
    // Half a second of running has to carry the character more than one unit along z, so a mere
    // twitch on resuming does not pass.
    game->Seconds(0.5f);
    EXPECT_GT(runner->position().z, pausedAt.z + 1) << "the run goes on";
}

TEST(InGamePagePlay, ThePauseButtonSinksWhileHeldAndPausesOnRelease) {
    auto game = PlayLevel(1);
    const std::string button = kTab + "/Header/PauseButton";
    const auto* face = game->Find(button + "/Face")->GetComponent<eq::ui::RectTransform>();
    const float rest = face->anchoredPosition().y;
    const auto corners = game->Find(button)->GetComponent<eq::ui::RectTransform>()->GetScreenCorners();
    const glm::vec2 at = game->app().windowMapping().ToWindow((corners[0] + corners[2]) * 0.5f);
    const std::string point = std::to_string(at.x) + " " + std::to_string(at.y);
    // Written out because TapAt releases after one frame, too soon to look at the held button.
    // Down comes in the next frame and up 20 frames later, so the look after 10 frames falls in
    // the middle of the hold.
    game->Play("0 down " + point + "\n20 up " + point + "\n");
    game->Frames(10);
    EXPECT_LT(face->anchoredPosition().y, rest) << "held, the face sinks onto its shadow";
    EXPECT_FALSE(game->Find("UI/InGamePage/PauseContainer")->activeSelf()) << "nothing happens before the release";
    // This makes 25 frames in all: the release at script frame 20 and four more, by which time the
    // face must be back at exactly its resting height.
    game->Frames(15);
    EXPECT_EQ(face->anchoredPosition().y, rest);
    EXPECT_TRUE(game->Find("UI/InGamePage/PauseContainer")->activeSelf());
}

}  // namespace
