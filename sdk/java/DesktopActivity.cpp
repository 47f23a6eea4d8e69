#include "sdk/java/DesktopActivity.h"

#include "sdk/java/VirtualMachine.h"

namespace Sdk::Java {

bool DesktopActivity::ChangeVisibleState(bool isVisible) {
    if (!VirtualMachine::TryPostCallback(kClassPath, kSetVisibilityListener, 0, {isVisible})) {
        return false;
    }
    VirtualMachine::WaitForCallbacks();
    return true;
}

}  // namespace Sdk::Java
