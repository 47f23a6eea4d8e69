#include "host/HostState.h"

#include "host/misc/PoolManager.h"

void ResetHostState() {
    Modules::General::Pool::PoolManager::ResetInstance();
}
