/*
 * Compares the current time with one stored under a key, and moves that stored time.
 */
#include "shell/storage/RequirementTimeResource.h"

#include "shell/vorn/ExtensionsBase.h"

namespace Vorn {

RequirementTimeResource::RequirementTimeResource(std::string key, float delay)
    : timerData(std::move(key)), delay(delay) {}

bool RequirementTimeResource::Check() const {
    // With 1000 stored and a delay of 60, this turns true once the time passes 940.
    return ExtensionsBase::CurrentTime() + delay > timerData.Value();
}

void RequirementTimeResource::Increment(double delta) const {
    timerData.SetValue(static_cast<float>(ExtensionsBase::CurrentTime() + delta));
}

}  // namespace Vorn
