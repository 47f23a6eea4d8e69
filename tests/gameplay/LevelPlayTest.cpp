/*
 * Plays whole levels on the shipped data, from entering the room to the result and the way back to
 * the metagame. Enter builds the level and hands out its controller, StartGame or the first press
 * on the HUD starts it, and Step or Steps move time on. What happened is then read from the
 * controller, the inventory and the recorded analytics events. To avoid playing for minutes, many
 * tests call the controller's handlers themselves with a chosen fill or place a marker under the
 * nozzle. Waiting loops have an upper limit, so a level that gets stuck fails a check and does not
 * hang the run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LevelPlayTestSupport.h"
#include "engine/core/Log.h"
#include "gameplay/finish/LevelFailedBox.h"
#include "gameplay/finish/LevelResultFailBox.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIMessages.h"
#include "shell/rooms/GameplayRoomConfig.h"
#include "shell/rooms/MetagameRoom.h"

namespace {

using namespace LevelPlayTest;
using Suspension = GameplayControllerBase::Suspension;
using State = GameplayController::GameplayState;
using ValveState = GameplayController::ValveState;
using Engine::Ref;

// A value that is not an integer gives -1000, which no test expects, so a wrong type fails the
// comparison.
int32_t IntOf(const Vorn::Dictionary& data, const std::string& key) {
    return data.at(key).Cast<int32_t>().value_or(-1000);
}

// The question mark plays the same part for text.
std::string TextOf(const Vorn::Dictionary& data, const std::string& key) {
    return data.at(key).Cast<std::string>().value_or("?");
}

// The pause flag's writers and the two suspensions that give back what they paused.
TEST(PauseFlag, SuspensionsGiveBackWhatTheyPausedUnlessAWriterDecidedMeanwhile) {
    // The flag is set to initial, the steps in run are carried out, and the flag must then equal
    // expected.
    struct Case {
        const char* name;
        bool initial;
        std::function<void()> run;
        bool expected;
    };
    using Base = GameplayControllerBase;
    // The rows share one rule: a suspension that ends brings back the value it found, unless
    // someone wrote the flag in the meantime or another suspension is still open.
    const std::vector<Case> cases = {
        {"background pair while playing", true,
         [] {
             Base::BeginSuspension(Suspension::Background);
             EXPECT_FALSE(Base::IsGameplayActive());
             Base::EndSuspension(Suspension::Background);
         },
         true},
        {"background pair while paused behind a box", false,
         [] {
             // The flag was already off, so ending the suspension must leave it off.
             Base::BeginSuspension(Suspension::Background);
             Base::EndSuspension(Suspension::Background);
         },
         false},
        {"two enter reports, one return", true,
         [] {
             Base::BeginSuspension(Suspension::Background);
             // Reports of the same kind do not add up: the second changes nothing and one return
             // ends the suspension.
             Base::BeginSuspension(Suspension::Background);
             Base::EndSuspension(Suspension::Background);
         },
         true},
        {"a return without an enter changes nothing", false, [] { Base::EndSuspension(Suspension::Background); },
         false},
        {"the settings panel closed while in the background", false,
         [] {
             Base::BeginSuspension(Suspension::Background);
             // A direct write while suspended is a decision of its own, and the end of the
             // suspension must not undo it.
             Base::SetIsGameplayActive(true);
             Base::EndSuspension(Suspension::Background);
         },
         true},
        {"a fatal hit during an ad stays", true,
         [] {
             Base::BeginSuspension(Suspension::Ad);
             Base::SetIsGameplayActive(false);
             // The flag was on before the ad, but the write of false during it wins.
             Base::EndSuspension(Suspension::Ad);
         },
         false},
        {"an ad closing behind a box does not force play on", false,
         [] {
             Base::BeginSuspension(Suspension::Ad);
             Base::EndSuspension(Suspension::Ad);
         },
         false},
        {"background inside an ad", true,
         [] {
             Base::BeginSuspension(Suspension::Ad);
             Base::BeginSuspension(Suspension::Background);
             Base::EndSuspension(Suspension::Background);
             // The inner suspension has ended, yet the ad is still open, so play stays off until
             // that ends too.
             EXPECT_FALSE(Base::IsGameplayActive());
             Base::EndSuspension(Suspension::Ad);
         },
         true},
        {"an ad begun in the background ends after it", true,
         [] {
             Base::BeginSuspension(Suspension::Background);
             Base::BeginSuspension(Suspension::Ad);
             // Suspensions need not end in the reverse of the order they began in: whichever ends
             // last gives play back.
             Base::EndSuspension(Suspension::Background);
             EXPECT_FALSE(Base::IsGameplayActive());
             Base::EndSuspension(Suspension::Ad);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears a suspension or a write left by the row before, so each row starts from its own
        // initial value.
        Base::ResetPauseFlag();
        Base::SetIsGameplayActive(c.initial);
        c.run();
        EXPECT_EQ(Base::IsGameplayActive(), c.expected);
    }
    // This test has no fixture to clean up for it, and the flag is static, so it resets the flag
    // for the tests that follow.
    Base::ResetPauseFlag();
}

class LevelPlay : public LevelPlayFixture {};

TEST_F(LevelPlay, EnteringBuildsTheChosenLevelAndOnlyTheBeltRunsBeforeTheFirstPress) {
    GameplayController* controller = Enter(1);
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->CurrentLevelAsset());
    EXPECT_EQ(controller->CurrentLevelAsset()->Name, "CommonLevel");
    EXPECT_TRUE(GameplayController::IsGameplayActive());
    EXPECT_EQ(controller->State(), State::Process);
    EXPECT_EQ(controller->CurrentValveState(), ValveState::Manual);
    EXPECT_FLOAT_EQ(controller->SpeedScale(), 1.5f);
    ASSERT_FALSE(controller->Conveyour->Shapes().empty());

    // The last shape in the list is followed to see whether the belt moves.
    const Ref<Shape> first = controller->Conveyour->Shapes().back();
    const float x = first->transform().position().x;
    // The finger is held down throughout, yet without a start it must bring neither cream nor
    // score.
    Hold(*controller, true);
    Steps(30);
    // The belt carries its shapes towards lower x.
    EXPECT_LT(first->transform().position().x, x);
    EXPECT_FALSE(controller->IsStarted());
    EXPECT_EQ(controller->Score()->Total(), 0.0f);
    EXPECT_EQ(controller->PerfectsController().TotalChunksCounter(), 0);
    EXPECT_FALSE(controller->Valve->IsSupplying());

    // Before the start the pause flag still stops the belt.
    GameplayController::SetIsGameplayActive(false);
    const float paused = first->transform().position().x;
    Steps(10);
    // Exact equality is right here, because a stopped belt does not change the position at all.
    EXPECT_EQ(first->transform().position().x, paused);
}

TEST_F(LevelPlay, AMissingLevelFallsBackToTheCommonLevel) {
    // A period of 2 makes the level at index 1 one of the extra levels, whose list is replaced
    // below by a name that does not exist.
    balance->extraLevelsPeriod = 2;
    Env::Create(GlobalConfig::LoadSelf());
    TheInventory().SetCurrentLevelIndex(1);
    // The room is created without being entered, because its config must be changed before the
    // switch builds the level. That is why this test does not use Enter.
    const auto room = Env::Instance()->Rooms()->GetOrCreateRoom<GameplayRoom>();
    auto config = std::dynamic_pointer_cast<GameplayRoomConfig>(room->Config());
    ASSERT_TRUE(config);
    config->extraLevels = {"NoSuchLevel"};
    // Capturing has to begin before the switch, as the message is written while the level loads.
    Engine::LogCapture log;
    Env::Instance()->Rooms()->SwitchToRoom<GameplayRoom>(false, std::make_shared<GameplayRoomContext>(), {});
    Steps(2);
    GameplayController* controller = GameplayRoomUI::Controller();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->CurrentLevelAsset());
    EXPECT_EQ(controller->CurrentLevelAsset()->Name, "CommonLevel");
    EXPECT_TRUE(log.Contains("CommonLevel"));
}

TEST_F(LevelPlay, TheFirstChunkFinishedAfterTheStartIsNeverCounted) {
    GameplayController* controller = Enter(1);
    ASSERT_NE(controller, nullptr);
    const auto chunk = std::make_shared<ShapesChunk>(false, controller->Conveyour->Shapes());
    // Before the start a finished chunk is ignored and does not use up the one that goes
    // uncounted.
    controller->Conveyour_OnChunkFinished(chunk, 1.0f);
    EXPECT_FALSE(controller->IsResultCalculation());

    controller->StartGame();
    // The first chunk after the start may have passed the nozzle partly before it, so it only
    // turns the counting on.
    controller->Conveyour_OnChunkFinished(chunk, 1.0f);
    EXPECT_TRUE(controller->IsResultCalculation());
    EXPECT_EQ(controller->PerfectsController().TotalChunksCounter(), 0);
    // From here chunks count: a fill of 1.0 is a success and one of 0.2 a failure.
    controller->Conveyour_OnChunkFinished(chunk, 1.0f);
    controller->Conveyour_OnChunkFinished(chunk, 0.2f);
    EXPECT_EQ(controller->PerfectsController().SuccessChunksCounter, 1);
    EXPECT_EQ(controller->PerfectsController().FailedChunksCounter, 1);
}

// Each row of the valve-state table, with and without the player's touch: whether the world advanced (the
// level clock ran) and whether the valve supplies cream. Each row starts from a closed valve; a frozen world
// (finishing time-lapse without a touch) asks nothing of the valve, so it stays closed.
TEST_F(LevelPlay, TheValveStateDecidesWhetherTheWorldAdvancesAndCreamFlows) {
    // The inputs are the valve state and the touch; advance and cream are what must come of them.
    struct Case {
        ValveState valve;
        bool touch;
        bool advance;
        bool cream;
    };
    const std::vector<Case> cases = {
        {ValveState::Manual, true, true, true},
        {ValveState::Manual, false, true, false},
        {ValveState::Off, true, true, false},
        {ValveState::FinishingTimelaps, true, true, true},
        {ValveState::FinishingTimelaps, false, false, false},
        {ValveState::None, true, false, false},
    };
    GameplayController* controller = Enter(1);
    ASSERT_NE(controller, nullptr);
    controller->StartGame();
    for (const Case& c : cases) {
        // The trace joins state and touch in one number: a state of value 2 with a touch shows as
        // 22.
        SCOPED_TRACE(static_cast<int>(c.valve) * 10 + c.touch);
        // 40 frames without a touch in the manual state let the valve close, so that cream seen
        // later comes from the row itself.
        controller->SetCurrentValveState(ValveState::Manual);
        Hold(*controller, false);
        Steps(40);
        controller->SetCurrentValveState(c.valve);
        Hold(*controller, c.touch);
        // The total grows with the level's time, so comparing it before and after tells whether
        // the world moved.
        const float total = controller->Score()->Total();
        Steps(40);
        EXPECT_EQ(controller->Score()->Total() > total, c.advance);
        EXPECT_EQ(controller->Valve->IsSupplying(), c.cream);
    }
}

TEST_F(LevelPlay, APenaltyStopsTheCreamForTwoSecondsAndFinishingTimelapsClearsIt) {
    GameplayController* controller = Enter(1);
    ASSERT_NE(controller, nullptr);
    controller->StartGame();
    Hold(*controller, true);
    // Half a second is enough for the valve to open before the penalty strikes.
    Steps(30);
    ASSERT_TRUE(controller->Valve->IsSupplying());
    controller->ProcessNoFatalObstacle();
    EXPECT_FLOAT_EQ(controller->PenaltyTimer(), 2.0f);
    // One of the two seconds has passed: the cream is off and time is left on the timer.
    Steps(60);
    EXPECT_FALSE(controller->Valve->IsSupplying());
    EXPECT_GT(controller->PenaltyTimer(), 0.0f);
    // The frame that ends the penalty still stops the cream; the next one lets it flow.
    Steps(62);
    // 122 frames have run since the hit: 120 for the two seconds, one that ends the penalty and
    // one in which the cream flows again.
    EXPECT_LE(controller->PenaltyTimer(), 0.0f);
    EXPECT_TRUE(controller->Valve->IsSupplying());

    controller->ProcessNoFatalObstacle();
    // The new state must wipe a penalty that has barely begun, which leaves exactly 0 after a
    // single frame.
    controller->SetCurrentValveState(ValveState::FinishingTimelaps);
    Step();
    EXPECT_EQ(controller->PenaltyTimer(), 0.0f);
}

// CommonLevel allows two non-fatal hits at index 1; the third hit is fatal and opens the level-failed box,
// whose countdown aborts the level: "lose", the index kept, back to the metagame room.
TEST_F(LevelPlay, TwoNonFatalHitsThenAFatalOneAbortsTheLevel) {
    GameplayController* controller = Enter(1);
    ASSERT_NE(controller, nullptr);
    controller->StartGame();
    Hold(*controller, true);
    Steps(30);
    // The marker stays where cream lands, so one marker provides all three hits.
    const Ref<Engine::GameObject> obstacle = MarkerUnderNozzle(*controller, "obstacle");
    for (int hit = 1; hit <= 2; ++hit) {
        SCOPED_TRACE(hit);
        // 200 frames are 3.3 s, more than the two seconds of penalty that follow a hit.
        for (int i = 0; i < 200 && controller->ObstaclesCollisionCounter() < hit; ++i) {
            Step();
        }
        EXPECT_EQ(controller->ObstaclesCollisionCounter(), hit);
        // The first two hits cost time but leave the game running.
        EXPECT_TRUE(GameplayController::IsGameplayActive());
        EXPECT_GT(controller->PenaltyTimer(), 0.0f);
    }
    for (int i = 0; i < 400 && controller->ObstaclesCollisionCounter() < 3; ++i) {
        Step();
    }
    EXPECT_EQ(controller->ObstaclesCollisionCounter(), 3);
    // The fatal hit stops play at once, before anything is reported.
    EXPECT_FALSE(GameplayController::IsGameplayActive());
    // The level-failed box offers the continue; nobody takes it, and its countdown aborts the level.
    ASSERT_EQ(Env::Instance()->UI()->Messages().Stack().size(), 1u);
    EXPECT_TRUE(Engine::Ref<LevelFailedBox>::Cast(Env::Instance()->UI()->Messages().Stack()[0]));
    // The player could still continue, so the finish must not be sent while the box is open.
    EXPECT_TRUE(analytics->Named("level_finish").empty());
    // Up to 15 s for the countdown of the box and the change of rooms.
    for (int i = 0; i < 900 && !Env::Instance()->Rooms()->MetagameRoom(); ++i) {
        Step();
    }
    EXPECT_TRUE(Env::Instance()->Rooms()->MetagameRoom());
    // Exactly one event, although both the hit and the abort lead to the end of the level.
    ASSERT_EQ(analytics->Named("level_finish").size(), 1u);
    const Vorn::Dictionary finish = analytics->Named("level_finish")[0].data;
    EXPECT_EQ(TextOf(finish, "result"), "lose");
    EXPECT_EQ(IntOf(finish, "stars"), 0);
    EXPECT_EQ(IntOf(finish, "soft_reward"), 0);
    EXPECT_EQ(TheInventory().CurrentLevelIndex(), 1);
}

TEST_F(LevelPlay, AContinueAfterAFatalHitPlaysOnWithAPenaltyAndEveryLaterHitIsFatal) {
    GameplayController* controller = Enter(1);
    ASSERT_NE(controller, nullptr);
    controller->StartGame();
    // The paused flag and the halted push animation recreate by hand what a fatal hit leaves
    // behind.
    GameplayController::SetIsGameplayActive(false);
    controller->Valve->SetSupplyAnimationTimeScale(0.0f);
    controller->ContinueAfterFatalHit();
    // Continuing must undo both and add the same two second penalty as a harmless hit.
    EXPECT_TRUE(GameplayController::IsGameplayActive());
    EXPECT_FLOAT_EQ(controller->PenaltyTimer(), 2.0f);
    // The shipped rig has no animator above the valve: the push animation runs again at once.
    EXPECT_FLOAT_EQ(controller->Valve->GetSupplyAnimation()->TimeScale(), 1.0f);
    // The level goes on, so there is no finish to report.
    EXPECT_TRUE(analytics->Named("level_finish").empty());
}

TEST_F(LevelPlay, TheCameraEasesToTheFinishInAboutElevenTwelfthsOfASecond) {
    GameplayController* controller = Enter(1);
    ASSERT_NE(controller, nullptr);
    controller->StartGame();
    // The marker under the nozzle stands in for the belt having carried the finish this far.
    MarkerUnderNozzle(*controller, "prefinish");
    Step();
    ASSERT_EQ(controller->State(), State::CameraFinishMoving);
    // No cream may flow during the camera's move, and the belt's speed drops from 1.5 to 1.
    EXPECT_EQ(controller->CurrentValveState(), ValveState::Off);
    EXPECT_FLOAT_EQ(controller->SpeedScale(), 1.0f);
    // Starts at 1 because the step above already ran the first frame of the move.
    int frames = 1;
    while (controller->State() == State::CameraFinishMoving && frames < 200) {
        Step();
        ++frames;
    }
    EXPECT_EQ(controller->State(), State::WaitingForValve);
    // (1 - cos(pi * 1.1 t)) / 2 reaches 1 at t = 1 / 1.1 s, frame 55 at 1/60 s.
    EXPECT_GE(frames, 54);
    EXPECT_LE(frames, 56);
    // The parent is checked for null first, since the name is read through it. The position that
    // follows is local to this new parent.
    ASSERT_NE(controller->SceneVisual->transform().parent(), nullptr);
    EXPECT_EQ(controller->SceneVisual->transform().parent()->gameObject().name(), "RTF");
    EXPECT_NEAR(controller->SceneVisual->transform().localPosition().x, -0.28f, 1e-4f);
    EXPECT_NEAR(controller->SceneVisual->transform().localPosition().z, 0.0f, 1e-4f);
}

// Plays the fever section of that many chunks, the first `good` of them well filled, and returns what the
// piggy bank gained and the completions counted.
struct FeverOutcome {
    int32_t piggy = 0;
    int32_t completions = 0;
};

class FeverEnd : public LevelPlayFixture {
protected:
    // The checks on the controller are not fatal ones, because ASSERT needs a function that
    // returns nothing; an early return takes its place.
    FeverOutcome Play(int good, int total) {
        GameplayController* controller = Enter(2);
        EXPECT_NE(controller, nullptr);
        if (controller == nullptr) {
            return {};
        }
        controller->StartGame();
        const std::vector<Ref<Shape>> shapes = {controller->Conveyour->Shapes().back()};
        // The first chunk after the start goes uncounted, so an ordinary one is used up before the
        // section begins.
        controller->Conveyour_OnChunkFinished(std::make_shared<ShapesChunk>(false, shapes), 1.0f);
        controller->SetIsTubeInFeverZone(true);
        controller->FeverModeHelper().Start(total);
        // The values are read just before the chunks and subtracted at the end, so whatever the
        // inventory already held does not matter.
        const int32_t piggy = TheInventory().BucksBox();
        const int32_t completions = TheInventory().CurrentLevelFeverCompletions();
        for (int i = 0; i < total; ++i) {
            auto chunk = std::make_shared<ShapesChunk>(true, shapes);
            // Only the last chunk carries this mark, which closes the section and pays it out.
            chunk->SetIsLastFeverChunk(i == total - 1);
            controller->Conveyour_OnChunkFinished(chunk, i < good ? 0.9f : 0.1f);
        }
        EXPECT_FALSE(controller->IsTubeInFeverZone());
        // The end of the fever section is not the end of the level, so there must be no summary
        // yet.
        EXPECT_EQ(controller->Summary(), std::nullopt);
        return {TheInventory().BucksBox() - piggy, TheInventory().CurrentLevelFeverCompletions() - completions};
    }
};

TEST_F(FeverEnd, APerfectSectionOfSixPaysEighteen) {
    const FeverOutcome outcome = Play(6, 6);
    // 18 works out at 3 for each of the six chunks.
    EXPECT_EQ(outcome.piggy, 18);
    EXPECT_EQ(outcome.completions, 1);
}

TEST_F(FeverEnd, FiveGoodOfSixPayTen) {
    // One miss costs more than its own share: 10 works out at 2 for each of the five good chunks.
    EXPECT_EQ(Play(5, 6).piggy, 10);
}

TEST_F(FeverEnd, ASectionWithoutAGoodChunkPaysNothingButCounts) {
    const FeverOutcome outcome = Play(0, 5);
    EXPECT_EQ(outcome.piggy, 0);
    // The completion counts the section having been played, not how well.
    EXPECT_EQ(outcome.completions, 1);
}

// Completes the level after `good` well and `bad` badly filled chunks, with the level's minimum stars.
class Completion : public LevelPlayFixture {
protected:
    // The first two arguments are the chunks to feed in, minStars is set on the level, and the
    // last two are the expected outcome.
    void CompleteAndCheck(int good, int bad, int minStars, int stars,
                          Modules::Analytics::CommonEvents::LevelResult result) {
        // A store of its own, set before the level is entered, lets the test count how often the
        // preferences are flushed.
        auto store = std::make_shared<Engine::MemoryPrefsStore>();
        Engine::PlayerPrefs::SetStore(store);
        GameplayController* controller = Enter(1);
        ASSERT_NE(controller, nullptr);
        // Set on the level in play before it completes, because the stars are worked out at that
        // point.
        controller->CurrentLevelAsset()->MinStarsCount = minStars;
        controller->StartGame();
        for (int i = 0; i < good; ++i) {
            controller->PerfectsController().AddResult(0.9f, true);
        }
        for (int i = 0; i < bad; ++i) {
            controller->PerfectsController().AddResult(0.3f, true);
        }
        // Read as late as possible, so that flushes from entering and playing the level are left
        // out.
        const size_t flushes = store->FlushCount();
        int completions = 0;
        controller->CompleteLevel.Add([&completions](std::shared_ptr<MetagameRoomContext>) { ++completions; });
        const auto context =
            std::make_shared<MetagameRoomContext>(MetagameRoomContext::GameplaySessionResult::None, nullptr);
        controller->Complete(context);
        // The second call must do nothing: one CompleteLevel event, one step of the level index
        // and one finish event.
        controller->Complete(context);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(TheInventory().CurrentLevelIndex(), 2);
        // Completing has to write the progress out, so that it is not lost if the game is closed
        // right after.
        EXPECT_GT(store->FlushCount(), flushes);
        EXPECT_EQ(controller->ReportedResult(), result);
        const auto finishes = analytics->Named("level_finish");
        ASSERT_EQ(finishes.size(), 1u);
        EXPECT_EQ(TextOf(finishes[0].data, "result"), "win");
        EXPECT_EQ(IntOf(finishes[0].data, "stars"), stars);
        // The reward does not grow with the stars: two and three stars both give 35, and none
        // gives nothing.
        EXPECT_EQ(IntOf(finishes[0].data, "soft_reward"), stars > 0 ? 35 : 0);
        EXPECT_EQ(IntOf(finishes[0].data, "mistakes"), bad);
        ASSERT_TRUE(controller->Summary());
        EXPECT_EQ(controller->Summary()->stars, stars);
        EXPECT_EQ(controller->Summary()->good, good);
    }
};

using LevelResult = Modules::Analytics::CommonEvents::LevelResult;

TEST_F(Completion, FourGoodOfFiveGiveThreeStars) {
    // Four out of five is a fill rate of 80 percent.
    CompleteAndCheck(4, 1, 0, 3, LevelResult::Complete);
}

// Kept as the game has it: a finish without stars is a "win" with 0 stars but a Fail to the common events.
TEST_F(Completion, AFinishWithoutStarsIsAWinWithNoneAndAdvancesTheIndex) {
    CompleteAndCheck(0, 0, 0, 0, LevelResult::Fail);
}

TEST_F(Completion, TheLevelsMinimumStarsCount) {
    // No chunk was counted at all, so both stars come from the level's minimum, and having them
    // turns the Fail of the test above into Complete.
    CompleteAndCheck(0, 0, 2, 2, LevelResult::Complete);
}

TEST_F(LevelPlay, TheDeliveryBoxWaitsLongerForAMetalBox) {
    struct Case {
        int type;
        float wait;
        std::string sound;
    };
    // Types 0 and 4 are the ones without a sound, and type 3 alone waits a full second longer.
    for (const Case& c : {Case{0, 2.25f, ""}, Case{1, 2.25f, "Box"}, Case{2, 2.25f, "BoxPlastic"},
                          Case{3, 3.25f, "BoxGold"}, Case{4, 2.25f, ""}, Case{5, 2.25f, "BoxBurger"}}) {
        // 2.25 and 3.25 are exact in binary, so the floats can be compared directly.
        EXPECT_EQ(GameplayController::DeliveryWait(c.type), c.wait) << c.type;
        EXPECT_EQ(GameplayController::DeliverySound(c.type), c.sound) << c.type;
    }
}

TEST_F(LevelPlay, LeavingDuringTheFinishReportsOnceAndNeverCompletesTheLevel) {
    GameplayController* controller = Enter(1);
    ASSERT_NE(controller, nullptr);
    controller->StartGame();
    const float target = BalanceDataProvider::Instance()->GetTimeToFinish(*controller->CurrentLevelAsset());
    // The progress is the total divided by this same sum of target and offset, so 0.579 of the sum
    // gives a progress of 0.579.
    controller->Score()->SetTotal(0.579f * (target + Score::PROGRESS_OFFSET_SEC / controller->SpeedScale()));
    ASSERT_NEAR(controller->ProgressWithOffset(), 0.579f, 1e-4f);
    controller->FinishAnimations();
    // Quitting comes after the finish has begun, when completing the level is already under way.
    GameplayRoomUI::Current()->OnQuitClick();
    // Five seconds give the interrupted finish every chance to complete the level after all.
    for (int i = 0; i < 300; ++i) {
        Step();
    }
    const auto finishes = analytics->Named("level_finish");
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(TextOf(finishes[0].data, "result"), "leave");
    // The fraction is cut off and not rounded: 0.579 is reported as 57, not 58.
    EXPECT_EQ(IntOf(finishes[0].data, "progress"), 57);
    // The index stays at 1, so the same level is played again next time.
    EXPECT_EQ(TheInventory().CurrentLevelIndex(), 1);
    EXPECT_TRUE(Env::Instance()->Rooms()->MetagameRoom());
}

TEST_F(LevelPlay, TheHudStartsTheLevelOnTheFirstPressOnlyAndLabelsIt) {
    GameplayController* controller = Enter(4);
    ASSERT_NE(controller, nullptr);
    GameplayRoomUI* hud = GameplayRoomUI::Current();
    ASSERT_NE(hud, nullptr);
    // The index counts from 0 and the label from 1, so index 4 is shown as 5.
    EXPECT_EQ(hud->_level->text(), Vorn::ExtensionsBase::Translate("label_level") + "5");
    EXPECT_TRUE(hud->_holdToPlayLabel->gameObject().activeSelf());
    // The start is reported on entering the level, before the first press.
    EXPECT_EQ(analytics->Named("level_start").size(), 1u);

    // The first press starts the level, brings up the game panel and takes the hold hint away.
    hud->OnBackgroundPointerDown();
    EXPECT_TRUE(controller->IsStarted());
    EXPECT_TRUE(hud->_gamePanel->activeSelf());
    EXPECT_FALSE(hud->_holdToRoot->gameObject().activeSelf());
    EXPECT_EQ(Env::Instance()->PassLevel()->lastLevelIndex, 4);
    hud->OnBackgroundPointerUp();
    // With the index changed, a second start would record 5; lastLevelIndex staying at 4 shows
    // that the later press is only a touch.
    TheInventory().SetCurrentLevelIndex(5);
    hud->OnBackgroundPointerDown();
    EXPECT_EQ(Env::Instance()->PassLevel()->lastLevelIndex, 4);
    EXPECT_TRUE(controller->UserTouchGameplay());
}

TEST_F(LevelPlay, TheDecorateHintComesBackASecondAfterTheFingerIsLifted) {
    GameplayController* controller = Enter(1);
    ASSERT_NE(controller, nullptr);
    GameplayRoomUI* hud = GameplayRoomUI::Current();
    hud->OnBackgroundPointerDown();
    // The state is set by hand to reach the decorating without playing the level.
    controller->SetState(State::FinishingSupplying);
    controller->OnReadyToDecorate.Invoke();
    // While the finger is down the player needs no hint, so no timer may run.
    EXPECT_FALSE(hud->IsHoldToTimerActive());
    hud->OnBackgroundPointerUp();
    // 55 frames are 0.92 s, just short of the second, and the 10 after them bring it to 1.08 s.
    Steps(55);
    EXPECT_FALSE(hud->_holdToRoot->gameObject().activeSelf());
    Steps(10);
    EXPECT_TRUE(hud->_holdToRoot->gameObject().activeSelf());
    EXPECT_TRUE(hud->_holdToDecorateLabel->gameObject().activeSelf());
    // Both labels share the same root, so showing one must hide the other.
    EXPECT_FALSE(hud->_holdToPlayLabel->gameObject().activeSelf());
    // The hint was asked for while the finger was down, so its text was left alone.
    EXPECT_EQ(hud->_holdToDecorateLabel->text(), "");
    hud->OnBackgroundPointerUp();
    // Asked for again with the finger up, the hint now gets its text.
    controller->OnReadyToDecorate.Invoke();
    EXPECT_EQ(hud->_holdToDecorateLabel->text(), Vorn::ExtensionsBase::Translate("label_hold_to_decorate"));

    controller->OnFinalized.Invoke();
    controller->SetState(State::FinishingAnimation);
    hud->OnBackgroundPointerDown();
    // Once the decorating is finalized, a press must not start the timer again.
    EXPECT_FALSE(hud->IsHoldToTimerActive());
}

TEST_F(LevelPlay, TheOptionsPauseTheLevelAndAnAdClosingBehindThemDoesNotPlayOn) {
    GameplayController* controller = Enter(1);
    ASSERT_NE(controller, nullptr);
    controller->StartGame();
    GameplayRoomUI::Current()->OnOptionsClick();
    EXPECT_FALSE(GameplayController::IsGameplayActive());
    // The ad begins while the options already hold the pause, so its end must bring back "paused"
    // and not "playing".
    GameplayController::BeginSuspension(Suspension::Ad);
    GameplayController::EndSuspension(Suspension::Ad);
    EXPECT_FALSE(GameplayController::IsGameplayActive());
    EXPECT_TRUE(GameplayRoomUI::Current()->_optionsPanel->gameObject().activeSelf());
}

}  // namespace

namespace {

using LevelPlayTest::LevelPlayFixture;

class ResultRoute : public LevelPlayFixture {
protected:
    // Completes level 1 after the given number of well and badly filled chunks, going through the
    // same call as a real finish.
    void Finish(int good, int bad) {
        GameplayController* controller = Enter(1);
        ASSERT_NE(controller, nullptr);
        controller->StartGame();
        for (int i = 0; i < good; ++i) {
            controller->PerfectsController().AddResult(0.9f, true);
        }
        for (int i = 0; i < bad; ++i) {
            controller->PerfectsController().AddResult(0.3f, true);
        }
        auto context = std::make_shared<MetagameRoomContext>(MetagameRoomContext::GameplaySessionResult::None, nullptr);
        // The kind of box is set before completing, so that it can travel with the context to the
        // metagame room.
        context->SetTypeOfDeliveredObject(LevelAsset::DeliveredObjectType::PlasticBox);
        controller->Complete(context);
    }
};

// The complete box is not built yet: its request closes at once and the level goes back Completed, with
// what was delivered.
TEST_F(ResultRoute, AWonLevelGoesBackToTheSweetShopCompleted) {
    // Three good chunks and no bad one earn stars, which takes the route of a won level.
    Finish(3, 0);
    Engine::LogCapture log;
    // Up to 10 s for the result and the switch; the loop ends as soon as the metagame room exists.
    for (int i = 0; i < 600 && !Env::Instance()->Rooms()->MetagameRoom(); ++i) {
        Step();
    }
    const auto room = Env::Instance()->Rooms()->MetagameRoom();
    ASSERT_TRUE(room);
    // The context is checked before use, as the next checks read the result and the delivered box
    // from it.
    ASSERT_TRUE(room->Context());
    EXPECT_EQ(room->Context()->GameplayResult(), MetagameRoomContext::GameplaySessionResult::Completed);
    EXPECT_EQ(room->Context()->TypeOfDeliveredObject(), LevelAsset::DeliveredObjectType::PlasticBox);
    EXPECT_TRUE(log.Contains("level complete box"));
}

TEST_F(ResultRoute, ALevelWithoutStarsShowsTheResultFailBox) {
    Finish(0, 0);
    // Play is already stopped when Complete returns, before the box has been opened.
    EXPECT_FALSE(GameplayController::IsGameplayActive());
    bool shown = false;
    // The box takes some frames to appear, so the stack is looked at after each step, for at most
    // 10 s.
    for (int i = 0; i < 600 && !shown; ++i) {
        Step();
        const auto& stack = Env::Instance()->UI()->Messages().Stack();
        // The test for an empty stack has to come first, because front() needs an entry; a message
        // of another type makes the cast come out null and the wait goes on.
        shown = !stack.empty() && Engine::Ref<LevelResultFailBox>::Cast(stack.front());
    }
    EXPECT_TRUE(shown);
}

}  // namespace
