/*
 * Puts the shell's statics back to their starting values and holds the function pointer through
 * which a soft restart does the same. ResetShellState clears the lower modules first and then the
 * shell's own singletons, caches and injected sources; ResetGameForRestart reaches it, or a
 * replacement installed by SetGameRestartReset, with the Game scope.
 */
#include "shell/ShellState.h"

#include "shell/advertising/AdsData.h"
#include "shell/analytics/AppMetricaAPI.h"
#include "shell/analytics/GameEvents.h"
#include "shell/configs/BalanceDataProvider.h"
#include "shell/env/Env.h"
#include "shell/env/UserActivityChecker.h"
#include "shell/inventory/Inventory.h"
#include "shell/rooms/GameplayControllerBase.h"
#include "shell/settings/OptionsPanel.h"
#include "shell/ui/UIConfig.h"
#include "shell/vorn/BehaviourBase.h"
#include "shell/vorn/ExtensionsBase.h"
#include "shell/vorn/StaticContainer.h"

void ResetShellState(ResetScope scope) {
    ResetAdsAnalyticsState(scope);
    Env::ResetInstance();
    // An empty source detaches the one installed earlier, so the new game has to install its own
    // again; the same holds for the sound and level index sources below.
    GameEvents::SetSoftBalanceSource({});
    Inventory::SetSoundSource({});
    Vorn::StaticContainer::Reset();
    Vorn::BehaviourBase::ResetCachedServices();
    Vorn::ExtensionsBase::ResetCachedTime();
    Vorn::AppMetricaAPI::ResetStatics();
    OptionsPanel::ResetIsVibroEnabledCache();
    BalanceDataProvider::ResetInstance();
    BalanceDataProvider::SetLevelIndexSource({});
    UIConfig::SetCurrent(nullptr);
    AdsData::ResetInstance();
    GameplayControllerBase::ResetPauseFlag();
    // The framework's reset above has dropped the checker's background subscription.
    UserActivityChecker::Instance()->ResetState(scope == ResetScope::Process);
    if (scope == ResetScope::Process) {
        Env::continues = 0;
    }
}

namespace {

// Starts at the shell's own reset and is never null, which is why ResetGameForRestart calls it
// unchecked.
void (*gameRestartReset)(ResetScope) = &ResetShellState;

}  // namespace

void SetGameRestartReset(void (*reset)(ResetScope)) {
    // Passing null goes back to the shell's own reset instead of leaving nothing to call.
    gameRestartReset = reset != nullptr ? reset : &ResetShellState;
}

void ResetGameForRestart() {
    gameRestartReset(ResetScope::Game);
}
