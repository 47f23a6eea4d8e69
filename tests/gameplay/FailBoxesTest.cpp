/*
 * Drives the two boxes that end a failed level and checks what each reports, plays and asks of the
 * advertising manager. The fixture starts the whole environment with a scripted ad manager, which
 * stores requests until a test answers them, and with an analytics hub that records events. The
 * countdown box ends in a continue or an abort, which its two actions append to a shared list, so
 * a double ending shows up as an extra entry. The result box asks for one ad on opening and
 * another on OK, then calls its caller back after an overlay transition. Time moves only through
 * Frame and Frames, and a closed box is gone only after a further frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LevelTestSupport.h"
#include "engine/audio/AudioJournal.h"
#include "framework/services/Services.h"
#include "gameplay/finish/LevelFailedBox.h"
#include "gameplay/finish/LevelResultFailBox.h"
#include "shell/ui/InfoBox.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIMessages.h"
#include "shell/ui/UIOverlay.h"
#include "shell/vorn/ExtensionsBase.h"
#include "tests/framework/FakeAdvertisingManager.h"
#include "tests/shell/EnvTestSupport.h"

namespace {

using Engine::Json;
using Engine::Ref;
using Modules::General::Abstraction::AdActionResultType;
using Modules::General::Abstraction::AdModule;
using Modules::General::Abstraction::IAdvertisingManager;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Result = AdActionResultType;

// An ad manager that keeps every request for the test to answer.
class ScriptedAds : public TestFakes::FakeAdvertisingManager {
public:
    struct Request {
        AdModule module;
        std::string placement;
        Engine::Action<Result> callback;
    };

    // The callback is stored and not called, so from the box's side the ad runs until the test
    // answers it.
    void TryShowAdByModule(AdModule module, const std::string& placement, Engine::Action<Result> callback) override {
        requests.push_back({module, placement, std::move(callback)});
    }

    // Answers the newest request.
    void Answer(Result result) {
        ASSERT_FALSE(requests.empty());
        // The request stays in the list after its answer, so a test can answer the same one twice
        // and check that the second answer changes nothing.
        requests.back().callback(result);
    }

    std::vector<std::string> Placements() const {
        std::vector<std::string> placements;
        for (const Request& request : requests) {
            // Any module other than the rewarded video is labelled as an interstitial.
            placements.push_back((request.module == AdModule::RewardedVideo ? "video " : "interstitial ") +
                                 request.placement);
        }
        return placements;
    }

    // Oldest first, answered or not; tests that run several cases clear it between them.
    std::vector<Request> requests;
};

// The ad manager the registry hands out: the running test's.
std::shared_ptr<ScriptedAds>& CurrentAds() {
    static std::shared_ptr<ScriptedAds> current;
    return current;
}

// The type once for the process; the service for each test, since every test starts with an empty
// Services container.
void RegisterScriptedAds() {
    // A function's static is initialised on the first call only, so the type is registered once
    // however many tests call this.
    static const bool registered = [] {
        Engine::TypeRegistry::Register<ScriptedAds>("FailBoxesTest", "ScriptedAds", "Tests")
            .Interface<IAdvertisingManager>();
        return true;
    }();
    (void)registered;
    using Provider = Modules::Tessel::Ioc::IServiceProvider;
    // The factory reads CurrentAds when the service is resolved, not now. SetUp can therefore
    // register first and set the current manager afterwards, and no manager of an earlier test is
    // handed out.
    Modules::General::Services::CreateService<IAdvertisingManager, ScriptedAds>()
        .SetImplementationFactory(
            Engine::Func<std::shared_ptr<ScriptedAds>, Provider&>([](Provider&) { return CurrentAds(); }))
        .AsTransient();
}

// The game's composition root over the shipped data with its sound, a recording analytics hub and scripted
// ads; the boxes are opened through their UIMessages operations. Frames of a quarter second add up exactly.
class FailBoxes : public LevelTest::LevelFixture {
protected:
    // The order matters: the ads, the resource root, the balance data and the analytics hub are in
    // place before the environment is created, so that it starts with them. The audio journal is
    // cleared last, which keeps start-up sounds out of the click counts.
    void SetUp() override {
        LevelFixture::SetUp();
        RegisterScriptedAds();
        CurrentAds() = ads;
        Engine::Resources::SetRoot(CREAMLINE_SOURCE_DIR "/assets");
        BalanceDataProvider::Create(std::make_shared<BalanceData>());
        Vorn::StaticContainer::Set(Vorn::StaticType::Analytics, hub);
        Env::Create(GlobalConfig::LoadSelf());
        Env::Instance()->PostInitialize();
        Engine::AudioJournal::Clear();
    }

    void TearDown() override {
        // The static pointer would otherwise keep this test's manager, and the callbacks stored in
        // it, alive into the next test.
        CurrentAds() = nullptr;
        LevelFixture::TearDown();
    }

    static UIMessages& Messages() { return Env::Instance()->UI()->Messages(); }
    static UIOverlay& Overlay() { return Env::Instance()->UI()->Overlay(); }

    Ref<LevelFailedBox> OpenFailed() {
        // Both actions only append to ends, so a test sees which one ran, in what order and how
        // often.
        const Ref<LevelFailedBox> box = Messages().ShowLevelFail(
            0, 0, Engine::Action<>([this] { ends.push_back("continue"); }),
            Engine::Action<>([this] { ends.push_back("abort"); }));
        EXPECT_TRUE(box);
        return box;
    }

    std::vector<Json> Events(const std::string& name) const {
        std::vector<Json> found;
        for (const auto& event : hub->Named(name)) {
            found.push_back(EnvTest::ToJson(event.data));
        }
        return found;
    }

    // The payload expected of both boxes: only level_result differs between them.
    static Json ResultWindow(const std::string& levelResult) {
        return Json{{"result", "close"}, {"level_result", levelResult}, {"soft_reward", 0}};
    }

    // Counts button sounds since the journal was last cleared; a press that is ignored must add
    // none.
    static int Clicks() {
        int clicks = 0;
        for (const Engine::AudioPlayback& playback : Engine::AudioJournal::Entries()) {
            clicks += playback.clip == "ClickButtons" ? 1 : 0;
        }
        return clicks;
    }

    std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
    std::shared_ptr<EnvTest::RecordingAnalytics> hub = std::make_shared<EnvTest::RecordingAnalytics>();
    std::vector<std::string> ends;
};

// A quarter is a power of two and has an exact binary form, so four frames make exactly one second
// and the timers can be compared with EXPECT_EQ. Steps of 0.1 would drift.
constexpr float kQuarter = 0.25f;

TEST_F(FailBoxes, TheCountdownShowsEachDigitFromTheLastOnePerSecondBouncingInAndAbortsAtZero) {
    const Ref<LevelFailedBox> box = OpenFailed();
    ASSERT_EQ(box->counterSprites.size(), 5u);
    EXPECT_EQ(box->CurrentTimer(), 5.0f);
    // No digit has been chosen before the first frame, hence -1.
    EXPECT_EQ(box->CurrentCounter(), -1);
    EXPECT_EQ(Messages().Stack().size(), 1u);

    std::vector<int32_t> shown;
    // Nineteen frames take the timer from 5 to 0.25. The digit is the whole part of the time left:
    // 4.75 shows 4, 4.0 still shows 4, 3.75 shows 3, and 0.25 shows 0.
    for (int frame = 1; frame < 20; ++frame) {
        Frame(kQuarter);
        const int32_t digit = box->CurrentCounter();
        // Records changes only, so a digit that came back or was skipped would break the expected
        // sequence.
        if (shown.empty() || shown.back() != digit) {
            shown.push_back(digit);
            EXPECT_EQ(box->counterImage->sprite(), box->counterSprites[static_cast<size_t>(digit)]);
        }
    }
    EXPECT_THAT(shown, ElementsAre(4, 3, 2, 1, 0));
    EXPECT_THAT(ends, IsEmpty());
    EXPECT_TRUE(box);

    // The twentieth frame brings the timer to exactly zero, and the abort comes in that same
    // frame.
    Frame(kQuarter);
    EXPECT_THAT(ends, ElementsAre("abort"));
    EXPECT_EQ(Env::continues, 0);
    EXPECT_THAT(Events("result_window"), ElementsAre(ResultWindow("lose")));
    Frame(kQuarter);
    EXPECT_FALSE(box);
    EXPECT_THAT(Messages().Stack(), IsEmpty());
    EXPECT_THAT(ads->requests, IsEmpty());
}

TEST_F(FailBoxes, ANewDigitStartsFlatAndGrowsBackOverTheBounceWhileTheSameDigitIsLeftAlone) {
    // A box not yet opened: hidden, so its countdown does not run.
    const Ref<LevelFailedBox> box = Messages().CreateMessageBox<LevelFailedBox>();
    ASSERT_TRUE(box);
    Engine::Transform& digit = box->counterImage->transform();
    // There are five sprites, so times above the range are held at the last index, 4; the negative
    // time further down is held at 0.
    box->UpdateCounter(7.5f);
    EXPECT_EQ(box->CurrentCounter(), 4);
    box->UpdateCounter(2.5f);
    EXPECT_EQ(box->CurrentCounter(), 2);
    EXPECT_EQ(box->counterImage->sprite(), box->counterSprites[2]);
    EXPECT_EQ(digit.localScale(), Engine::Vector3(1.0f, 0.0f, 1.0f));
    // The height starts at zero, and 0.75 s is enough for the bounce to bring it back to full
    // size.
    Frames(3, kQuarter);
    EXPECT_FLOAT_EQ(digit.localScale().y, 1.0f);
    // 2.01 still has the whole part 2, so the bounce does not start again; a restart would put the
    // height back to zero.
    box->UpdateCounter(2.01f);
    EXPECT_FLOAT_EQ(digit.localScale().y, 1.0f);
    box->UpdateCounter(-3.0f);
    EXPECT_EQ(box->CurrentCounter(), 0);
    EXPECT_EQ(digit.localScale().y, 0.0f);
}

TEST_F(FailBoxes, TheDeclineButtonFadesInAfterASecondOfCountdownAndAbortsOnce) {
    const Ref<LevelFailedBox> box = OpenFailed();
    EXPECT_FALSE(box->noThanksButton->gameObject().activeSelf());
    EXPECT_EQ(box->noThanksGroup->alpha(), 0.0f);
    // Three frames are 0.75 s, still short of the second; the fourth completes it and shows the
    // button, whose fade then needs at most half a second.
    Frames(3, kQuarter);
    EXPECT_FALSE(box->noThanksButton->gameObject().activeSelf());
    Frame(kQuarter);
    EXPECT_TRUE(box->noThanksButton->gameObject().activeSelf());
    Frames(2, kQuarter);
    EXPECT_FLOAT_EQ(box->noThanksGroup->alpha(), 1.0f);

    box->noThanksButton->Press();
    // The second press falls on a box that is already closing: no second abort, click or event.
    box->noThanksButton->Press();
    EXPECT_THAT(ends, ElementsAre("abort"));
    EXPECT_EQ(Clicks(), 1);
    EXPECT_THAT(Events("result_window"), ElementsAre(ResultWindow("lose")));
    // The countdown of the closing box ends nothing more.
    Frames(30, kQuarter);
    EXPECT_THAT(ends, ElementsAre("abort"));
    EXPECT_FALSE(box);
    EXPECT_THAT(ads->requests, IsEmpty());
}

TEST_F(FailBoxes, ContinueFreezesTheCountdownForTheVideoWhoseResultContinuesOrAborts) {
    struct Case {
        Result result;
        const char* end;
        int continues;
    };
    const Case cases[] = {
        {Result::Success, "continue", 1},
        {Result::Skip, "abort", 0},
        {Result::Error, "abort", 0},
        {Result::NotAvailable, "abort", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result));
        // The cases share one fixture, so what an earlier case recorded has to be cleared,
        // including the static continue counter.
        ends.clear();
        hub->events.clear();
        ads->requests.clear();
        Env::continues = 0;
        Engine::AudioJournal::Clear();

        const Ref<LevelFailedBox> box = OpenFailed();
        // 1.5 s off the 5 leaves 3.5, which shows the digit 3.
        Frames(6, kQuarter);
        EXPECT_EQ(box->CurrentCounter(), 3);
        box->continueButton->Press();
        EXPECT_EQ(Clicks(), 1);
        EXPECT_FALSE(box->IsTimerEnabled());
        EXPECT_FALSE(box->continueButton->interactable());
        EXPECT_THAT(ads->Placements(), ElementsAre("video fail_continue"));

        // The video may run for longer than the countdown had left: the digit stays where it was.
        Frames(40, kQuarter);
        EXPECT_EQ(box->CurrentTimer(), 3.5f);
        EXPECT_EQ(box->CurrentCounter(), 3);
        EXPECT_THAT(ends, IsEmpty());

        ads->Answer(c.result);
        // A repeated answer must neither end the level again nor count a second continue.
        ads->Answer(c.result);
        EXPECT_THAT(ends, ElementsAre(c.end));
        EXPECT_EQ(Env::continues, c.continues);
        // The window reports "lose" once in every case, even when the video was watched and the
        // level goes on.
        EXPECT_THAT(Events("result_window"), ElementsAre(ResultWindow("lose")));
        Frame(kQuarter);
        EXPECT_FALSE(box);
        EXPECT_THAT(Messages().Stack(), IsEmpty());
    }
}

TEST_F(FailBoxes, WithoutInternetTheNoVideoMessageComesFirstAndItsCloseAbortsTheLevel) {
    const Ref<LevelFailedBox> box = OpenFailed();
    Frame(kQuarter);
    box->continueButton->Press();
    ads->Answer(Result::NoInternet);
    Frame(kQuarter);
    EXPECT_THAT(ends, IsEmpty());
    ASSERT_EQ(Messages().Stack().size(), 2u);
    // The newest box is at the front of the stack, above the fail box that waits beneath it.
    const Ref<InfoBox> info = Engine::Ref<InfoBox>::Cast(Messages().Stack().front());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->text->text(), Vorn::ExtensionsBase::Translate("label_no_video"));
    EXPECT_TRUE(box);

    // The missing connection alone ends nothing; closing the message is what triggers the abort
    // and the event.
    info->Close();
    EXPECT_THAT(ends, ElementsAre("abort"));
    EXPECT_EQ(Env::continues, 0);
    EXPECT_THAT(Events("result_window"), ElementsAre(ResultWindow("lose")));
    Frame(kQuarter);
    EXPECT_FALSE(box);
    EXPECT_THAT(Messages().Stack(), IsEmpty());
}

TEST_F(FailBoxes, TheResultFailBoxAsksForAnInterstitialBeforeAndAfterAndReportsWinBeforeTheSecondEnds) {
    // The outcome of the second ad makes no difference: shown, skipped or unavailable, the box
    // closes in the same way.
    for (const Result afterResult : {Result::Success, Result::Skip, Result::NotAvailable}) {
        SCOPED_TRACE(static_cast<int>(afterResult));
        ads->requests.clear();
        hub->events.clear();
        Engine::AudioJournal::Clear();
        int closes = 0;

        const Ref<LevelResultFailBox> box = Messages().ShowLevelResultFailBox(Engine::Action<>([&] {
            ++closes;
            // The box has closed before its caller hears of it.
            EXPECT_THAT(Messages().Stack(), IsEmpty());
        }));
        ASSERT_TRUE(box);
        // This first request is never answered in the test, so the box must not wait for it.
        EXPECT_THAT(ads->Placements(), ElementsAre("interstitial BeforeResult"));
        Frame(kQuarter);
        EXPECT_THAT(Events("result_window"), IsEmpty());

        box->okButton->Press();
        box->okButton->Press();
        EXPECT_EQ(Clicks(), 1);
        EXPECT_THAT(ads->Placements(), ElementsAre("interstitial BeforeResult", "interstitial AfterResult"));
        // The event is sent on the press, while the second ad is still open, so it does not depend
        // on how the ad ends.
        EXPECT_THAT(Events("result_window"), ElementsAre(ResultWindow("win")));
        Frames(4, kQuarter);
        // For a whole second without an answer the box stays open and no transition starts.
        EXPECT_TRUE(box);
        EXPECT_FALSE(Overlay().CurrentActiveOverlay());

        // Answers the newest request, the AfterResult one. Only then does the overlay appear, and
        // the caller is not told yet.
        ads->Answer(afterResult);
        ASSERT_TRUE(Overlay().CurrentActiveOverlay());
        EXPECT_EQ(Overlay().CurrentActiveOverlay()->Color(), UIOverlay::TransitionColor);
        EXPECT_EQ(closes, 0);
        // Waits for the transition for at most ten seconds, so a callback that never comes fails
        // the count below and does not hang the test.
        for (int frame = 0; frame < 40 && closes == 0; ++frame) {
            Frame(kQuarter);
        }
        EXPECT_EQ(closes, 1);
        EXPECT_FALSE(Overlay().CurrentActiveOverlay());
        Frame(kQuarter);
        EXPECT_FALSE(box);
        EXPECT_THAT(Events("result_window"), ElementsAre(ResultWindow("win")));
    }
}

}  // namespace
