/*
 * Drives the static notification manager and reads the effects back from NotificationCenter, which
 * holds the channels, scheduled entries and cancellations. A test that schedules through the
 * manager has to call Initialize first, because that registers the channel without which the
 * centre refuses the entry. The ids come from the centre as text, and ClearNotification takes the
 * same text to cancel. The last two tests use no fixture: they check the builder's required
 * values, and the defaults of the data records and settings.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Exceptions.h"
#include "host/HostRegistration.h"
#include "host/misc/EngineNotificationManager.h"
#include "host/misc/EngineNotificationSettings.h"
#include "host/misc/NotificationData.h"
#include "host/misc/NotificationDataBuilder.h"
#include "host/misc/ZqNotificationSettings.h"
#include "sdk/notifications/NotificationCenter.h"
#include "tests/host/HostStateFixture.h"

namespace {

using Modules::Notification::EngineNotificationManager;
using Modules::Notification::Obsolete::NotificationDataBuilder;
using Sdk::Notifications::NotificationCenter;

// The base SetUp runs first, then the host types are registered, so a test body starts with the
// types known but with no channel yet.
class Notifications : public HostStateFixture {
protected:
    void SetUp() override {
        HostStateFixture::SetUp();
        RegisterHostTypes();
    }
};

// The count is read straight after the call, so the completion callback must run before Initialize
// returns. The second call passes no callback and must not add another channel.
TEST_F(Notifications, InitializeRegistersTheOneDefaultChannelThenCompletes) {
    int completions = 0;
    EngineNotificationManager::Initialize([&] { ++completions; });
    EXPECT_EQ(completions, 1);
    EngineNotificationManager::Initialize();

    const auto channels = NotificationCenter::Channels();
    // An ASSERT, because the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(channels.size(), 1u);
    const auto& channel = channels[0];
    EXPECT_EQ(channel.id, "default_channel");
    EXPECT_EQ(channel.name, "Application Notifications");
    EXPECT_EQ(channel.description, "All application android notifications");
    EXPECT_EQ(static_cast<int>(channel.importance), 3);
    EXPECT_FALSE(channel.canBypassDnd);
    EXPECT_FALSE(channel.canShowBadge);
    EXPECT_FALSE(channel.enableLights);
    EXPECT_FALSE(channel.enableVibration);
    EXPECT_TRUE(channel.vibrationPattern.empty());
    EXPECT_EQ(static_cast<int>(channel.lockScreenVisibility), 0);
}

TEST_F(Notifications, ScheduledNotificationsCarryTheSettingsIconsAndTheCentresIds) {
    EngineNotificationManager::Initialize();
    const Engine::DateTime fire(2027, 1, 2, 9, 30, 0);
    // Both calls pass "mine", yet the results are "1" and "2": the returned id is the centre's
    // running number as text, not the first argument.
    EXPECT_EQ(EngineNotificationManager::ScheduleLocalNotification("mine", "Title", "Text", fire, "open:shop"), "1");
    EXPECT_EQ(EngineNotificationManager::ScheduleLocalNotification("mine", "T2", "X2", fire, ""), "2");

    const auto scheduled = NotificationCenter::Scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].channelId, "default_channel");
    // Fields left unset here keep their defaults and take part in the comparison. The two icon
    // names are not arguments of the call, so the manager has to supply them.
    Sdk::Notifications::Notification expected;
    expected.title = "Title";
    expected.text = "Text";
    expected.smallIcon = "app_icon_small";
    expected.fireTime = fire;
    expected.largeIcon = "app_icon_large";
    expected.intentData = "open:shop";
    EXPECT_EQ(scheduled[0].notification, expected);  // every other option empty or off
}

TEST_F(Notifications, ClearNotificationCancelsOnlyWhatTheTextNames) {
    EngineNotificationManager::Initialize();
    const std::string id = EngineNotificationManager::ScheduleLocalNotification("n", "T", "X", {}, "");
    // Text that reads as a number reaches the centre even when no entry has that id, so 17 is
    // recorded. "abc", the empty text and nullopt record no cancellation, and the scheduled entry
    // stays.
    EngineNotificationManager::ClearNotification("17");
    EngineNotificationManager::ClearNotification("abc");
    EngineNotificationManager::ClearNotification("");
    EngineNotificationManager::ClearNotification(std::nullopt);
    EXPECT_EQ(NotificationCenter::Cancellations(), std::vector<int32_t>{17});
    EXPECT_EQ(NotificationCenter::Scheduled().size(), 1u);

    EngineNotificationManager::ClearNotification(id);
    EXPECT_TRUE(NotificationCenter::Scheduled().empty());

    // The list is empty at this point, so a new entry is needed for the clearing of everything to
    // show an effect.
    EngineNotificationManager::ScheduleLocalNotification("n", "T", "X", {}, "");
    EngineNotificationManager::ClearAllNotifications();
    EXPECT_TRUE(NotificationCenter::Scheduled().empty());
    EXPECT_EQ(NotificationCenter::CancelAllCount(), 1);
}

TEST_F(Notifications, TheLastIntentIsWhatOpenedTheApp) {
    EXPECT_EQ(EngineNotificationManager::GetLastNotificationIntent(), std::nullopt);
    NotificationCenter::ScriptLastNotificationIntent("open:chest");
    EXPECT_EQ(EngineNotificationManager::GetLastNotificationIntent(), "open:chest");
}

// Initialize is left out on purpose: the centre's exception must pass through the manager to the
// caller.
TEST_F(Notifications, SendingBeforeTheChannelExistsIsRefusedByTheCentre) {
    EXPECT_THROW(EngineNotificationManager::ScheduleLocalNotification("n", "T", "X", {}, ""),
                 Engine::InvalidOperationException);
}

TEST(NotificationDataBuilder, BuildsIndependentRecordsAndNamesTheFirstMissingValue) {
    NotificationDataBuilder builder;
    // An empty title counts as a value. A title that was never set is what makes Build throw.
    builder.SetKey("daily").SetId("7").SetTitle("");
    const auto first = builder.Build();
    EXPECT_EQ(first->DaysRepeat, 1);
    EXPECT_EQ(first->Description, std::nullopt);
    EXPECT_EQ(first->FireDate, std::nullopt);
    EXPECT_EQ(first->CustomViewFactoryClassName, std::nullopt);
    const auto second = builder.Build();
    EXPECT_NE(first, second);
    EXPECT_EQ(second->Key, first->Key);
    EXPECT_EQ(second->Title, "");
    // The builder keeps its key, id and title after Build, so it can go on and build again. The
    // record built earlier must not see the later changes.
    builder.SetDescription("later").SetDaysRepeat(3).SetFireDate(Engine::DateTime(2027, 5, 1));
    EXPECT_EQ(first->Description, std::nullopt);
    EXPECT_EQ(builder.Build()->DaysRepeat, 3);

    // The first three rows each lack one value. The last lacks all three and must report "Key",
    // which fixes where the check starts.
    const std::vector<std::pair<NotificationDataBuilder, std::string>> missing = {
        {NotificationDataBuilder().SetId("1").SetTitle("t"), "Key"},
        {NotificationDataBuilder().SetKey("k").SetTitle("t"), "Id"},
        {NotificationDataBuilder().SetKey("k").SetId("1"), "Title"},
        {NotificationDataBuilder(), "Key"},
    };
    for (const auto& [incomplete, name] : missing) {
        try {
            (void)incomplete.Build();
            // Reached when Build returns normally, which would otherwise let the row pass
            // unnoticed.
            ADD_FAILURE() << "expected a missing " << name;
        } catch (const Engine::ArgumentNullException& e) {
            EXPECT_EQ(e.paramName, name);
        }
    }
}

TEST(NotificationRecords, ContractRecordTakesItsValuesInConstructorOrderAndSettingsKeepTheirDefaults) {
    // The title comes after the show count, not next to the text. Several parameters take text, so
    // a swapped pair would still compile, and only these checks would show it.
    const Modules::General::Abstraction::NotificationData data("id", "text", Engine::DateTime(2027, 1, 1), 2,
                                                               "title", "intent");
    EXPECT_EQ(data.notificationId, "id");
    EXPECT_EQ(data.notificationTitle, "title");
    EXPECT_EQ(data.notificationText, "text");
    EXPECT_EQ(data.notificationShowCount, 2);
    EXPECT_EQ(data.intentData, "intent");

    // A plain TEST has no SetUp to do this, so the types are registered here before the settings
    // instances are asked for.
    RegisterHostTypes();
    const auto settings = Modules::Notification::EngineNotificationSettings::Instance();
    EXPECT_TRUE(settings->DefaultEnabledNotifications());
    EXPECT_TRUE(settings->ShowInForeground());
    EXPECT_TRUE(settings->AutoSendRequest());
    EXPECT_EQ(Modules::Notification::EngineNotificationSettings::ChannelId(), "default_channel");
    const auto look = Modules::Notification::Obsolete::ZqNotificationSettings::Instance();
    EXPECT_EQ(look->TitleColor(), Engine::Color32(0, 0, 0, 255));
    EXPECT_EQ(look->DescriptionColor(), Engine::Color32(0, 0, 0, 255));
    EXPECT_FALSE(look->NotificationIconTexture());
}

}  // namespace
