#include "shell/rooms/ApplicationFlow.h"

#include "engine/core/Log.h"

bool ApplicationFlow::RestartApplication() {
    Engine::Log::Warning(
        "ApplicationFlow: a hard restart needs the running Android activity, which this platform's "
        "Java bridge does not reach; the process is not restarted");
    return false;
}
