/*
 * Resets the engine and the SDKs in a fixed order: pending callbacks first, then the engine, then
 * each SDK, and last the journal and the main-thread queue they all feed.
 */
#include "sdk/SdkState.h"

#include "engine/EngineState.h"
#include "engine/core/MainThread.h"
#include "sdk/attribution/AttributionSdk.h"
#include "sdk/callbacks/CallbackThread.h"
#include "sdk/java/DesktopActivity.h"
#include "sdk/java/VirtualMachine.h"
#include "sdk/journal/Journal.h"
#include "sdk/mediation/MediationSdk.h"
#include "sdk/notifications/NotificationCenter.h"
#include "sdk/playgames/PlayGamesService.h"
#include "sdk/product_analytics/ProductAnalyticsSdk.h"
#include "sdk/social/SocialSdk.h"

namespace Sdk {

void ResetState() {
    // Callbacks still on their way reach the game they were meant for, before its objects go.
    Java::VirtualMachine::WaitForCallbacks();
    Attribution::AttributionSdk::WaitForCallbacks();
    // Before the SDK resets, so objects that call an SDK while being torn down still find its
    // state.
    Engine::ResetState();
    Java::VirtualMachine::Reset();
    Attribution::AttributionSdk::Reset();
    Mediation::MediationSdk::Reset();
    ProductAnalytics::ProductAnalyticsSdk::Reset();
    Social::SocialSdk::Reset();
    Notifications::NotificationCenter::Reset();
    PlayGames::PlayGamesService::Reset();
    Java::DesktopActivity::Reset();
    Journal::Clear();
    Journal::DeferOtherThreads(false);
    CallbackThread::SetHeld(false);
    // Last, because the steps above may still queue work, which must not run in the next game.
    Engine::MainThreadQueue::Discard();
}

}  // namespace Sdk
