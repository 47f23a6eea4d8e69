#pragma once

#include "engine/core/Action.h"

namespace Vorn {

// Content updates: this game downloads none, so every check finishes at once.
class AssetBundlesManager {
public:
    void Init() {}
    void CheckForUpdates(const Engine::Action<>& onFinish) { onFinish(); }
    void LoadUpdatesFromServer(const Engine::Action<>& onFinish) { onFinish(); }
};

}  // namespace Vorn
