#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delay.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Application.h"
#include "engine/scene/SceneRuntime.h"
#include "host/HostState.h"
#include "host/apphost/AppHostPluginsHub.h"
#include "host/apphost/AppLifecycleDispatcher.h"
#include "host/apphost/IAppHost.h"
#include "sdk/java/VirtualMachine.h"
#include "tests/host/HostStateFixture.h"
#include "tests/host/StorageTestModels.h"

namespace HostTest {

// A fresh host library per test: types registered, no host attached, an empty scene, the Java side
// answering with folders under a temporary data folder, and in-memory preferences.
class HostFixture : public HostStateFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path dataFolder;
    std::vector<std::string> trace;
};

// Writes "<name>.<call>" to the trace for each lifecycle call; throws from the calls it is told to.
class RecordingHandler : public Modules::Tessel::IAppLifecycleHandler {
public:
    RecordingHandler(std::vector<std::string>& trace, std::string name) : trace_(trace), name_(std::move(name)) {}

    void OnAppLaunch() override { Record("OnAppLaunch"); }
    void OnAppResume() override { Record("OnAppResume"); }
    void OnAppPause() override { Record("OnAppPause"); }
    void OnAppQuit() override { Record("OnAppQuit"); }

    std::string failOn;
    std::function<void(const std::string&)> during;

private:
    void Record(const std::string& call) {
        trace_.push_back(name_ + "." + call);
        if (during) {
            during(call);
        }
        if (call == failOn) {
            throw Engine::InvalidOperationException(name_ + " failed in " + call);
        }
    }

    std::vector<std::string>& trace_;
    std::string name_;
};

// A plugin of a given layer that records its steps.
class RecordingPlugin : public Modules::Tessel::IAppHostPlugin {
public:
    RecordingPlugin(std::vector<std::string>& trace, std::string name, Modules::Tessel::AppHostLayer layer)
        : trace_(trace), name_(std::move(name)), layer_(layer) {}

    Modules::Tessel::AppHostLayer Layer() const override { return layer_; }
    void Setup(Modules::Tessel::IAppHostBuilder&) override { trace_.push_back(name_ + ".Setup"); }
    Engine::Task<void> ConfigureAsync(Modules::Tessel::IAppHost&) override {
        trace_.push_back(name_ + ".ConfigureAsync");
        return Engine::Task<void>::FromResult();
    }
    Engine::Task<void> RunAsync(Modules::Tessel::IAppHost&) override {
        trace_.push_back(name_ + ".RunAsync");
        if (failRun) {
            return Engine::Task<void>::FromException(
                std::make_exception_ptr(Engine::InvalidOperationException(name_ + " could not run")));
        }
        return Engine::Task<void>::FromResult();
    }

    bool failRun = false;

private:
    std::vector<std::string>& trace_;
    std::string name_;
    Modules::Tessel::AppHostLayer layer_;
};

// Distinct plugin types (the hub keeps one per type).
class PluginA : public RecordingPlugin {
    using RecordingPlugin::RecordingPlugin;
};
class PluginB : public RecordingPlugin {
    using RecordingPlugin::RecordingPlugin;
};
class PluginC : public RecordingPlugin {
    using RecordingPlugin::RecordingPlugin;
};
class PluginD : public RecordingPlugin {
    using RecordingPlugin::RecordingPlugin;
};
class PluginASubclass : public PluginA {
    using PluginA::PluginA;
};

}  // namespace HostTest
