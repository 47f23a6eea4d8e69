#include "host/misc/MiscRegistration.h"

void RegisterMiscTypes() {}
