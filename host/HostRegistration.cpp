#include "host/HostRegistration.h"

#include "framework/FrameworkTypes.h"
#include "host/apphost/AppHostRegistration.h"
#include "host/misc/MiscRegistration.h"
#include "host/storage/StorageRegistration.h"

void RegisterHostTypes() {
    RegisterFrameworkTypes();
    RegisterAppHostTypes();
    RegisterStorageTypes();
    RegisterMiscTypes();
}
