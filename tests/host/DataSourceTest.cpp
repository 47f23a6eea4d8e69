/*
 * Tests how data models are loaded, saved and recovered through file and key-value sources, and
 * how the hub, the factory and the model singletons use these sources. A source joins a storage
 * with a serializer; Load creates or reads the model, tests change it in place, and Save writes it
 * back, so Load comes before the model is touched. The file tests pass from one source to the next
 * through the files alone, with a level number telling stored versions apart. The last tests run a
 * whole host, where the model type's Instance finds or makes its source in the hub.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Hash.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "host/apphost/AppHost.h"
#include "host/apphost/CommonAppHost.h"
#include "host/apphost/CommonAppHostBuilder.h"
#include "host/storage/BsonDataSerializer.h"
#include "host/storage/CommonFileSystemStorage.h"
#include "host/storage/DataSourceFactory.h"
#include "host/storage/DataSourceHub.h"
#include "host/storage/FileSystemDataSource.h"
#include "host/storage/JsonDataSerializer.h"
#include "host/storage/KeyValueDataSource.h"
#include "host/storage/KeyValueStorages.h"
#include "host/storage/StorageService.h"
#include "host/storage/StorageServicePlugin.h"
#include "tests/host/AppHostTestSupport.h"

using namespace Modules::Tessel;
using namespace Modules::Tessel::Storage;
using namespace HostTest;
namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Binary mode keeps the bytes as stored, zero bytes included; a file that cannot be opened reads
// as empty text.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The files of a folder, by name.
std::vector<std::string> Files(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified, hence the sort that lets tests compare the list as a whole.
    std::sort(names.begin(), names.end());
    return names;
}

// Fixture for the versions of a single Profile.dat in a folder of its own. The helpers keep no
// source between calls, so what LoadedLevel returns came from disk and not from a model still in
// memory.
class FileSources : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        folder = dataFolder / "files";
        fs::create_directories(folder);
    }

    // The path is rooted, which is why StorageScope::Undefined is accepted here; a relative path
    // would be refused with it. A null storage stands for the ordinary file system.
    std::shared_ptr<FileSystemDataSource<Profile>> Source(std::shared_ptr<IFileSystemStorage> storage = nullptr,
                                                          DataSourceBackupMode mode = DataSourceBackupMode::KeepPreviousCopy) {
        return std::make_shared<FileSystemDataSource<Profile>>(
            (folder / "Profile.dat").string(), storage ? storage : std::make_shared<CommonFileSystemStorage>(),
            std::make_shared<Serialization::BsonDataSerializer>(), StorageScope::Undefined, mode);
    }

    // A stored version: the level says which.
    void Store(int32_t level) {
        const auto source = Source();
        source->Load();
        source->TypedDataModel()->level = level;
        // In a helper this ends only Store; the test itself goes on with its failure recorded.
        ASSERT_TRUE(source->Save());
    }

    int32_t LoadedLevel() {
        const auto source = Source();
        source->Load();
        return source->TypedDataModel()->level;
    }

    fs::path folder;
};

// A file system whose process "stops" (an exception no handler catches) at a chosen call.
struct Crash {};

// One counter runs over file creation, deletion, copying and replacing together, so crashAt is the
// zero-based position in that sequence. A stopped delete, copy or replace throws before it touches
// the disk, and a stopped creation hands out a file that fails when closed.
class CrashingStorage : public CommonFileSystemStorage {
public:
    explicit CrashingStorage(int crashAt) : crashAt_(crashAt) {}

    std::unique_ptr<OutputFile> CreateFile(const std::string& path) override {
        // The file is made even when the stop is due, so a temporary file is left behind as after
        // a real stop.
        auto file = CommonFileSystemStorage::CreateFile(path);
        if (!Due()) {
            return file;
        }
        // The stop comes halfway through writing the new version.
        struct Torn : OutputFile {
            std::unique_ptr<OutputFile> inner;
            std::ostream& Stream() override { return inner->Stream(); }
            void Close() override {
                // The explicit length keeps the zero byte, and the flush sends the bytes out
                // before the throw skips the inner Close.
                inner->Stream().write("\x40\x00", 2).flush();
                throw Crash{};
            }
        };
        auto torn = std::make_unique<Torn>();
        torn->inner = std::move(file);
        return torn;
    }
    void DeleteFile(const std::string& path) override {
        if (Due()) {
            throw Crash{};
        }
        CommonFileSystemStorage::DeleteFile(path);
    }
    void CopyFile(const std::string& source, const std::string& destination) override {
        if (Due()) {
            throw Crash{};
        }
        CommonFileSystemStorage::CopyFile(source, destination);
    }
    void ReplaceFile(const std::string& source, const std::string& destination) override {
        if (Due()) {
            throw Crash{};
        }
        CommonFileSystemStorage::ReplaceFile(source, destination);
    }

private:
    // The counter moves on with each call, due or not: with crashAt 2 the calls numbered 0 and 1
    // go through and the third one stops.
    bool Due() { return calls_++ == crashAt_; }
    int crashAt_;
    int calls_ = 0;
};

}  // namespace

TEST_F(FileSources, AFirstLoadWithNothingStoredGivesAFreshLinkedModel) {
    const auto source = Source();
    source->Load();
    ASSERT_TRUE(source->IsLoaded());
    // Loading alone writes nothing, so the source is loaded while its data still does not exist.
    EXPECT_FALSE(source->IsExists());
    const auto model = source->TypedDataModel();
    EXPECT_EQ(model->afterLoadCalls, 1);
    EXPECT_EQ(model->DataSource(), source);
    EXPECT_EQ(source->Identifier(), "Profile");
    // A repeated Load keeps the model, so pointers handed out earlier stay current.
    source->Load();
    EXPECT_EQ(source->TypedDataModel(), model);
}

TEST_F(FileSources, TwoSavesLeaveTheActualAndTheBackupAndNoTemporaryFile) {
    Store(1);
    Store(2);
    EXPECT_THAT(Files(folder), ElementsAre("Profile.dat", "Profile_bak.dat"));
    const auto source = Source();
    EXPECT_EQ(source->Peek(DataSourceFileKind::Actual)->level, 2);
    EXPECT_EQ(source->Peek(DataSourceFileKind::Backup)->level, 1);
    // Peek returns a model without a link to the source and does not count as a load.
    EXPECT_EQ(source->Peek(DataSourceFileKind::Actual)->DataSource(), nullptr);
    EXPECT_FALSE(source->IsLoaded());
    source->Delete();
    EXPECT_TRUE(Files(folder).empty());
}

TEST_F(FileSources, ACorruptActualFileIsKeptAsideAndTheBackupLoaded) {
    Store(1);
    Store(2);
    // A BSON document opens with a four-byte length, so three bytes cannot be one. The explicit
    // count keeps the zero bytes in the string.
    WriteText(folder / "Profile.dat", std::string("\x05\x00\x00", 3));
    Engine::LogCapture log;
    const auto source = Source();
    source->Load();
    EXPECT_EQ(source->TypedDataModel()->level, 1);
    EXPECT_TRUE(log.Contains("Failed to deserialize object from file '" + (folder / "Profile.dat").string() +
                                 "'. See below for details.",
                             Engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("Loaded the backup file", Engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("Kept the unreadable file", Engine::LogLevel::Warning));
    const auto files = Files(folder);
    // Two files, not three: the corrupt file was moved to the new name, so Profile.dat is gone
    // until the next save.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0], "Profile_bak.dat");
    EXPECT_THAT(files[1], HasSubstr("Profile_unreadable_"));
    EXPECT_EQ(ReadText(folder / files[1]), std::string("\x05\x00\x00", 3));

    // The next save keeps the sound backup instead of copying the corrupt file over it.
    source->TypedDataModel()->level = 3;
    ASSERT_TRUE(source->Save());
    EXPECT_EQ(source->Peek(DataSourceFileKind::Actual)->level, 3);
    EXPECT_EQ(source->Peek(DataSourceFileKind::Backup)->level, 1);
}

TEST_F(FileSources, AMissingActualFileFallsBackToACompleteTemporaryFileThenToTheBackup) {
    Store(1);
    Store(2);
    // The complete temporary file holds level 2 and the backup level 1, so the loaded level shows
    // that the temporary file is tried first.
    fs::rename(folder / "Profile.dat", folder / "Profile_tmp.dat");
    EXPECT_TRUE(Source()->IsExists());
    EXPECT_EQ(LoadedLevel(), 2);

    // Unreadable text in the temporary file sends the load on to the backup, level 1.
    WriteText(folder / "Profile_tmp.dat", "torn");
    EXPECT_EQ(LoadedLevel(), 1);
}

TEST_F(FileSources, ASaveStoppedAtAnyStepLeavesAVersionThatLoads) {
    Store(1);
    Store(2);
    // The save of version 3 makes these calls: create the temporary file, delete the backup, copy the
    // actual file to the backup, rename the temporary file over the actual one.
    for (int crashAt = 0; crashAt < 4; ++crashAt) {
        SCOPED_TRACE(crashAt);
        // A new storage in each round starts the call count at zero again.
        const auto source = Source(std::make_shared<CrashingStorage>(crashAt));
        source->Load();
        source->TypedDataModel()->level = 3;
        EXPECT_THROW(source->Save(), Crash);
        const int32_t level = LoadedLevel();
        // Either version passes: a stop may cost the save in progress but not the version before
        // it.
        EXPECT_TRUE(level == 2 || level == 3) << level;
        // Puts level 2 back as the actual file, over whatever the stopped save left, so that the
        // next round starts from a known version.
        Store(2);
    }
}

TEST_F(FileSources, PathsStayUnderTheirScopeRoot) {
    const auto storage = std::make_shared<CommonFileSystemStorage>();
    const auto serializer = std::make_shared<Serialization::JsonDataSerializer>();
    // The parameter field is the argument name the exception must carry, which tells one refusal
    // from another.
    struct Case {
        std::string path;
        std::shared_ptr<IFileSystemStorage> storage;
        std::shared_ptr<Serialization::ISerializer> serializer;
        StorageScope scope;
        std::string parameter;
    };
    // Each row spoils one thing. The path x/../../a.dat goes down one folder and up two, so it
    // ends above the root although it does not begin with a parent step; the last row is relative
    // but names no scope to resolve it against.
    const std::vector<Case> refused = {
        {" ", storage, serializer, StorageScope::Roaming, "path"},
        {"a.dat", nullptr, serializer, StorageScope::Roaming, "storage"},
        {"a.dat", storage, nullptr, StorageScope::Roaming, "serializer"},
        {"../a.dat", storage, serializer, StorageScope::Roaming, "path"},
        {"x/../../a.dat", storage, serializer, StorageScope::Local, "path"},
        {"a.dat", storage, serializer, StorageScope::Undefined, "path"},
    };
    for (const Case& c : refused) {
        try {
            FileSystemDataSource<Profile>(c.path, c.storage, c.serializer, c.scope, DataSourceBackupMode::Disabled);
            ADD_FAILURE() << c.path << " was accepted";
        } catch (const Engine::ArgumentException& error) {
            EXPECT_EQ(error.paramName, c.parameter) << c.path;
        }
    }

    // The refusals above came with no host running. Before a relative path is resolved, the
    // storage service is added and the host started, and Result waits until it has run.
    CommonAppHostBuilder builder;
    StorageServicePluginExtension::AddStorageService(builder);
    builder.Build()->RunAsync().Result();
    FileSystemDataSource<Profile> relative("saves/p.dat", storage, serializer, StorageScope::Roaming,
                                           DataSourceBackupMode::Disabled);
    EXPECT_EQ(relative.GetAbsolutePath(DataSourceFileKind::Actual), (dataFolder / "files/Roaming/saves/p.dat").string());
    const std::string rooted = (folder / "p.dat").string();
    FileSystemDataSource<Profile> absolute(rooted, storage, serializer, StorageScope::Cache,
                                           DataSourceBackupMode::KeepPreviousCopy);
    // For a rooted path the given scope is dropped: Cache goes in and Undefined comes out.
    EXPECT_EQ(absolute.Scope(), StorageScope::Undefined);
    EXPECT_EQ(absolute.GetAbsolutePath(DataSourceFileKind::Temp), (folder / "p_tmp.dat").string());
    EXPECT_THROW(absolute.GetAbsolutePath(static_cast<DataSourceFileKind>(7)), Engine::NotSupportedException);

    // The folder of a relative path is made on the first save.
    relative.Load();
    EXPECT_TRUE(relative.Save());
    EXPECT_TRUE(fs::is_regular_file(dataFolder / "files/Roaming/saves/p.dat"));
}

TEST_F(FileSources, CloseWithoutSavingUnloadsAndALaterLoadReadsTheStoredVersion) {
    Store(4);
    const auto source = Source();
    source->Load();
    const auto model = source->TypedDataModel();
    // Level 9 exists only in this model. Close(false) drops it, and the next Load gives the stored
    // level 4 again.
    model->level = 9;
    source->Close(false);
    EXPECT_FALSE(source->IsLoaded());
    EXPECT_EQ(model->DataSource(), source);
    source->Load();
    EXPECT_EQ(source->TypedDataModel()->level, 4);
    EXPECT_EQ(source->TypedDataModel()->beforeSaveCalls, 0);
    // The model's own Close saves.
    source->TypedDataModel()->level = 5;
    source->TypedDataModel()->Close();
    EXPECT_EQ(LoadedLevel(), 5);
}

TEST_F(FileSources, ASerializerWithoutEitherFormIsLoggedAndNothingIsWritten) {
    // Implements the base interface but neither the text nor the stream form, so Save has no way
    // to write and reports it by returning false.
    struct Neither : Serialization::ISerializer {};
    FileSystemDataSource<Profile> source((folder / "p.dat").string(), std::make_shared<CommonFileSystemStorage>(),
                                         std::make_shared<Neither>(), StorageScope::Undefined,
                                         DataSourceBackupMode::Disabled);
    Engine::LogCapture log;
    source.Load();
    EXPECT_FALSE(source.Save());
    EXPECT_TRUE(log.Contains("Unsupported serializer type: ", Engine::LogLevel::Error));
    EXPECT_FALSE(fs::exists(folder / "p.dat"));
}

TEST_F(FileSources, StoredDataOfAnotherModelTypeIsAnInvalidCast) {
    const auto other = std::make_shared<Settings>();
    try {
        DataSourceUtilities::ConvertToDataModel<Profile>(other);
        ADD_FAILURE();
    } catch (const Engine::InvalidCastException& error) {
        EXPECT_STREQ(error.what(),
                     "The type if data 'HostTest.Settings' doesn't match expected type of data model 'HostTest.Profile'");
    }
}

using KeyValueSources = HostFixture;

TEST_F(KeyValueSources, KeepJsonTextOrTheBase64OfTheStreamFormUnderTheirKey) {
    const auto memory = std::make_shared<InMemoryKeyValueStorage>();
    KeyValueDataSource<Profile> json("profile", memory, std::make_shared<Serialization::JsonDataSerializer>());
    json.Load();
    json.TypedDataModel()->level = 6;
    ASSERT_TRUE(json.Save());
    EXPECT_EQ(Engine::Json::parse(memory->Get("profile"))["level"], 6);
    EXPECT_EQ(json.Peek()->level, 6);
    EXPECT_THROW(memory->Get("absent"), Engine::KeyNotFoundException);

    // Only the stream form: Base64 of the BSON bytes.
    struct StreamOnly : Serialization::IStreamSerializer {
        // Passes everything to the BSON serializer but shows the source the stream interface
        // alone. The storage keeps text, so the bytes have to be encoded to fit.
        Serialization::BsonDataSerializer bson;
        void Serialize(std::ostream& s, const Engine::Object& v) override { bson.Serialize(s, v); }
        std::shared_ptr<Engine::Object> Deserialize(std::istream& s, const Engine::TypeInfo& t) override {
            return bson.Deserialize(s, t);
        }
    };
    KeyValueDataSource<Profile> bson("profile_bson", memory, std::make_shared<StreamOnly>());
    bson.Load();
    bson.TypedDataModel()->level = 8;
    ASSERT_TRUE(bson.Save());
    const auto bytes = Engine::Base64::Decode(memory->Get("profile_bson"));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(Engine::Json::from_bson(*bytes)["level"], 8);
    EXPECT_EQ(bson.Peek()->level, 8);
}

TEST_F(KeyValueSources, PrefsKeepTheTextAndAnUnreadableValueIsKeptAside) {
    KeyValueDataSource<Profile> source("Profile", std::make_shared<PrefsStorage>(),
                                       std::make_shared<Serialization::JsonDataSerializer>());
    EXPECT_FALSE(source.IsExists());
    // JSON broken off in the middle, so that the value exists but cannot be read.
    Engine::PlayerPrefs::SetString("Profile", "{\"level\":");
    Engine::LogCapture log;
    source.Load();
    // A fresh Profile has level 1; none of the stored text was taken over.
    EXPECT_EQ(source.TypedDataModel()->level, 1);
    EXPECT_TRUE(log.Contains("Failed to deserialize object from data by key 'Profile'. See below for details.",
                             Engine::LogLevel::Error));
    // The broken text has moved to another key, which leaves the original key free for the save
    // below.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("Profile"));
    EXPECT_TRUE(log.Contains("Kept the unreadable value of key 'Profile' under 'Profile_unreadable_"));

    source.TypedDataModel()->level = 2;
    ASSERT_TRUE(source.Save());
    EXPECT_EQ(Engine::Json::parse(Engine::PlayerPrefs::GetString("Profile"))["level"], 2);
    source.Delete();
    EXPECT_FALSE(source.IsExists());
}

using Hub = HostFixture;

TEST_F(Hub, WalksEverySourceAndReportsTheFailuresTogether) {
    struct Throwing : KeyValueDataSource<Settings> {
        using KeyValueDataSource<Settings>::KeyValueDataSource;
        bool Save() override { throw Engine::FormatException("cannot save"); }
    };
    const auto memory = std::make_shared<InMemoryKeyValueStorage>();
    const auto json = std::make_shared<Serialization::JsonDataSerializer>();
    DataSourceHub hub;
    hub.Add(std::make_shared<KeyValueDataSource<Profile>>("a", "a", memory, json));
    // Both sound sources must be stored afterwards, which shows that SaveAll goes on past a
    // failure and throws at the end.
    hub.Add(std::make_shared<Throwing>("b", "b", memory, json));
    hub.Add(std::make_shared<KeyValueDataSource<Settings>>("c", "c", memory, json));
    // The identifier has to be unique even when the storage key differs, c against c2; the refused
    // source is not counted later.
    EXPECT_THROW(hub.Add(std::make_shared<KeyValueDataSource<Settings>>("c", "c2", memory, json)),
                 Engine::ArgumentException);
    for (const auto& source : hub.Sources()) {
        source->Load();
    }
    try {
        hub.SaveAll();
        ADD_FAILURE();
    } catch (const Engine::AggregateException& error) {
        EXPECT_STREQ(error.what(), "One or more exceptions occurred in method 'SaveAll'.");
        EXPECT_EQ(error.innerExceptions.size(), 1u);
    }
    EXPECT_TRUE(memory->ContainsKey("a"));
    EXPECT_TRUE(memory->ContainsKey("c"));
    EXPECT_EQ(hub.Count(), 3);

    try {
        // A wrong model type is an error, while an unknown identifier gives null here and an
        // exception through the index operator.
        DataSourceHubExtensions::GetDataSource<Settings>(hub, "a");
        ADD_FAILURE();
    } catch (const Engine::InvalidCastException& error) {
        EXPECT_THAT(error.what(), HasSubstr("Unable to reinterpret a data source of type "));
        EXPECT_THAT(error.what(), HasSubstr(" as data source of type HostTest.Settings"));
    }
    EXPECT_EQ(DataSourceHubExtensions::GetDataSource<Settings>(hub, "none"), nullptr);
    EXPECT_TRUE(hub.Remove(*hub["a"]));
    EXPECT_THROW(hub["a"], Engine::KeyNotFoundException);
}

TEST_F(Hub, TheFactoryMakesBsonFilesWithBackupsAndJsonPrefsEntries) {
    DataSourceFactory factory;
    const auto file = std::dynamic_pointer_cast<FileSystemDataSource<Settings>>(factory.CreateDefaultDataSource<Settings>());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Identifier(), "Settings");
    // The file name is the model type's name with .dat, relative to the Roaming root.
    EXPECT_EQ(file->Path(), "Settings.dat");
    EXPECT_EQ(file->Scope(), StorageScope::Roaming);
    EXPECT_EQ(file->BackupMode(), DataSourceBackupMode::KeepPreviousCopy);
    EXPECT_NE(std::dynamic_pointer_cast<Serialization::BsonDataSerializer>(file->Serializer()), nullptr);
    const auto entry = std::dynamic_pointer_cast<KeyValueDataSource<Settings>>(
        factory.CreateDefaultKeyValueDataSource<Settings>("", "settings_key"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Key(), "settings_key");
    EXPECT_NE(std::dynamic_pointer_cast<PrefsStorage>(entry->Storage()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Serialization::JsonDataSerializer>(entry->Serializer()), nullptr);
}

using Singletons = HostFixture;

TEST_F(Singletons, LoadOnceThroughTheHostAndSaveOnPause) {
    const auto builder = AppHost::CreateDefault();
    const auto host = std::dynamic_pointer_cast<CommonAppHost>(builder->Build());
    host->RunAsync().Result();
    const auto first = PlayerData::Instance();
    EXPECT_EQ(PlayerData::Instance(), first);
    first->coins = 12;
    // Pausing saves what the hub holds, so the file appears without a call to Save.
    host->ProcessAppPause();
    const fs::path file = dataFolder / "files/Roaming/PlayerData.dat";
    ASSERT_TRUE(fs::is_regular_file(file));

    first->coins = 13;
    // Close saves 13 and takes the source out of the hub. The next Instance therefore makes a new
    // model from the file, where 12 would mean that only the pause had saved.
    first->Close();
    EXPECT_FALSE(host->StorageService()->DataSources()->Contains("PlayerData"));
    const auto second = PlayerData::Instance();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->coins, 13);
}

TEST_F(Singletons, UseASourceTheHubAlreadyHoldsUnderTheTypesName) {
    const auto builder = AppHost::CreateDefault();
    const auto memory = std::make_shared<InMemoryKeyValueStorage>();
    memory->Set("pd", "{\"coins\":40}");
    // The source goes in before the host is built, and without an identifier of its own: the model
    // type's name is used, which is what Instance looks up. Here pd is only the storage key.
    StorageServicePluginExtension::ConfigureStorageService(*builder, [&](StorageServiceConfig& config) {
        config.DataSources->Add(std::make_shared<KeyValueDataSource<PlayerData>>(
            "pd", memory, std::make_shared<Serialization::JsonDataSerializer>()));
    });
    builder->Build()->RunAsync().Result();
    EXPECT_EQ(PlayerData::Instance()->coins, 40);
    EXPECT_FALSE(fs::exists(dataFolder / "files/Roaming/PlayerData.dat"));
}
