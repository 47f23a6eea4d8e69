#include "app/creamline/DesktopPlatform.h"

#include "engine/player/Player.h"
#include "engine/runtime/Application.h"
#include "engine/scene/SceneRuntime.h"
#include "sdk/attribution/AttributionSdk.h"
#include "sdk/java/DesktopActivity.h"
#include "sdk/java/VirtualMachine.h"
#include "sdk/journal/Journal.h"
#include "sdk/mediation/MediationSdk.h"

namespace Creamline {

namespace {

// The stand-ins' clocks: records appended from other threads carry this frame, and posted SDK callbacks
// that are due are delivered.
void TickStandIns() {
    Sdk::Journal::Tick();
    Sdk::Mediation::MediationSdk::Tick();
}

}  // namespace

DesktopPlatform::DesktopPlatform(const std::filesystem::path& dataDir, Engine::Player& player)
    : player_(player), journalPath_(dataDir / "journal.jsonl") {
    Sdk::Journal::Clear();
    journalOpen_ = Sdk::Journal::OpenFile(journalPath_);
    InstallStandIns(dataDir);
    Engine::SceneRuntime::AddFrameStep(Engine::Action<>(&TickStandIns));
    visibility_ = player_.visibilityChanged().Add(
        [](bool visible) { Sdk::Java::DesktopActivity::ChangeVisibleState(visible); });
}

void DesktopPlatform::InstallStandIns(const std::filesystem::path& dataDir) {
    Sdk::Java::VirtualMachine::InstallDesktopDefaults();
    Sdk::Java::VirtualMachine::InstallFoundationDefaults(dataDir.string());
    Sdk::Java::DesktopActivity::InstallDevice(Engine::Application::identifier());
    Sdk::Mediation::MediationSdk::InstallDesktopBehaviour();
    Sdk::Attribution::AttributionSdk::InstallDesktopBehaviour();
}

DesktopPlatform::~DesktopPlatform() {
    player_.visibilityChanged().Remove(visibility_);
    Engine::SceneRuntime::RemoveFrameStep(Engine::Action<>(&TickStandIns));
    Sdk::Attribution::AttributionSdk::WaitForCallbacks();
    Sdk::Journal::CloseFile();
}

}  // namespace Creamline
