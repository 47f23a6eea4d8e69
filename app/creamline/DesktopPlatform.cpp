#include "app/creamline/DesktopPlatform.h"

#include "engine/player/Player.h"
#include "engine/scene/SceneRuntime.h"
#include "sdk/attribution/AttributionSdk.h"
#include "sdk/java/DesktopActivity.h"
#include "sdk/java/VirtualMachine.h"
#include "sdk/journal/Journal.h"
#include "sdk/mediation/MediationSdk.h"

namespace Creamline {

namespace {

// Frame steps live as long as the process, so they are added once however many runs it makes.
void AddStandInFrameSteps() {
    static const bool added = [] {
        Engine::SceneRuntime::AddFrameStep(Engine::Action<>([] {
            Sdk::Journal::Tick();
            Sdk::Mediation::MediationSdk::Tick();
        }));
        return true;
    }();
    (void)added;
}

}  // namespace

DesktopPlatform::DesktopPlatform(const std::filesystem::path& dataDir, Engine::Player& player)
    : player_(player), journalPath_(dataDir / "journal.jsonl") {
    Sdk::Journal::Clear();
    journalOpen_ = Sdk::Journal::OpenFile(journalPath_);
    Sdk::Java::VirtualMachine::InstallDesktopDefaults();
    Sdk::Java::VirtualMachine::InstallFoundationDefaults(dataDir.string());
    Sdk::Mediation::MediationSdk::InstallDesktopBehaviour();
    Sdk::Attribution::AttributionSdk::InstallDesktopBehaviour();
    AddStandInFrameSteps();
    visibility_ = player_.visibilityChanged().Add(
        [](bool visible) { Sdk::Java::DesktopActivity::ChangeVisibleState(visible); });
}

DesktopPlatform::~DesktopPlatform() {
    player_.visibilityChanged().Remove(visibility_);
    Sdk::Attribution::AttributionSdk::WaitForCallbacks();
    Sdk::Journal::CloseFile();
}

}  // namespace Creamline
