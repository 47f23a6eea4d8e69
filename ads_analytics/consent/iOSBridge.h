#pragma once

#include <cstdint>

#include "engine/core/Action.h"
#include "engine/scene/Behaviour.h"

// The iOS side's scene hooks; this platform has no iOS side, so they hold nothing.
class iOSBridge : public Engine::Behaviour {};
class iOSBridgeListener : public Engine::Behaviour {};

// The app-tracking dialog. Without an iOS side there is nothing to ask: the answer is "authorised" (1).
class ATTDialog {
public:
    static void CallATTrackingDialog(const Engine::Action<int32_t>& onComplete) {
        if (onComplete) {
            onComplete(1);
        }
    }
};
