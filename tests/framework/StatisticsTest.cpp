/*
 * Tests the stored player statistics, the digest helpers, the device id and the advertising
 * identifier against an in-memory preferences store and a scripted Java side. Statistics and
 * device id calls answer at once, so those tests compare return values with the store's image, its
 * flush count and a simulated restart. The advertising tests are asynchronous: they script the
 * platform's answer, ask, let the Java thread deliver and then run a scheduler frame. Time passes
 * only through the frames a test runs, so a five-second timeout costs no real waiting. Log lines
 * are collected because several rules are visible only there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Hash.h"
#include "engine/core/MainThread.h"
#include "engine/core/TypeInfo.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/SystemInfo.h"
#include "framework/contracts/IHuaweiServices.h"
#include "framework/debug/CustomDebug.h"
#include "framework/initialization/InitQueueServiceAttribute.h"
#include "framework/services/Services.h"
#include "framework/statistics/AdvertisingIdentifierService.h"
#include "framework/statistics/DeviceInfo.h"
#include "framework/statistics/HashUtilities.h"
#include "framework/statistics/PlatformAdvertisingIdentifier.h"
#include "framework/statistics/StatisticsManager.h"
#include "framework/statistics/StorageUtility.h"
#include "sdk/java/VirtualMachine.h"
#include "tests/framework/SchedulerTestSupport.h"

using namespace Modules::General;
using Modules::General::InitializationQueue::InitQueueServiceAttribute;
using Sdk::Java::Answer;
using Sdk::Java::JavaValue;
using Sdk::Java::ScriptedCallback;
using Sdk::Java::VirtualMachine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace StatisticsTest {

// Taken from the service's own constant, so the expectations follow it if the default changes.
const std::string kZeroId(AdvertisingIdentifierService::DefaultAdvertisingId);
// Besides being the scripted answer, this has to match the identifier that the desktop defaults
// supply: the Amazon case below expects it without scripting one.
const std::string kAdvertisingId = "38400000-8cf0-11bd-b23e-10b96e40000d";

// A fresh in-memory preferences store, Java side and scheduler for every test, with the framework's log
// lines collected.
class StatisticsFixture : public SchedulerTest::SchedulerFixture {
protected:
    // The base fixture is set up first. The store is kept in a member as well as handed to the
    // preferences, so that a test can inspect its image and flushes and restart it.
    void SetUp() override {
        SchedulerFixture::SetUp();
        store = std::make_shared<Engine::MemoryPrefsStore>();
        Engine::PlayerPrefs::SetStore(store);
        // The sink captures this fixture, so it must not outlive it. SetSink hands back the sink
        // it replaces, which TearDown puts back.
        previousSink =
            CustomDebug::SetSink([this](Engine::LogLevel, std::string_view message, const Engine::Object*) {
                // Lines may arrive from a thread other than the one running the test, so writing
                // and reading the list share one mutex.
                std::lock_guard lock(logMutex);
                logs.emplace_back(message);
            });
    }

    // The sink is restored before the base fixture is torn down, so lines logged during that later
    // step no longer reach this object.
    void TearDown() override {
        CustomDebug::SetSink(previousSink);
        SchedulerFixture::TearDown();
    }

    // Returns a copy made under the lock. The caller can iterate or match it while further lines
    // are being added.
    std::vector<std::string> Logs() {
        std::lock_guard lock(logMutex);
        return logs;
    }

    std::shared_ptr<Engine::MemoryPrefsStore> store;
    CustomDebug::Sink previousSink;
    std::mutex logMutex;
    std::vector<std::string> logs;
};

// ---- StatisticsManager ----

class Statistics : public StatisticsFixture {
protected:
    // Constructed together with the fixture, before SetUp installs the store. The tests therefore
    // depend on values being looked up at each call and not read once at construction.
    StatisticsManager statistics;
};

// The store is empty here, so these are the fallbacks for missing keys. The level falls back to 1
// while the counters fall back to 0, which decides what counts as a change in the tests below.
TEST_F(Statistics, AFreshInstallHasTheSwitchesOnTheFirstLevelAndNoCountryCode) {
    EXPECT_TRUE(statistics.IsVibrationEnabled());
    EXPECT_TRUE(statistics.IsMusicEnabled());
    EXPECT_TRUE(statistics.IsSoundEnabled());
    EXPECT_EQ(statistics.CurrentLevelNumber(), 1);
    EXPECT_EQ(statistics.CurrentKeysCount(), 0);
    EXPECT_EQ(statistics.CurrentStarsCount(), 0);
    EXPECT_EQ(statistics.SoftCurrency(), 0);
    EXPECT_EQ(statistics.CountryCode(), "");
    EXPECT_FALSE(statistics.IsLocatedInChina());
}

TEST_F(Statistics, EachValueHasItsKeyAndStoredFormAndNoWriteFlushes) {
    statistics.SetIsVibrationEnabled(false);
    statistics.SetIsMusicEnabled(false);
    // On is already the fallback, yet the image below contains the key with 1: a switch is written
    // even when its value stays the same, unlike the level and the counters.
    statistics.SetIsSoundEnabled(true);
    statistics.SetCurrentLevelNumber(7);
    statistics.SetCurrentKeysCount(2);
    statistics.SetCurrentStarsCount(3);
    statistics.SetSoftCurrency(250);
    statistics.SetCountryCode("de");

    // The whole image is compared, so a renamed key, a different stored type or an additional
    // entry fails the test. Players' existing data depends on these exact keys and on switches
    // being the integers 0 and 1.
    EXPECT_EQ(store->Image(), (Engine::PrefsImage{{"settings_vibration_state", int32_t{0}},
                                                  {"settings_music_state", int32_t{0}},
                                                  {"settings_sound_state", int32_t{1}},
                                                  {"current_level_number", int32_t{7}},
                                                  {"current_keys_count", int32_t{2}},
                                                  {"current_stars_count", int32_t{3}},
                                                  {"soft_currency", int32_t{250}},
                                                  {"country_code", std::string("de")}}));
    // The setters leave flushing to the caller. Until a flush happens, the values would not
    // survive a restart of the store.
    EXPECT_EQ(store->FlushCount(), 0u);

    // A stored switch is on only for exactly 1.
    Engine::PlayerPrefs::SetInt("settings_music_state", 2);
    EXPECT_FALSE(statistics.IsMusicEnabled());
}

TEST_F(Statistics, OnlyANewLevelNumberIsStoredAndRaisesTheEventOnce) {
    std::vector<int32_t> raised;
    statistics.OnCurrentLevelChanged().Add([&](int32_t level) { raised.push_back(level); });

    // 1 is the fallback of a missing key, so setting it is no change: nothing is stored and no
    // event is raised. Of the sequence 1, 4, 4, 5 only the first 4 and the 5 get through.
    statistics.SetCurrentLevelNumber(1);
    EXPECT_FALSE(store->HasKey("current_level_number"));
    statistics.SetCurrentLevelNumber(4);
    statistics.SetCurrentLevelNumber(4);
    statistics.SetCurrentLevelNumber(5);

    EXPECT_THAT(raised, ElementsAre(4, 5));
    EXPECT_EQ(statistics.CurrentLevelNumber(), 5);
}

TEST_F(Statistics, CountersAreWrittenOnlyWhenTheyChange) {
    // Zero equals the fallback of each counter, so the comparison with the current value skips the
    // write and the keys stay absent.
    statistics.SetCurrentKeysCount(0);
    statistics.SetCurrentStarsCount(0);
    statistics.SetSoftCurrency(0);
    EXPECT_TRUE(store->Image().empty());

    // A negative balance is stored as given; there is no clamp at zero.
    statistics.SetSoftCurrency(-5);
    EXPECT_EQ(statistics.SoftCurrency(), -5);
}

TEST_F(Statistics, OnlyTheLowerCaseChinaCodeLocatesThePlayerInChina) {
    const std::vector<std::pair<std::string, bool>> cases = {{"ch", true},   {"CH", false}, {"Ch", false},
                                                             {"chn", false}, {"cn", false}, {"", false}};
    // The match is exact in both case and length: "CH" fails on case and "chn" on the extra
    // letter. The empty code, which is also the fallback, does not match either.
    for (const auto& [code, inChina] : cases) {
        statistics.SetCountryCode(code);
        EXPECT_EQ(statistics.IsLocatedInChina(), inChina) << code;
    }
}

TEST(StatisticsTypes, TheServicesCarryTheirStartUpOrderAndContract) {
    // The types have to be registered before the registry is asked for them, and this test has no
    // fixture that would do it.
    RegisterFrameworkTypes();
    const auto* statistics =
        Engine::TypeRegistry::Require<StatisticsManager>().GetAttribute<InitQueueServiceAttribute>();
    // An assertion rather than an expectation, because the lines below dereference the pointer.
    ASSERT_NE(statistics, nullptr);
    EXPECT_EQ(statistics->Order(), -10);
    EXPECT_EQ(statistics->BindTo(), std::type_index(typeid(Abstraction::IStatisticsManager)));

    const auto* advertising = Engine::TypeRegistry::Require<AdvertisingIdentifierService>()
                                  .GetAttribute<InitQueueServiceAttribute>();
    ASSERT_NE(advertising, nullptr);
    EXPECT_EQ(advertising->Order(), -20000);
    EXPECT_EQ(advertising->BindTo(), std::type_index(typeid(Abstraction::IAdvertisingIdentifier)));
}

// ---- HashUtilities ----

TEST(HashUtilities, DigestsAreLowerCaseHexOfTheDataFollowedByTheSalt) {
    // The same three bytes are split between data and salt in different places below. Equal
    // digests show that the salt is appended directly, with no separator, and that an empty salt
    // is the same as none.
    const std::string sha1Abc = "a9993e364706816aba3e25717850c26c9cd0d89d";
    const std::string md5Abc = "900150983cd24fb0d6963f7d28e17f72";
    EXPECT_EQ(HashUtilities::Sha1Hash("abc"), sha1Abc);
    EXPECT_EQ(HashUtilities::Sha1Hash("abc", ""), sha1Abc);
    EXPECT_EQ(HashUtilities::Sha1Hash("a", "bc"), sha1Abc);
    EXPECT_EQ(HashUtilities::Md5Hash("abc"), md5Abc);
    EXPECT_EQ(HashUtilities::Md5Hash("ab", "c"), md5Abc);

    // Raw bytes must follow the same rule as text: {'a', 'b'} with the salt "c" again hashes
    // "abc".
    const std::vector<uint8_t> bytes = {'a', 'b'};
    EXPECT_EQ(HashUtilities::Sha1Hash(bytes, "c"), sha1Abc);
    EXPECT_EQ(HashUtilities::Hash(bytes, "c", HashAlgorithm::MD5), md5Abc);
    // The accented letter takes more than one byte in UTF-8, so this digest also pins down the
    // encoding of the text. Saving this source in another encoding could change the result.
    EXPECT_EQ(HashUtilities::Hash("crème", "x", HashAlgorithm::SHA256),
              "7c47054c69fdc8fea9f94c4abcf20c57922c01d3bd6f9fe820092c4db389141f");
}

TEST(HashUtilities, Sha256HmacIsBase64) {
    // The message comes first and the key second; swapping them gives a different code. The
    // 32-byte result is encoded as 44 Base64 characters ending in one padding sign, whereas the
    // digests above are hexadecimal.
    EXPECT_EQ(HashUtilities::SHA256HMAC("The quick brown fox jumps over the lazy dog", "key"),
              "97yD9DBThCSxMpjmqm+xQ+9NWaFJRhdZl0edvC0aPNg=");
}

// ---- DeviceInfo and StorageUtility ----

class DeviceIdentity : public StatisticsFixture {
protected:
    void SetUp() override {
        // The base SetUp installs the empty store first, so no id from an earlier test can be
        // found there. The identifier is in upper case on purpose, to make the lower-casing step
        // matter.
        StatisticsFixture::SetUp();
        Engine::SystemInfo::SetDeviceUniqueIdentifier("3F2A9C00D1E84B7AA0B1C2D3E4F50617");
    }

    // Turns the callback form into a return value. The lambda refers to a local variable, so this
    // works only while the callback runs before RequestDeviceId returns, which the expectation
    // checks.
    static std::string Request() {
        std::optional<std::string> answer;
        DeviceInfo::RequestDeviceId([&](const std::string& id) { answer = id; });
        EXPECT_TRUE(answer.has_value()) << "the callback runs before RequestDeviceId returns";
        return answer.value_or("");
    }

    // The salted SHA-1 of the lower-cased identifier with the built-in salt.
    const std::string expected = "05065f9e70608ee815d20c7ce64845a7e6b4fc5a";
};

TEST_F(DeviceIdentity, TheIdIsTheSaltedSha1OfTheLowerCaseIdentifierStoredWithoutAFlush) {
    EXPECT_EQ(Request(), expected);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("deviceIdKey"), expected);
    EXPECT_EQ(store->FlushCount(), 0u);
    // UUID gives the raw identifier, with neither the lower-casing nor the hash applied.
    EXPECT_EQ(DeviceInfo::UUID(), "3F2A9C00D1E84B7AA0B1C2D3E4F50617");
}

TEST_F(DeviceIdentity, TheIdSurvivesARestartOnceFlushedEvenWhenTheIdentifierChanged) {
    EXPECT_EQ(Request(), expected);
    // The request itself does not flush. Without this save, the restart below would discard the
    // id.
    Engine::PlayerPrefs::Save();

    store->Restart();
    // Restarting the store does not clear the id held in the process. Both have to go before the
    // next request is forced to read the stored value.
    DeviceInfo::ResetDeviceId();
    // With a different identifier a recomputed id would differ, so getting the old one back proves
    // that it came from the store.
    Engine::SystemInfo::SetDeviceUniqueIdentifier("another-device");
    EXPECT_EQ(Request(), expected);
}

TEST_F(DeviceIdentity, AnUnflushedIdIsLostWithARestartAndComputedAgain) {
    EXPECT_EQ(Request(), expected);
    store->Restart();
    DeviceInfo::ResetDeviceId();
    // The same identifier in lower case. The stored id was lost with the restart, so the equal
    // result comes from a new computation that ignores case.
    Engine::SystemInfo::SetDeviceUniqueIdentifier("3f2a9c00d1e84b7aa0b1c2d3e4f50617");
    EXPECT_EQ(Request(), expected);
    // The request just made has set the id again, so a changed identifier no longer has any
    // influence.
    Engine::SystemInfo::SetDeviceUniqueIdentifier("another-device");
    EXPECT_EQ(Request(), expected) << "known to this process";
}

TEST_F(DeviceIdentity, TheSaltComesFromItsSettingAndIsNeverLogged) {
    // The setting is a process-wide environment variable, so it is put in place just before the
    // request and removed right after it. The removal comes ahead of the expectations, and later
    // tests see the built-in salt again.
    ASSERT_EQ(setenv("CREAMLINE_DEVICE_ID_SALT", "pepper", 1), 0);
    Engine::LogCapture engineLog;
    const std::string id = Request();
    unsetenv("CREAMLINE_DEVICE_ID_SALT");

    EXPECT_EQ(id, "8aa85bc913a613048f10ed534b02e97872cbb0a5");
    // Both log paths are checked: the framework's sink through Logs and the engine's own log
    // through the capture.
    EXPECT_THAT(Logs(), IsEmpty());
    EXPECT_FALSE(engineLog.Contains("pepper"));
    // The request above used the setting, yet the built-in salt is back once the setting is gone.
    // The salt is therefore resolved at each call and not remembered.
    EXPECT_EQ(DeviceInfo::DeviceIdHashSalt(), "k8vn3hpy5sjd0fca7mtx2lwe6gbu9ori");
}

TEST_F(DeviceIdentity, TheAsynchronousRequestIsCompleteAtOnce) {
    const Engine::Task<std::string> task = DeviceInfo::RequestDeviceIdAsync(100);
    // Completion is asserted before the result is read. No frame has run, so the task cannot have
    // waited for a poll in spite of the interval it was given.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), expected);
    EXPECT_EQ(DeviceInfo::RequestDeviceIdAsync(100).Result(), expected);
}

TEST_F(DeviceIdentity, TheOperatingSystemVersionIsTheAndroidRelease) {
    VirtualMachine::InstallDesktopDefaults();
    EXPECT_EQ(DeviceInfo::OperationSystemVersion(), "13");
    // Scripting the field after a first read shows that the version is read anew at each call and
    // not cached.
    VirtualMachine::ScriptField("android.os.Build$VERSION", "RELEASE", "14");
    EXPECT_EQ(DeviceInfo::OperationSystemVersion(), "14");
}

TEST_F(DeviceIdentity, TheStorageSavesWithoutAFlushAndRemovesWithOne) {
    StorageUtility& storage = StorageUtility::Instance();
    // A key that was never saved loads as an empty string, so callers cannot tell it from a saved
    // empty one.
    EXPECT_EQ(storage.Load("note"), "");
    storage.Save("note", "kept");
    EXPECT_EQ(storage.Load("note"), "kept");
    EXPECT_EQ(store->FlushCount(), 0u);
    // Removing flushes at once, while saving does not. A saved note is still pending until some
    // flush happens, but a removed one cannot come back after a restart.
    storage.Remove("note");
    EXPECT_EQ(store->FlushCount(), 1u);
    // The image of the latest flush is examined, not the live store, so the removal is known to
    // have reached the persisted state.
    EXPECT_FALSE(store->Flushes().back().contains("note"));
}

// ---- AdvertisingIdentifierService ----

const std::string kPlatform(PlatformAdvertisingIdentifier::JavaClassPath);
// Class and method name come from the production constants, so the scripted answers and the call
// count address the same Java method as the service does.
const std::string kRequest(PlatformAdvertisingIdentifier::RequestMethodName);

// A test normally goes through three steps: script the platform's behaviour, call Ask, then call
// Deliver. What Ask returns is still empty before Deliver unless the service could answer directly
// from its cache or from a refusal.
class AdvertisingIdentifier : public StatisticsFixture {
protected:
    void SetUp() override {
        StatisticsFixture::SetUp();
        // A new service for each test, so that a cached identifier or a pending timeout does not
        // carry over.
        service = std::make_shared<AdvertisingIdentifierService>();
    }

    // The platform accepts the request and answers on listener 0 (the answer) or 1 (the error).
    static void PlatformAnswers(size_t listener, Sdk::Java::JavaArguments arguments) {
        // The true is the immediate return value, meaning that the request was accepted. The
        // identifier or error travels separately in the scripted callback.
        VirtualMachine::Script(
            kPlatform, kRequest,
            Answer{JavaValue(true), std::nullopt, {ScriptedCallback{listener, std::move(arguments)}}, {}});
    }

    // Asks for the identifier and returns what the callback was given, if anything yet.
    std::shared_ptr<std::vector<std::string>> Ask(bool reset = false) {
        // The callback may run long after this method has returned, and some callers drop the
        // result. Capturing the shared pointer by value keeps the vector alive until then.
        auto answers = std::make_shared<std::vector<std::string>>();
        service->GetAdvertisingIdentifier([answers](const std::string& id) { answers->push_back(id); },
                                          reset);
        return answers;
    }

    // The Java thread delivers, then the main thread's next scheduler pass runs the handler.
    void Deliver() {
        // The order matters. Waiting first makes sure the callback has been queued for the main
        // thread; a frame run earlier could find nothing to handle.
        VirtualMachine::WaitForCallbacks();
        Frame(1.0 / 60.0);
    }

    // Counts the calls the virtual machine has recorded, which starts again from zero after a
    // reset.
    static size_t Requests() { return VirtualMachine::CallsOf(kRequest).size(); }

    std::shared_ptr<AdvertisingIdentifierService> service;
};

TEST_F(AdvertisingIdentifier, WithTrackingOnTheAnswerIsPassedOnOnTheMainThreadAndCached) {
    PlatformAnswers(0, {kAdvertisingId, true});
    bool onMain = false;
    std::vector<std::string> answers;
    service->GetAdvertisingIdentifier(
        [&](const std::string& id) {
            onMain = Engine::MainThread::IsCurrent();
            answers.push_back(id);
        },
        false);
    // The service does not call back from inside the request when it has to wait for the platform.
    // The answer appears only after Deliver.
    EXPECT_THAT(answers, IsEmpty());
    Deliver();
    EXPECT_THAT(answers, ElementsAre(kAdvertisingId));
    EXPECT_TRUE(onMain);

    // No Deliver is needed here: a cached identifier is handed over before the call returns, and
    // the request count stays at 1.
    EXPECT_THAT(*Ask(), ElementsAre(kAdvertisingId));
    EXPECT_EQ(Requests(), 1u);

    // A reset asks the platform again.
    PlatformAnswers(0, {"11111111-2222-3333-4444-555555555555", true});
    // With reset set, the cached identifier is not handed out in the meantime. The caller gets
    // nothing until the new answer has been delivered.
    const auto again = Ask(true);
    EXPECT_THAT(*again, IsEmpty());
    Deliver();
    EXPECT_THAT(*again, ElementsAre("11111111-2222-3333-4444-555555555555"));
    EXPECT_EQ(Requests(), 2u);
}

TEST_F(AdvertisingIdentifier, WithTrackingOffOrAnErrorTheZeroIdIsUsedAndNothingIsCached) {
    struct Case {
        const char* name;
        size_t listener;
        Sdk::Java::JavaArguments arguments;
    };
    const std::vector<Case> cases = {
        {"tracking off", 0, {kAdvertisingId, false}},
        {"error", 1, {"Google Play services are missing"}},
        {"error without a message", 1, {Sdk::Java::JavaString()}},
    };
    for (const Case& c : cases) {
        // Clears the script and the recorded calls of the previous case, so the count of 2 below
        // holds for each case by itself.
        VirtualMachine::Reset();
        PlatformAnswers(c.listener, c.arguments);
        const auto answers = Ask();
        Deliver();
        EXPECT_THAT(*answers, ElementsAre(kZeroId)) << c.name;

        // The zero id just received must not have been cached. If it had been, this second request
        // would be answered directly and the count would remain 1.
        Ask();
        EXPECT_EQ(Requests(), 2u) << c.name << ": the next request asks again";
        // Lets the second answer arrive before the next case resets the virtual machine, so it
        // cannot spill into that case.
        Deliver();
    }
    const auto logs = Logs();
    // Two lines come from the one case with this message, which asks twice. Neither tracking being
    // off nor an error without a message produces this text.
    EXPECT_EQ(std::count(logs.begin(), logs.end(),
                         "The advertising identifier request failed: Google Play services are missing"),
              2);
}

TEST_F(AdvertisingIdentifier, APlatformThatCannotServeTheRequestGivesTheZeroIdForGooglePlay) {
    // False means that the platform does not take the request, so no callback will follow and the
    // zero id is given without a Deliver.
    VirtualMachine::Script(kPlatform, kRequest, Answer::Returns(false));
    EXPECT_THAT(*Ask(), ElementsAre(kZeroId));
    EXPECT_THAT(*Ask(), ElementsAre(kZeroId));
    // Two questions but one platform call: a refusal is remembered, unlike the errors and the
    // tracking-off answer of the previous test.
    EXPECT_EQ(Requests(), 1u);
}

TEST_F(AdvertisingIdentifier, TheStoreTargetPicksTheIdentifierOfAnUnservedRequest) {
    using Modules::Tessel::AndroidTarget;
    VirtualMachine::InstallDesktopDefaults();
    EXPECT_EQ(AdvertisingIdentifierService::UnservedRequestIdentifier(AndroidTarget::GooglePlay), kZeroId);
    EXPECT_EQ(AdvertisingIdentifierService::UnservedRequestIdentifier(AndroidTarget::Samsung), kZeroId);
    EXPECT_EQ(AdvertisingIdentifierService::UnservedRequestIdentifier(AndroidTarget::Amazon), kAdvertisingId);
    // No Huawei service is registered at this point, so the lookup has to cope with a missing
    // service and fall back to the zero id.
    EXPECT_EQ(AdvertisingIdentifierService::UnservedRequestIdentifier(AndroidTarget::Huawei), kZeroId);

    struct Huawei : Abstraction::IHuaweiServices {
        std::optional<std::string> id;
        std::optional<std::string> GetAdvertisingIdentifier() override { return id; }
    };
    Engine::TypeRegistry::Register<Huawei>("StatisticsTest", "Huawei")
        .Interface<Abstraction::IHuaweiServices>();
    auto huawei = std::make_shared<Huawei>();
    auto descriptor = Services::CreateService<Abstraction::IHuaweiServices, Huawei>(huawei);
    descriptor.AsSingleton();
    // The service now exists but returns an empty optional, which is a second way to reach the
    // same fallback.
    EXPECT_EQ(AdvertisingIdentifierService::UnservedRequestIdentifier(AndroidTarget::Huawei), kZeroId);
    // The container holds this same instance, so the new value shows up without registering again.
    huawei->id = "hw-0001";
    EXPECT_EQ(AdvertisingIdentifierService::UnservedRequestIdentifier(AndroidTarget::Huawei), "hw-0001");
    // The container is reached through a static accessor and outlives this test. A service left in
    // it would change what later tests find.
    EXPECT_TRUE(Services::Container().RemoveService(descriptor));
}

TEST_F(AdvertisingIdentifier, ASilentPlatformTimesOutToTheZeroIdAndALateAnswerIsStillCached) {
    // Accepted, but with no callback scripted: the service is left waiting and only the timeout
    // can end the request.
    VirtualMachine::Script(kPlatform, kRequest, Answer::Returns(true));
    const auto answers = Ask();
    // With the limit at 5 seconds, 4.5 pass without an answer. The next half second reaches 5
    // exactly, and that is enough for the timeout to fire.
    Frame(AdvertisingIdentifierService::RequestTimeoutSeconds - 0.5f);
    EXPECT_THAT(*answers, IsEmpty());
    Frame(0.5);
    EXPECT_THAT(*answers, ElementsAre(kZeroId));
    EXPECT_THAT(Logs(),
                ElementsAre("The advertising identifier did not come within 5 seconds; going on with the "
                            "default one."));

    // Delivers the answer by hand after the timeout. The waiting caller already has the zero id
    // and gets nothing more, but the service keeps the identifier, so the next question needs no
    // second request.
    VirtualMachine::PostCallback(kPlatform, kRequest, 0, {kAdvertisingId, true});
    Deliver();
    EXPECT_THAT(*answers, ElementsAre(kZeroId)) << "a caller is answered once";
    EXPECT_THAT(*Ask(), ElementsAre(kAdvertisingId));
    EXPECT_EQ(Requests(), 1u);
}

TEST_F(AdvertisingIdentifier, AnAnswerInTimeCancelsTheTimeOut) {
    PlatformAnswers(0, {kAdvertisingId, true});
    const auto answers = Ask();
    Deliver();
    // Runs well past the limit. A timeout still active would add the zero id to the answers and a
    // line to the log.
    Frame(AdvertisingIdentifierService::RequestTimeoutSeconds + 1.0f);
    EXPECT_THAT(*answers, ElementsAre(kAdvertisingId));
    EXPECT_THAT(Logs(), IsEmpty());
}

TEST_F(AdvertisingIdentifier, TheTaskCompletesAtThePollAfterTheAnswerOrAfterTheTimeOut) {
    PlatformAnswers(0, {kAdvertisingId, true});
    const Engine::Task<std::string> answered = service->GetAdvertisingIdentifierAsync(100, false);
    EXPECT_FALSE(answered.IsCompleted());
    Deliver();
    // Deliver hands the answer to the service, but the task only looks for it at its polls. With
    // an interval of 100 milliseconds it takes another 0.1 second frame to complete.
    Frame(0.1);
    ASSERT_TRUE(answered.IsCompleted());
    EXPECT_EQ(answered.Result(), kAdvertisingId);

    // With the identifier cached the task is complete on return, without a single poll.
    const Engine::Task<std::string> cached = service->GetAdvertisingIdentifierAsync(100, false);
    ASSERT_TRUE(cached.IsCompleted());
    EXPECT_EQ(cached.Result(), kAdvertisingId);

    VirtualMachine::Script(kPlatform, kRequest, Answer::Returns(true));
    // The reset is needed here. Without it the cached identifier would complete the task and the
    // silent platform would never be asked.
    const Engine::Task<std::string> silent = service->GetAdvertisingIdentifierAsync(100, true);
    // The first frame reaches the timeout, which supplies the zero id. The second gives the task
    // the poll at which it picks that up.
    Frame(AdvertisingIdentifierService::RequestTimeoutSeconds);
    Frame(0.1);
    ASSERT_TRUE(silent.IsCompleted());
    EXPECT_EQ(silent.Result(), kZeroId);
}

TEST_F(AdvertisingIdentifier, AFailingRequestReachesTheCallerButNeverStopsTheStartUp) {
    VirtualMachine::Script(kPlatform, kRequest,
                           Answer::Throws("java.lang.IllegalStateException", "no activity"));
    // In the callback form the Java exception leaves the call itself, so the caller has to be
    // ready for it and its callback is not the place to look.
    EXPECT_THROW(Ask(), Sdk::Java::JavaException);

    const Engine::Task<std::string> task = service->GetAdvertisingIdentifierAsync(100, false);
    // The asynchronous form does not throw when called. It returns a task that is already complete
    // and rethrows the exception when the result is read.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_THROW(task.Result(), Sdk::Java::JavaException);

    int completed = 0;
    int failed = 0;
    service->InitializeService(
        Services::Container(), [&] { ++completed; },
        [&](std::shared_ptr<InitializationQueue::IInitializableService>,
            ServicesInitialization::InitializationStatus) { ++failed; });
    // Initialization catches the same exception and still reports success, so a device without an
    // identifier does not hold up the remaining services.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 0);
    // One line in total: only initialization logs the failure, while the two direct requests above
    // leave it to their callers.
    EXPECT_THAT(Logs(), ElementsAre("The advertising identifier could not be requested: "
                                    "java.lang.IllegalStateException: no activity"));
}

TEST_F(AdvertisingIdentifier, InitializingTheServiceStartsOneFetchAndCompletesAtOnce) {
    PlatformAnswers(0, {kAdvertisingId, true});
    int completed = 0;
    service->InitializeService(Services::Container(), [&] { ++completed; }, {});
    // Completion is reported before Deliver has run, so other services may start while the
    // identifier is still unknown. The failure callback is empty and is not needed.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Requests(), 1u);
    Deliver();
    EXPECT_THAT(*Ask(), ElementsAre(kAdvertisingId));
    EXPECT_EQ(Requests(), 1u);
}

}  // namespace StatisticsTest
