/*
 * Tracks an operation's progress until its single completion.
 */
#include "engine/scene/AsyncOperation.h"

#include "engine/math/Mathf.h"

namespace Engine {

void AsyncOperation::SetProgress(float value) {
    if (!done_) {
        progress_ = Mathf::Clamp01(value);
    }
}

void AsyncOperation::Complete() {
    if (done_) {
        return;
    }
    // Set before the event, so handlers find the operation done.
    done_ = true;
    progress_ = 1.0f;
    completed.Invoke(*this);
}

}  // namespace Engine
