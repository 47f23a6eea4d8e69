#include "host/HostRegistration.h"

#include "framework/FrameworkTypes.h"
#include "host/misc/MiscRegistration.h"

void RegisterHostTypes() {
    RegisterFrameworkTypes();
    RegisterMiscTypes();
}
