/*
 * Registers the gameplay types first and then the progression groups around them, behind a
 * function-local static guard that lets repeated calls through without registering again.
 */
#include "progression/ProgressionRegistration.h"

#include "engine/core/RegistrationOnce.h"
#include "gameplay/GameplayRegistration.h"
#include "progression/ProgressionState.h"
#include "progression/metagame/MetagameRegistration.h"
#include "progression/metagame/RateUsRegistration.h"
#include "progression/rewards/LotteryRegistration.h"
#include "progression/rewards/PiggyRegistration.h"
#include "progression/rewards/RewardsRegistration.h"
#include "progression/shop/ShopRegistration.h"

void RegisterProgressionTypes() {
    static Engine::RegistrationOnce once;
    once.Run([] {
        RegisterGameplayTypes();
        RegisterRewardsTypes();
        RegisterLotteryTypes();
        RegisterPiggyTypes();
        RegisterMetagameTypes();
        RegisterRateUsTypes();
        RegisterShopTypes();
        // One reset function is enough for both libraries, because ResetProgressionState calls
        // ResetGameplayState itself.
        SetGameRestartReset(&ResetProgressionState);
    });
}
