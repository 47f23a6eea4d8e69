#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainThread.h"
#include "framework/android/ThreadDispatcher.h"
#include "framework/debug/CustomDebug.h"
#include "host/gpgs/LocalUserGpgs.h"
#include "host/gpgs/SavedGamesGpgs.h"
#include "host/gpgs/SocialGpgs.h"
#include "sdk/java/VirtualMachine.h"
#include "sdk/playgames/PlayGamesService.h"
#include "tests/host/HostTestSupport.h"

namespace GpgsTest {

namespace Gpgs = Modules::General::GooglePlayGameServices;
namespace Contracts = Modules::General::Abstraction::GooglePlayGameServices;
namespace Social = Engine::SocialPlatforms;
using Sdk::Java::VirtualMachine;
using Sdk::PlayGames::PlayGamesService;

// Settings as a build's asset would give them.
class Settings final : public Contracts::IGpgsSettings {
public:
    explicit Settings(std::string webClientId) : webClientId_(std::move(webClientId)) {}
    bool IsGpgsEnabled() const override { return true; }
    std::string AppId() const override { return "123456789012"; }
    std::string WebClientId() const override { return webClientId_; }

private:
    std::string webClientId_;
};

// What the framework's log facade would have written, from any thread.
class DebugLines {
public:
    DebugLines() {
        previous_ = Modules::General::CustomDebug::SetSink(
            [this](Engine::LogLevel, std::string_view message, const Engine::Object*) {
                std::lock_guard lock(mutex_);
                lines_.emplace_back(message);
            });
    }
    ~DebugLines() { Modules::General::CustomDebug::SetSink(previous_); }
    DebugLines(const DebugLines&) = delete;
    DebugLines& operator=(const DebugLines&) = delete;

    std::vector<std::string> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    Modules::General::CustomDebug::Sink previous_;
};

// A value a callback delivers on the Java thread, read after VirtualMachine::WaitForCallbacks (whose
// lock orders the write before the read).
template <class T>
struct Delivered {
    std::vector<T> values;
    bool offMainThread = true;

    auto Note() {
        return [this](T value) {
            offMainThread = offMainThread && !Engine::MainThread::IsCurrent();
            values.push_back(std::move(value));
        };
    }
};

// The real play-games wrappers over the stand-in, from the state of a new process.
class GpgsFixture : public HostTest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        PlayGamesService::Install();
        Modules::General::ThreadDispatcher::Initialize();
        Make("web-client.apps.example.com");
    }

    void Make(std::string webClientId) {
        localUser = std::make_shared<Gpgs::LocalUserGpgs>();
        social =
            std::make_shared<Gpgs::SocialGpgs>(localUser, std::make_shared<Settings>(std::move(webClientId)));
        savedGames = std::make_shared<Gpgs::SavedGamesGpgs>(social);
    }

    // Signs the player in through the local user, as the game would.
    void SignIn() {
        bool signedIn = false;
        localUser->Authenticate(Engine::Action<bool>([&signedIn](bool success) { signedIn = success; }));
        VirtualMachine::WaitForCallbacks();
        ASSERT_TRUE(signedIn);
    }

    // The journaled Java calls of a method, as their argument texts.
    static std::vector<std::string> CallsOf(std::string_view method) {
        std::vector<std::string> calls;
        for (const auto& entry : VirtualMachine::CallsOf(method)) {
            calls.push_back(entry.arguments);
        }
        return calls;
    }

    std::shared_ptr<Gpgs::LocalUserGpgs> localUser;
    std::shared_ptr<Gpgs::SocialGpgs> social;
    std::shared_ptr<Gpgs::SavedGamesGpgs> savedGames;
};

}  // namespace GpgsTest
