#include "host/HostState.h"

#include "host/apphost/AppHost.h"
#include "host/misc/Pipeline.h"
#include "host/misc/PoolManager.h"

void ResetHostState() {
    Modules::General::Pool::PoolManager::ResetInstance();
    Modules::Tessel::AppHost::Reset();
    Modules::Tessel::Pipeline::PipelineExecutor::ResetInstance();
}
