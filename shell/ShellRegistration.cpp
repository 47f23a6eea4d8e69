/*
 * Runs the registration functions of the ad and analytics libraries and then of the shell's
 * modules in one sequence, with a once-guard around the whole list. The sequence is not the only
 * thing that sets the order: a module may call the registrations it depends on itself, as
 * RegisterAdGlueTypes does, so some functions are reached before their own turn here.
 */
#include "shell/ShellRegistration.h"

#include "ads_analytics/AdsAnalyticsRegistration.h"
#include "engine/core/RegistrationOnce.h"
#include "shell/advertising/AdGlueRegistration.h"
#include "shell/advertising/AdvertisingRegistration.h"
#include "shell/analytics/AnalyticsHubRegistration.h"
#include "shell/animation/AnimationHelperRegistration.h"
#include "shell/configs/ConfigRegistration.h"
#include "shell/content/ContentRegistration.h"
#include "shell/debug/DebugMenuRegistration.h"
#include "shell/env/EnvRegistration.h"
#include "shell/inventory/InventoryRegistration.h"
#include "shell/localization/LocalizationRegistration.h"
#include "shell/rooms/RoomRegistration.h"
#include "shell/settings/SettingsPanelRegistration.h"
#include "shell/sound/SoundRegistration.h"
#include "shell/startup/StartupRegistration.h"
#include "shell/storage/StorageRegistration.h"
#include "shell/ui/UiRegistration.h"
#include "shell/video/VideoRegistration.h"
#include "shell/vorn/VornRegistration.h"

void RegisterShellTypes() {
    // The guard is a function-local static, so it is made on the first call and shared by later
    // ones, which find the list already run and register nothing again.
    static Engine::RegistrationOnce once;
    once.Run([] {
        RegisterAdsAnalyticsTypes();
        RegisterVornTypes();
        RegisterStorageTypes();
        RegisterAnalyticsHubTypes();
        RegisterLocalizationTypes();
        RegisterSoundTypes();
        RegisterConfigTypes();
        RegisterContentTypes();
        RegisterInventoryTypes();
        RegisterEnvTypes();
        RegisterUiTypes();
        RegisterRoomTypes();
        RegisterVideoTypes();
        RegisterAdvertisingTypes();
        RegisterAdGlueTypes();
        // RegisterAdGlueTypes has already called this one, so by now it is a repeated call and
        // must stay harmless as such.
        RegisterDebugMenuTypes();
        RegisterSettingsPanelTypes();
        RegisterAnimationHelperTypes();
        RegisterStartupTypes();
    });
}
