/*
 * Runs the registration functions of the framework and the host's parts in a fixed order,
 * framework first.
 */
#include "host/HostRegistration.h"

#include "engine/core/RegistrationOnce.h"
#include "framework/FrameworkRegistration.h"
#include "host/apphost/AppHostRegistration.h"
#include "host/gpgs/GpgsRegistration.h"
#include "host/misc/MiscRegistration.h"
#include "host/storage/StorageRegistration.h"

void RegisterHostTypes() {
    // Static, so that later calls meet the same guard and skip the work.
    static Engine::RegistrationOnce once;
    once.Run([] {
        RegisterFrameworkTypes();
        RegisterAppHostTypes();
        RegisterStorageTypes();
        RegisterMiscTypes();
        RegisterGpgsTypes();
    });
}
