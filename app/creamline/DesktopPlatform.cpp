#include "app/creamline/DesktopPlatform.h"

#include "engine/core/Workers.h"
#include "engine/player/Player.h"
#include "engine/runtime/Application.h"
#include "engine/scene/SceneRuntime.h"
#include "sdk/attribution/AttributionSdk.h"
#include "sdk/callbacks/CallbackThread.h"
#include "sdk/java/DesktopActivity.h"
#include "sdk/java/VirtualMachine.h"
#include "sdk/journal/Journal.h"
#include "sdk/mediation/MediationSdk.h"

namespace Creamline {

namespace {

// What other threads do lands at this point of each frame: the frame waits for the workers' jobs and for
// the callbacks the attribution SDK and the Java side hold for it (those may queue more, so until all are
// done), then the journal takes in their records, and the mediation SDK delivers what is due. So one seed
// plays and journals one way, whatever the threads' timing.
void WaitForOtherThreads() {
    // A bound, so that threads that keep feeding each other cannot stall the frame for ever.
    constexpr int kRounds = 16;
    for (int round = 0; round < kRounds; ++round) {
        bool busy = Engine::Workers::WaitUntilIdle();
        busy = Sdk::Attribution::AttributionSdk::WaitForCallbacks() || busy;
        busy = Sdk::Java::VirtualMachine::WaitForCallbacks() || busy;
        if (!busy) {
            break;
        }
    }
    Sdk::Journal::Tick();
}

void TickStandIns() {
    WaitForOtherThreads();
    Sdk::Mediation::MediationSdk::Tick();
}

}  // namespace

DesktopPlatform::DesktopPlatform(const std::filesystem::path& dataDir, Engine::Player& player)
    : player_(player), journalPath_(dataDir / "journal.jsonl") {
    Sdk::Journal::Clear();
    // Each run adds to the journal of the data folder, after its own header record.
    journalOpen_ = Sdk::Journal::OpenFile(journalPath_, Sdk::Journal::FileMode::Append);
    InstallStandIns(dataDir);
    Engine::SceneRuntime::AddFrameStep(Engine::Action<>(&TickStandIns));
    visibility_ = player_.visibilityChanged().Add(
        [](bool visible) { Sdk::Java::DesktopActivity::ChangeVisibleState(visible); });
}

void DesktopPlatform::InstallStandIns(const std::filesystem::path& dataDir) {
    // One worker, so that its jobs run in the order queued; the other threads deliver when the frame
    // waits for them.
    Engine::Workers::SetThreadCount(1);
    Sdk::CallbackThread::SetHeld(true);
    Sdk::Journal::DeferOtherThreads(true);
    Sdk::Java::VirtualMachine::InstallDesktopDefaults();
    Sdk::Java::VirtualMachine::InstallFoundationDefaults(dataDir.string());
    Sdk::Java::DesktopActivity::InstallDevice(Engine::Application::identifier());
    Sdk::Mediation::MediationSdk::InstallDesktopBehaviour();
    Sdk::Attribution::AttributionSdk::InstallDesktopBehaviour();
}

DesktopPlatform::~DesktopPlatform() {
    player_.visibilityChanged().Remove(visibility_);
    Engine::SceneRuntime::RemoveFrameStep(Engine::Action<>(&TickStandIns));
    // What the other threads still had for the game goes into the journal before it closes.
    WaitForOtherThreads();
    Sdk::Journal::DeferOtherThreads(false);
    Sdk::Journal::CloseFile();
}

}  // namespace Creamline
