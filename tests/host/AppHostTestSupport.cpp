#include "tests/host/AppHostTestSupport.h"

#include <unistd.h>

#include <random>

#include "engine/prefs/MemoryPrefsStore.h"

namespace HostTest {

void HostFixture::SetUp() {
    RegisterTestModels();
    ResetHostState();
    Engine::MainThreadQueue::Drain();
    Engine::SceneRuntime::Reset();
    Sdk::Java::VirtualMachine::Reset();
    std::random_device random;
    dataFolder = std::filesystem::temp_directory_path() /
                 ("host_tests_" + std::to_string(::getpid()) + "_" + std::to_string(random()));
    std::filesystem::create_directories(dataFolder);
    Sdk::Java::VirtualMachine::InstallFoundationDefaults(dataFolder.string());
    Engine::Application::SetPersistentDataPath((dataFolder / "persistent").string());
    Engine::Application::SetTemporaryCachePath((dataFolder / "tmpcache").string());
    Engine::PlayerPrefs::SetStore(std::make_shared<Engine::MemoryPrefsStore>());
}

void HostFixture::TearDown() {
    Engine::SceneRuntime::Reset();
    ResetHostState();
    Engine::MainThreadQueue::Drain();
    Engine::Timers::Reset();
    Sdk::Java::VirtualMachine::Reset();
    Engine::Application::Reset();
    Engine::PlayerPrefs::SetStore(nullptr);
    std::error_code error;
    std::filesystem::remove_all(dataFolder, error);
}

}  // namespace HostTest
