/*
 * Gives each test a folder of its own and points the Java side, the application paths and the
 * preferences there or at memory, with HostStateFixture set up first.
 */
#include "tests/host/AppHostTestSupport.h"

#include <unistd.h>

#include <random>

#include "engine/prefs/MemoryPrefsStore.h"

namespace HostTest {

void HostFixture::SetUp() {
    HostStateFixture::SetUp();
    RegisterTestModels();
    std::random_device random;
    // Process id and random number keep parallel test processes out of each other's folders.
    dataFolder = std::filesystem::temp_directory_path() /
                 ("host_tests_" + std::to_string(::getpid()) + "_" + std::to_string(random()));
    std::filesystem::create_directories(dataFolder);
    Sdk::Java::VirtualMachine::InstallFoundationDefaults(dataFolder.string());
    Engine::Application::SetPersistentDataPath((dataFolder / "persistent").string());
    Engine::Application::SetTemporaryCachePath((dataFolder / "tmpcache").string());
    Engine::PlayerPrefs::SetStore(std::make_shared<Engine::MemoryPrefsStore>());
}

void HostFixture::TearDown() {
    // What the test's tasks posted back to the main thread runs before the reset, so that they end.
    Engine::MainThreadQueue::Drain();
    Engine::PlayerPrefs::SetStore(nullptr);
    HostStateFixture::TearDown();
    // The error code form keeps a failed removal from throwing out of TearDown.
    std::error_code error;
    std::filesystem::remove_all(dataFolder, error);
}

}  // namespace HostTest
