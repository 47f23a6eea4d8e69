/*
 * Calls the type registration of the ad and analytics libraries and then of the shell's modules,
 * one after another. There is no guard here, so a second call runs the whole list again and relies
 * on each function to accept being repeated. That already happens within a single call, because
 * RegisterAdGlueTypes calls three of the listed functions itself.
 */
#include "shell/ShellTypes.h"

#include "ads_analytics/AdsAnalyticsTypes.h"
#include "shell/advertising/AdGlueTypes.h"
#include "shell/advertising/ShellAdvertisingTypes.h"
#include "shell/analytics/AnalyticsHubTypes.h"
#include "shell/animation/AnimationHelperTypes.h"
#include "shell/configs/ConfigTypes.h"
#include "shell/content/ContentTypes.h"
#include "shell/debug/DebugMenuTypes.h"
#include "shell/env/EnvTypes.h"
#include "shell/inventory/InventoryTypes.h"
#include "shell/localization/LocalizationTypes.h"
#include "shell/rooms/RoomTypes.h"
#include "shell/settings/SettingsPanelTypes.h"
#include "shell/sound/SoundTypes.h"
#include "shell/startup/StartupTypes.h"
#include "shell/storage/StorageTypes.h"
#include "shell/ui/ShellUiTypes.h"
#include "shell/video/VideoTypes.h"
#include "shell/vorn/VornTypes.h"

void RegisterShellTypes() {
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
    RegisterShellUiTypes();
    RegisterRoomTypes();
    RegisterVideoTypes();
    RegisterShellAdvertisingTypes();
    RegisterAdGlueTypes();
    // Already run from inside RegisterAdGlueTypes on the line above, which needs the debug menu's
    // types before its own.
    RegisterDebugMenuTypes();
    RegisterSettingsPanelTypes();
    RegisterAnimationHelperTypes();
    RegisterStartupTypes();
}
