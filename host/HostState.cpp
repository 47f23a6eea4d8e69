/*
 * Resets the framework's state first, then drops the host's own singletons and the attached
 * application host one after another.
 */
#include "host/HostState.h"

#include "framework/FrameworkState.h"
#include "host/apphost/AppHost.h"
#include "host/gpgs/GpgsManager.h"
#include "host/misc/Pipeline.h"
#include "host/misc/PoolManager.h"

void ResetHostState() {
    ResetFrameworkState();
    Modules::General::Pool::PoolManager::ResetInstance();
    Modules::Tessel::AppHost::Reset();
    Modules::Tessel::Pipeline::PipelineExecutor::ResetInstance();
    Modules::General::GooglePlayGameServices::GpgsManager::ResetInstance();
}
