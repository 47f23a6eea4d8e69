#include "progression/ProgressionRegistration.h"

#include "gameplay/GameplayRegistration.h"
#include "progression/ProgressionState.h"
#include "progression/metagame/MetagameRegistration.h"
#include "progression/rewards/LotteryRegistration.h"
#include "progression/rewards/RewardsRegistration.h"
#include "progression/shop/ShopRegistration.h"

void RegisterProgressionTypes() {
    RegisterGameplayTypes();
    RegisterRewardsTypes();
    RegisterLotteryTypes();
    RegisterMetagameTypes();
    RegisterShopTypes();
    SetGameRestartReset(&ResetProgressionState);
}
