/*
 * Runs coroutines inside scene frames and checks when they resume, stop and release what they
 * hold. Each routine writes lines tagged with the frame number to a shared journal; a test
 * advances the scene with Frame() and compares the lines gathered since the last TakeJournal(),
 * which also empties the journal. Frames count from 0, so a line tagged @0 was written before the
 * first frame ran. Guard objects inside routines show when a coroutine frame is destroyed, even if
 * its body never finishes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

#include "SceneTestSupport.h"
#include "engine/core/Log.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Transform.h"

using namespace Engine;
using SceneTest::Journal;
using SceneTest::Recorder;
using SceneTest::TakeJournal;
using Lines = std::vector<std::string>;

namespace {

class Routines : public SceneTest::SceneFixture {
protected:
    // A recorder whose own hooks are left out of the journal, so that only routines write to it.
    static Ref<Recorder> Host(const std::string& name = "Host") {
        auto host = Recorded(name);
        host->quiet = true;
        // Creating the recorder ran hooks before quiet could be set, so their lines are thrown
        // away here.
        TakeJournal();
        return host;
    }
};

// Appends the current frame number, so "begin" written before any frame gives "begin@0".
std::string At(std::string_view what) {
    return std::string(what) + "@" + std::to_string(SceneRuntime::frameCount());
}

void Write(std::string_view what) {
    Journal().push_back(At(what));
}

// Journals "<name>.released" when the routine frame holding it is destroyed.
struct Guard {
    std::string name;
    // Carries no frame number, unlike Write. A copied Guard would write a second line, so routines
    // build theirs in place.
    ~Guard() { Journal().push_back(name + ".released"); }
};

// Spans three stretches: one run by StartCoroutine and one in each of the next two frames.
Routine Steps() {
    Write("begin");
    co_await NextFrame{};
    Write("next");
    co_await NextFrame{};
    Write("end");
}

// Never returns, so its guard runs only when the suspended coroutine frame is destroyed. The name
// is taken by value because the coroutine outlives the caller's temporary string; a reference
// would dangle after the first suspension.
Routine Forever(std::string name) {
    Guard guard{name};
    while (true) {
        co_await NextFrame{};
        Write(name);
    }
}

// Ends the given number of frames after it begins: with 2, a start in frame 1 ends in frame 3.
Routine Child(std::string name, int frames) {
    Write(name + " begins");
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame{};
    }
    Write(name + " ends");
}

}  // namespace

TEST_F(Routines, RunToTheirFirstSuspensionInsideStartCoroutine) {
    auto host = Host();
    // The body runs up to its first co_await before this call returns, which is why "begin@0" is
    // already in the journal.
    const Coroutine handle = host->StartCoroutine(Steps());
    EXPECT_EQ(TakeJournal(), Lines{"begin@0"});
    EXPECT_TRUE(handle.IsRunning());

    Frame();
    Frame();
    EXPECT_EQ(TakeJournal(), (Lines{"next@1", "end@2"}));
    EXPECT_FALSE(handle.IsRunning());
}

// The wait starts in frame 1, so a case that takes n frames resumes in frame 1 + n. For 1 s at
// double speed, each 0.5 s frame adds 1 s of scaled time, so n is 1.
TEST_F(Routines, TimedWaitsFollowTheClockTheyName) {
    struct Case {
        const char* name;
        bool realtime;
        float seconds;
        double frameTime;
        float timeScale;
        // Empty means that the routine must not resume within the frames the test runs.
        std::optional<int> framesUntilResumed;
    };
    const Case cases[] = {
        {"1 s in 0.5 s frames", false, 1.0f, 0.5, 1.0f, 2},
        {"1 s in 0.25 s frames", false, 1.0f, 0.25, 1.0f, 4},
        {"1 s at double speed", false, 1.0f, 0.5, 2.0f, 1},
        {"no time still waits a frame", false, 0.0f, 0.5, 1.0f, 1},
        {"scaled time stands still at scale 0", false, 0.5f, 0.5, 0.0f, std::nullopt},
        {"real time runs at scale 0", true, 1.0f, 0.5, 0.0f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Frame numbers and clock settings are global, so each case starts from zero.
        SceneRuntime::Reset();
        Time::Reset();
        // The longest frame here is 0.5 s, so a limit of 1 s leaves frame times unclamped. It has
        // to follow Time::Reset, which puts the default back.
        Time::SetMaximumDeltaTime(1.0f);
        Time::SetTimeScale(c.timeScale);
        // Shared with the routine, which can write it after the hook has returned. The value -1
        // means not resumed yet.
        auto resumedAt = std::make_shared<int64_t>(-1);
        auto host = Host();
        // Starting from Update in frame 1 fixes the point from which the wait is measured; started
        // between frames, the first frame would count too.
        host->onHook = [&c, resumedAt](Recorder& self, std::string_view hook) {
            if (hook != "Update" || SceneRuntime::frameCount() != 1) {
                return;
            }
            // The values go in as parameters, not captures. Parameters are copied into the
            // coroutine frame, but captures live in the lambda object, a temporary that is gone by
            // the time the routine resumes.
            self.StartCoroutine([](bool realtime, float seconds, std::shared_ptr<int64_t> out) -> Routine {
                if (realtime) {
                    co_await WaitForSecondsRealtime(seconds);
                } else {
                    co_await WaitForSeconds(seconds);
                }
                *out = SceneRuntime::frameCount();
            }(c.realtime, c.seconds, resumedAt));
        };
        for (int i = 0; i < 10 && *resumedAt < 0; ++i) {
            Frame(c.frameTime);
        }
        if (c.framesUntilResumed) {
            EXPECT_EQ(*resumedAt, 1 + *c.framesUntilResumed);
        } else {
            EXPECT_EQ(*resumedAt, -1);
        }
        // The hook holds a reference into this test's local table, so it is removed before that
        // table goes out of scope.
        host->onHook = nullptr;
    }
}

// A condition that already holds lets the routine pass without suspending. Otherwise it is tested
// once per frame: the flag set after frame 1 is seen in frame 2, and cleared after frame 3 it is
// seen in frame 4.
TEST_F(Routines, ConditionsAreTestedFromTheNextFrameOn) {
    auto host = Host();
    auto ready = std::make_shared<bool>(true);
    host->StartCoroutine([](std::shared_ptr<bool> flag) -> Routine {
        // The raw pointer stays valid because the flag parameter lives in the coroutine frame and
        // keeps the bool alive through the wait.
        co_await WaitUntil([raw = flag.get()] { return *raw; });
        Write("until held at once");
        *flag = false;
        co_await WaitUntil([raw = flag.get()] { return *raw; });
        Write("until");
        // A condition that owns what it captures is named before it is awaited.
        WaitWhile whileSet([flag] { return *flag; });
        co_await whileSet;
        Write("while");
    }(ready));
    EXPECT_EQ(TakeJournal(), Lines{"until held at once@0"});

    Frame();
    *ready = true;
    Frame();
    EXPECT_EQ(TakeJournal(), Lines{"until@2"});
    Frame();
    *ready = false;
    Frame();
    EXPECT_EQ(TakeJournal(), Lines{"while@4"});
}

// Awaited during a frame, the wait ends with that same frame; awaited between frames, it ends with
// the next one.
TEST_F(Routines, TheEndOfFrameWaitEndsTheFrameItWasAwaitedIn) {
    auto host = Host();
    // Captures nothing, and the name is a parameter, so the routine does not depend on this lambda
    // object after it suspends.
    const auto endOfFrame = [](std::string name) -> Routine {
        co_await WaitForEndOfFrame{};
        Write(name);
    };
    host->onHook = [&](Recorder& self, std::string_view hook) {
        // The frame check keeps the hook from starting another routine during the second frame.
        if (hook == "Update" && SceneRuntime::frameCount() == 1) {
            self.StartCoroutine(endOfFrame("from Update"));
        }
    };
    host->StartCoroutine(endOfFrame("between frames"));

    Frame();
    EXPECT_EQ(TakeJournal(), (Lines{"between frames@1", "from Update@1"}));
    host->StartCoroutine(endOfFrame("after the frame"));
    Frame();
    EXPECT_EQ(TakeJournal(), Lines{"after the frame@2"});
}

// Each case ends the loop by another route, and all must destroy the coroutine frame exactly once
// without a later resume.
TEST_F(Routines, StopWithTheirBehaviourWithoutResuming) {
    struct Case {
        const char* name;
        std::function<void(Ref<Recorder>&, Coroutine&)> stop;
    };
    const std::vector<Case> cases = {
        {"disabled", [](Ref<Recorder>& host, Coroutine&) { host->SetEnabled(false); }},
        {"parent deactivated",
         [](Ref<Recorder>& host, Coroutine&) { host->transform().parent()->gameObject().SetActive(false); }},
        {"destroyed",
         [](Ref<Recorder>& host, Coroutine&) {
             // Destroy takes effect in the course of a frame, so the case runs one itself.
             Destroy(host->gameObject());
             Frame();
         }},
        {"stopped by handle", [](Ref<Recorder>& host, Coroutine& handle) { host->StopCoroutine(handle); }},
        {"all stopped", [](Ref<Recorder>& host, Coroutine&) { host->StopAllCoroutines(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneRuntime::Reset();
        // The parent exists so that one case can deactivate the host indirectly, leaving the
        // host's own settings untouched.
        auto parent = GameObject::Create("Parent");
        auto host = Recorded("Host", &parent->transform());
        host->quiet = true;
        Coroutine handle = host->StartCoroutine(Forever("loop"));
        // Lets the loop pass its first wait, so that the stop hits a routine already in progress.
        // What it wrote is discarded.
        Frame();
        TakeJournal();

        c.stop(host, handle);
        // Gives a routine that was wrongly kept the chance to resume and show up in the journal.
        Frame();

        // Nothing resumes once the frame is released (a destroyed object still ticks in its last frame).
        const Lines journal = TakeJournal();
        // Asserted first, because back() on an empty vector is undefined.
        ASSERT_FALSE(journal.empty());
        EXPECT_EQ(journal.back(), "loop.released");
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "loop.released"), 1);
        EXPECT_FALSE(handle.IsRunning());
    }
}

TEST_F(Routines, StartIsRefusedOnADisabledBehaviourOrAnInactiveObject) {
    LogCapture log;
    auto host = Host();
    host->SetEnabled(false);
    EXPECT_FALSE(host->StartCoroutine(Steps()));
    // Enabled again so that the second refusal can only come from the inactive object.
    host->SetEnabled(true);
    host->gameObject().SetActive(false);
    EXPECT_FALSE(host->StartCoroutine(Steps()));

    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("'Host' is inactive", LogLevel::Error));
}

// A coroutine cannot be destroyed while its own body is running, so the stop is remembered and
// carried out once it suspends. The line after the stop is therefore still written, and the one
// after the wait is not.
TEST_F(Routines, ARoutineStoppingItselfEndsAtItsNextSuspension) {
    auto host = Host();
    host->StartCoroutine([](Recorder* owner) -> Routine {
        Guard guard{"self"};
        owner->StopAllCoroutines();
        Write("still running");
        co_await NextFrame{};
        Write("resumed");
    }(host.Get()));
    Frame();

    EXPECT_EQ(TakeJournal(), (Lines{"still running@0", "self.released"}));
}

// Awaiting a routine directly runs it as part of the parent; awaiting a handle waits for a routine
// that the host runs separately. In both cases a child that ends normally lets the parent go on
// within the same frame.
TEST_F(Routines, NestedRoutinesHandControlBackWhenTheyEnd) {
    auto host = Host();
    host->StartCoroutine([](Recorder* owner) -> Routine {
        co_await Child("inline", 1);
        Write("parent after inline");
        co_await owner->StartCoroutine(Child("started", 2));
        Write("parent after started");
        // Starts in frame 3 and writes for the first time in frame 4.
        Coroutine stopped = owner->StartCoroutine(Forever("stopped"));
        // Started after its victim and so resumed after it: in frame 4 the loop still writes its
        // line and is then stopped.
        owner->StartCoroutine([](Recorder* self, Coroutine victim) -> Routine {
            co_await NextFrame{};
            self->StopCoroutine(victim);
        }(owner, stopped));
        // A stopped routine also releases whoever awaits it, but in the following frame: stopped
        // in 4, the parent goes on in 5.
        co_await stopped;
        Write("parent after stopped");
    }(host.Get()));
    EXPECT_EQ(TakeJournal(), Lines{"inline begins@0"});

    Frame();
    EXPECT_EQ(TakeJournal(), (Lines{"inline ends@1", "parent after inline@1", "started begins@1"}));
    Frame();
    Frame();
    EXPECT_EQ(TakeJournal(), (Lines{"started ends@3", "parent after started@3"}));
    Frame();
    EXPECT_EQ(TakeJournal(), (Lines{"stopped@4", "stopped.released"}));
    Frame();
    EXPECT_EQ(TakeJournal(), Lines{"parent after stopped@5"});
}

// An exception that leaves a routine is logged with the host's name and ends that routine alone; a
// second routine on the same host runs on.
TEST_F(Routines, AnExceptionEndsOnlyItsRoutine) {
    LogCapture log;
    auto host = Host("Valve");
    host->StartCoroutine([]() -> Routine {
        // Waiting first makes the exception arise during a frame rather than inside
        // StartCoroutine.
        co_await NextFrame{};
        throw std::runtime_error("nozzle clogged");
    }());
    host->StartCoroutine([]() -> Routine {
        try {
            // Awaited directly, so the exception comes out of this co_await and can be caught like
            // one from an ordinary call. Being handled, it adds no log entry, which keeps the
            // error count at 1.
            co_await []() -> Routine {
                co_await NextFrame{};
                throw std::runtime_error("inner");
            }();
        } catch (const std::runtime_error& error) {
            Write(std::string("caught ") + error.what());
        }
        // Placed after the handler because the language forbids co_await inside a catch block.
        co_await NextFrame{};
        Write("goes on");
    }());

    Frame();
    Frame();

    EXPECT_TRUE(log.Contains("routine of 'Valve'", LogLevel::Error));
    EXPECT_TRUE(log.Contains("nozzle clogged", LogLevel::Error));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(TakeJournal(), (Lines{"caught inner@1", "goes on@2"}));
}

// The routine waits through frames 1 and 2 and resumes in frame 3, the first frame after Complete,
// not inside the Complete call.
TEST_F(Routines, AwaitAnAsynchronousOperation) {
    auto host = Host();
    auto operation = std::make_shared<AsyncOperation>();
    int completions = 0;
    operation->completed += [&completions](AsyncOperation&) { ++completions; };
    host->StartCoroutine([](std::shared_ptr<AsyncOperation> op) -> Routine {
        co_await op;
        Write("loaded");
    }(operation));

    Frame();
    // Progress is capped at 1, so 1.5 reads back as 1.0.
    operation->SetProgress(1.5f);
    EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
    operation->SetProgress(0.9f);
    Frame();
    EXPECT_EQ(TakeJournal(), Lines{});
    operation->Complete();
    // Completing again changes nothing: the event was raised once and is not repeated.
    operation->Complete();
    Frame();

    EXPECT_EQ(TakeJournal(), Lines{"loaded@3"});
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(operation->isDone());
}

// With no behaviour to stop them, such routines live until they end or until Reset destroys their
// frames, which runs the guard and leaves the handle not running.
TEST_F(Routines, EngineRoutinesHaveNoOwnerAndEndWithReset) {
    const Coroutine routine = SceneRuntime::StartRoutine(Forever("engine"));
    Frame();
    EXPECT_EQ(TakeJournal(), Lines{"engine@1"});

    SceneRuntime::Reset();
    EXPECT_EQ(TakeJournal(), Lines{"engine.released"});
    EXPECT_FALSE(routine.IsRunning());
}
