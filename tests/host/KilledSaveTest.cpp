#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "host/storage/BsonDataSerializer.h"
#include "host/storage/CommonFileSystemStorage.h"
#include "host/storage/FileSystemDataSource.h"
#include "tests/host/AppHostTestSupport.h"

using namespace Modules::Tessel::Storage;
using HostTest::Profile;
namespace fs = std::filesystem;

namespace {

using KilledSave = HostTest::HostFixture;

std::shared_ptr<FileSystemDataSource<Profile>> Source(const fs::path& file) {
    return std::make_shared<FileSystemDataSource<Profile>>(
        file.string(), std::make_shared<CommonFileSystemStorage>(), std::make_shared<Modules::Tessel::Serialization::BsonDataSerializer>(),
        StorageScope::Undefined, DataSourceBackupMode::KeepPreviousCopy);
}

// Version n of the model: every part says n, so a model mixed from two versions or cut short shows.
void Fill(Profile& profile, int32_t n) {
    profile.level = n;
    profile.name = "version " + std::to_string(n);
    profile.items.assign(200 + static_cast<size_t>(n % 50), n);
}

bool IsWhole(const Profile& profile) {
    if (profile.name != "version " + std::to_string(profile.level) ||
        profile.items.size() != 200 + static_cast<size_t>(profile.level % 50)) {
        return false;
    }
    for (int32_t item : profile.items) {
        if (item != profile.level) {
            return false;
        }
    }
    return true;
}

}  // namespace

// A process that keeps saving is killed at random moments; whatever the moment, the next load finds a whole
// version at least as new as the last one known to be saved before the process started.
TEST_F(KilledSave, EveryLoadAfterAKillGivesAWholeModel) {
    const fs::path file = dataFolder / "killed" / "Profile.dat";
    {
        const auto source = Source(file);
        source->Load();
        Fill(*source->TypedDataModel(), 1);
        ASSERT_TRUE(source->Save());
    }
    std::mt19937 random(20261227);
    int32_t lastKnown = 1;
    for (int round = 0; round < 60; ++round) {
        const int32_t base = lastKnown + 1;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const auto source = Source(file);
            source->Load();
            for (int32_t n = base;; ++n) {
                Fill(*source->TypedDataModel(), n);
                source->Save();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        const auto source = Source(file);
        source->Load();
        const Profile& loaded = *source->TypedDataModel();
        ASSERT_TRUE(IsWhole(loaded)) << "round " << round << ": level " << loaded.level;
        ASSERT_GE(loaded.level, lastKnown) << "round " << round;
        lastKnown = loaded.level;
        // Nothing the loads met was unreadable.
        for (const auto& entry : fs::directory_iterator(file.parent_path())) {
            ASSERT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos);
        }
    }
}
