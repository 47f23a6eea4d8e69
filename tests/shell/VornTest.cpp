/*
 * Covers the Vorn layer from its service registry up to its small helpers. Services register under
 * a kind when their component is added, and they and the container pass numbered messages to
 * subscribers; the listeners and services defined here note those messages so that tests can
 * compare them. Later tests build on the registry for translation, template instantiation and
 * messages sent by kind. The rest call static helpers for languages, time, text, dictionaries,
 * parameters, scaling, interpolation and paths. Registry, clock, time scale and resource root are
 * shared state, so tests that touch them use a fixture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "VornTestSupport.h"
#include "engine/core/Clock.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneRuntime.h"
#include "shell/analytics/AnalyticsBase.h"
#include "shell/vorn/ActionUtils.h"
#include "shell/vorn/BehaviourBase.h"
#include "shell/vorn/CommonUtils.h"
#include "shell/vorn/ExtensionsBase.h"
#include "shell/vorn/ILocalization.h"
#include "shell/vorn/Instantiator.h"
#include "shell/vorn/MathUtils.h"
#include "shell/vorn/StaticBehaviour.h"
#include "shell/vorn/StaticContainer.h"
#include "shell/vorn/StringUtils.h"
#include "shell/vorn/VornRegistration.h"

using namespace Vorn;
using Engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Kind = Vorn::StaticType;

// A service registered under the kind K that notes every message it receives.
template <Kind K>
class Service : public StaticBehaviour {
public:
    [[nodiscard]] Kind StaticType() const override { return K; }
    void Reaction(int32_t message, const Parameters& parameters) override {
        // Only messages sent to the service itself land here; those it sends out with Event go to
        // its subscribers instead.
        messages.emplace_back(message, parameters);
    }

    std::vector<std::pair<int32_t, Parameters>> messages;
};

// A plain subscriber; `onReaction` runs after the message is noted.
class Listener : public ISubscriber {
public:
    explicit Listener(std::string name = "listener") : label(std::move(name)) {}

    [[nodiscard]] std::string Description() const override { return label; }
    void SetDescription(std::string value) override { label = std::move(value); }
    void Reaction(int32_t message, const Parameters& parameters) override {
        messages.emplace_back(message, parameters);
        // The hook may change the list that is being walked, and the tests on event order depend
        // on that.
        if (onReaction) {
            onReaction(message, parameters);
        }
    }

    // The messages with the kind each carried first.
    [[nodiscard]] std::vector<std::pair<int32_t, Kind>> Kinds() const {
        std::vector<std::pair<int32_t, Kind>> kinds;
        for (const auto& [message, parameters] : messages) {
            // Needs a kind as the first parameter of each noted message, so it does not suit
            // events sent with an empty list.
            kinds.emplace_back(message, parameters.at(0).Cast<Kind>().value());
        }
        return kinds;
    }

    std::string label;
    std::vector<std::pair<int32_t, Parameters>> messages;
    std::function<void(int32_t, const Parameters&)> onReaction;
};

// Adding the component is enough to register a service; the tests look it up right away without
// running a frame.
template <class T>
Engine::Ref<T> Make(const std::string& name) {
    return Engine::GameObject::Create(name)->AddComponent<T>();
}

// Each call wraps the listener anew, yet adding twice and removing still work, because subscribers
// are matched by the object behind the reference.
Engine::Ref<ISubscriber> RefOf(const std::shared_ptr<Listener>& listener) {
    return Engine::Ref<ISubscriber>(std::shared_ptr<ISubscriber>(listener));
}

// Messages travel as plain integers, so the enumeration members are converted once for the
// comparisons.
constexpr int32_t kStaticInicialized = static_cast<int32_t>(Message::StaticInicialized);
constexpr int32_t kDestroyStatic = static_cast<int32_t>(Message::DestroyStatic);

class Registry : public VornTest::VornFixture {};

TEST_F(Registry, ANewerObjectReplacesTheOlderWhoseDestructionLeavesItRegistered) {
    const auto first = Make<Service<Kind::Files>>("First");
    const auto second = Make<Service<Kind::Files>>("Second");
    // The registered pointer is of the interface type, so the component is cast to it before the
    // addresses are compared.
    EXPECT_EQ(StaticContainer::Get(Kind::Files).get(), static_cast<IStatic*>(second.Get()));

    // Destroying the replaced object must not clear the entry, which by now belongs to the second
    // one.
    Engine::DestroyImmediate(first->gameObject());

    EXPECT_EQ(StaticContainer::Get(Kind::Files).get(), static_cast<IStatic*>(second.Get()));
}

TEST_F(Registry, RegisteringAndDestroyingTellTheContainersSubscribers) {
    const auto listener = std::make_shared<Listener>();
    // This listens to the container and not to a service, so it hears about services that do not
    // exist yet.
    StaticContainer::Instance()->AddSubscriber(RefOf(listener));

    const auto service = Make<Service<Kind::Files>>("Files");
    Engine::DestroyImmediate(service->gameObject());

    EXPECT_EQ(StaticContainer::Get(Kind::Files), nullptr);
    // The container sends the same message for both events. A subscriber that wants to know which
    // one happened has to look the kind up, as the check above does.
    EXPECT_THAT(listener->Kinds(), ElementsAre(std::pair(kStaticInicialized, Kind::Files),
                                               std::pair(kStaticInicialized, Kind::Files)));
}

TEST_F(Registry, DestructionTellsTheObjectsOwnSubscribersWhileItIsStillRegistered) {
    const auto service = Make<Service<Kind::Localization>>("Localization");
    const auto listener = std::make_shared<Listener>();
    std::vector<bool> registeredDuringMessage;
    listener->onReaction = [&](int32_t, const Parameters&) {
        // The lookup runs inside the message, which is the only moment at which the order of
        // telling and unregistering can be seen.
        registeredDuringMessage.push_back(StaticContainer::Get(Kind::Localization) != nullptr);
    };
    service->AddSubscriber(RefOf(listener));

    Engine::DestroyImmediate(service->gameObject());

    // The service's own subscribers get the destroy message, unlike those of the container.
    EXPECT_THAT(listener->Kinds(), ElementsAre(std::pair(kDestroyStatic, Kind::Localization)));
    EXPECT_THAT(registeredDuringMessage, ElementsAre(true));
}

TEST_F(Registry, TypedLookupsAreCountedAndAWrongTypeIsRefused) {
    Engine::LogCapture log;
    const auto service = Make<Service<Kind::Localization>>("Localization");

    EXPECT_EQ(StaticContainer::Get<StaticBehaviour>(Kind::Localization).get(), service.Get());
    // The first typed lookup passes silently; the warning begins with the second, which logs a
    // count of 2.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    EXPECT_EQ(StaticContainer::Get<StaticBehaviour>(Kind::Localization).get(), service.Get());
    EXPECT_TRUE(log.Contains("Too more calls: Localization=>2", LogLevel::Warning));

    // The object exists but is not an analytics service, so the answer is null. The refused lookup
    // is not added to the count either, hence no "=>3".
    EXPECT_EQ(StaticContainer::Get<IAnalytics>(Kind::Localization), nullptr);
    EXPECT_TRUE(log.Contains("Static with type Localization not initialized! Fix IT!"));
    EXPECT_FALSE(log.Contains("=>3"));

    // Nothing registered is a lookup too.
    EXPECT_EQ(StaticContainer::Get<IAnalytics>(Kind::Analytics), nullptr);
    // Misses are counted per kind: this is the second for Analytics, and the three calls for
    // Localization do not add to it.
    EXPECT_EQ(StaticContainer::Get<IAnalytics>(Kind::Analytics), nullptr);
    EXPECT_TRUE(log.Contains("Too more calls: Analytics=>2", LogLevel::Warning));
}

TEST_F(Registry, SubscribersAreKeptOnceAndNoneIsRefused) {
    Engine::LogCapture log;
    const auto service = Make<Service<Kind::Files>>("Saves");
    const auto listener = std::make_shared<Listener>();

    service->AddSubscriber(RefOf(listener));
    service->AddSubscriber(RefOf(listener));
    service->AddSubscriber(nullptr);
    // Three subscribe calls came before this, but the repeat and the null were dropped, so the
    // event is noted once.
    service->Event(7, {});

    EXPECT_EQ(service->Subscribers().size(), 1u);
    EXPECT_EQ(listener->messages.size(), 1u);
    // The refusal names the service by its description, which is the kind in brackets followed by
    // the object's name.
    EXPECT_TRUE(log.Contains("Subscriber is null! [Files] Saves"));

    service->RemoveSubscriber(RefOf(listener));
    service->Event(7, {});
    EXPECT_EQ(listener->messages.size(), 1u);
}

TEST_F(Registry, AnEventReadsTheListLengthBeforeEachCall) {
    const auto container = StaticContainer::Instance();
    const auto first = std::make_shared<Listener>("first");
    const auto second = std::make_shared<Listener>("second");
    const auto third = std::make_shared<Listener>("third");
    const auto late = std::make_shared<Listener>("late");
    // The first drops itself, so the second moves into its place and is passed over; the third adds a
    // subscriber, which is called in the same pass.
    first->onReaction = [&](int32_t, const Parameters&) { container->RemoveSubscriber(RefOf(first)); };
    third->onReaction = [&](int32_t, const Parameters&) { container->AddSubscriber(RefOf(late)); };
    for (const auto& listener : {first, second, third}) {
        container->AddSubscriber(RefOf(listener));
    }

    // The list starts as first, second, third. At index 0 first removes itself, leaving second,
    // third; index 1 is then third, which appends late; the length is now 3, so index 2 reaches
    // late.
    container->Event(1, {});

    EXPECT_EQ(first->messages.size(), 1u);
    EXPECT_THAT(second->messages, IsEmpty());
    EXPECT_EQ(third->messages.size(), 1u);
    EXPECT_EQ(late->messages.size(), 1u);
}

TEST_F(Registry, AServiceKeepsItsRootAcrossSceneLoadsAndDescribesItself) {
    const auto root = Engine::GameObject::Create("Root");
    const auto child = Engine::GameObject::Create("Child");
    child->transform().SetParent(&root->transform());
    const auto service = child->AddComponent<Service<Kind::Files>>();

    // The service sits on the child, but it is the root that has moved to the persistent scene.
    EXPECT_EQ(root->scene(), Engine::SceneRuntime::persistentScene());
    EXPECT_EQ(service->Description(), "[Files] Child");
    service->SetDescription("Renamed");
    // The description is made from the object's name, so setting it renames the object.
    EXPECT_EQ(child->name(), "Renamed");
    EXPECT_FALSE(service->IsEmpty());
}

TEST_F(Registry, CachedServicesAreLookedUpUntilFoundAndKeptAfterDestruction) {
    Engine::LogCapture log;
    EXPECT_EQ(BehaviourBase::Analytics(), nullptr);
    // A miss is not cached: the second call goes to the registry again, which the warning with
    // count 2 proves.
    EXPECT_EQ(BehaviourBase::Analytics(), nullptr);
    EXPECT_TRUE(log.Contains("Too more calls: Analytics=>2"));

    const auto hub = Make<AnalyticsBase>("Hub");
    EXPECT_EQ(BehaviourBase::Analytics().get(), static_cast<IAnalytics*>(hub.Get()));
    // Emptying the log here makes the last check cover only the calls made after the hub was
    // found.
    log.Clear();
    Engine::DestroyImmediate(hub->gameObject());

    EXPECT_EQ(StaticContainer::Get(Kind::Analytics), nullptr);
    // The registry has forgotten the hub, but the cached pointer still answers. Callers can
    // therefore hold a service whose object is already destroyed, and a non-null result does not
    // prove that it is alive.
    EXPECT_NE(BehaviourBase::Analytics(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST(BehaviourBase, UniqueIdsAreNewGuidsInTheirLongForm) {
    const std::string id = BehaviourBase::GetUniqueID();
    // The long form is 36 characters: lower-case hexadecimal groups of 8, 4, 4, 4 and 12, joined
    // by hyphens.
    EXPECT_THAT(id, ::testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"));
    EXPECT_NE(id, BehaviourBase::GetUniqueID());
}

class InstantiatorTest : public VornTest::VornFixture {
protected:
    void SetUp() override {
        VornFixture::SetUp();
        // The resource root is global, so the old one is kept and put back; otherwise later tests
        // would load from this test's folder.
        previousRoot = Engine::Resources::root();
        Engine::Resources::SetRoot(CREAMLINE_TEST_DATA "/vorn");
    }
    void TearDown() override {
        // The scene is torn down first, while the root it was loaded under is still in force.
        VornFixture::TearDown();
        Engine::Resources::SetRoot(previousRoot);
    }

    static std::vector<std::string> Names(const std::vector<Engine::Ref<Engine::GameObject>>& objects) {
        std::vector<std::string> names;
        for (const auto& object : objects) {
            // An empty reference becomes "none", so skipped templates show up in the comparison
            // with their position.
            names.push_back(object ? object->name() : "none");
        }
        return names;
    }

    std::filesystem::path previousRoot;
};

TEST_F(InstantiatorTest, MakesEachTemplateOnceUnderItsObjectWhenItStarts) {
    const auto host = Engine::GameObject::Create("Host");
    const auto instantiator = Instantiator::Create(*host, "SystemInstantiator");
    // Creating the instantiator makes nothing yet; the work waits for its start, which comes with
    // the next frame.
    EXPECT_THAT(instantiator->Instantiated, IsEmpty());

    Frame();

    // The size must be right before the elements are indexed, so this check ends the test on
    // failure.
    ASSERT_THAT(Names(instantiator->Instantiated), ElementsAre("Alpha(Clone)", "Beta(Clone)"));
    EXPECT_EQ(&instantiator->Instantiated[0]->transform().parent()->gameObject(), host.Get());
    EXPECT_EQ(instantiator->Instantiated[0]->transform().localPosition(), Engine::Vector3(1, 2, 3));

    // A second one, as in a reloaded main scene whose objects survived, makes nothing again.
    const auto again = Instantiator::Create(*Engine::GameObject::Create("Reloaded"), "SystemInstantiator");
    // Called directly, so no frame is needed. The result keeps one slot per template, left empty
    // where a copy already exists, so that positions still match the templates.
    again->Instantiate();
    EXPECT_THAT(Names(again->Instantiated), ElementsAre("none", "none"));
}

TEST_F(InstantiatorTest, InstantiateAllGivesTheComponentOfEachMadeObject) {
    Engine::LogCapture log;
    const auto instantiator = Make<Instantiator>("Host");
    // With this method the start makes nothing, and the copies come only from the call below.
    instantiator->method = Instantiator::Method::Never;
    instantiator->check = false;

    const auto components = instantiator->InstantiateAll<Instantiator>();

    // One entry comes back per copy, in template order, even if the copy lacks the component; the
    // second entry is such an empty one and is reported in the log.
    ASSERT_EQ(components.size(), 2u);
    EXPECT_TRUE(components[0]);
    EXPECT_EQ(components[0]->path, "Nowhere");
    EXPECT_FALSE(components[1]);
    EXPECT_TRUE(log.Contains("Instantiated object 'Beta(Clone)' has not component 'Vorn.Instantiator'"));
    // Without setParent the copies sit at the top level.
    EXPECT_EQ(instantiator->Instantiated[1]->transform().parent(), nullptr);
}

TEST_F(InstantiatorTest, DestroyAllRemovesWhatItMadeAndItself) {
    const auto instantiator = Make<Instantiator>("Host");
    instantiator->method = Instantiator::Method::Never;
    instantiator->Instantiate();
    // The list is copied because the references have to be checked after the instantiator itself
    // is gone.
    const auto made = instantiator->Instantiated;

    instantiator->DestroyAll();
    // The resource list is emptied at once, but the objects go only with the next frame, so the
    // instantiator can still be read here.
    EXPECT_THAT(instantiator->resources, IsEmpty());
    Frame();

    EXPECT_FALSE(made[0]);
    EXPECT_FALSE(made[1]);
    EXPECT_FALSE(instantiator);
}

// --- ExtensionsBase ---

struct LanguageCode {
    // Each value is checked in both directions, so two languages must not share a code in the list
    // below.
    DeviceLanguage language;
    std::string code;
};

class LanguageCodes : public ::testing::TestWithParam<LanguageCode> {};

TEST_P(LanguageCodes, GoBothWays) {
    EXPECT_EQ(ExtensionsBase::ToSmall(GetParam().language), GetParam().code);
    EXPECT_EQ(ExtensionsBase::ToLanguage(GetParam().code), GetParam().language);
}

// The codes do not follow the member names everywhere: Catalan stands for "ES-LATAM" and Unknown
// for "PT-BR". The last two rows have no code of their own; they give the member name in lower
// case, which the way back then reads as a name.
INSTANTIATE_TEST_SUITE_P(
    ExtensionsBase, LanguageCodes,
    ::testing::Values(
        LanguageCode{DeviceLanguage::Catalan, "ES-LATAM"}, LanguageCode{DeviceLanguage::English, "EN"},
        LanguageCode{DeviceLanguage::French, "FR"}, LanguageCode{DeviceLanguage::German, "DE"},
        LanguageCode{DeviceLanguage::Italian, "IT"}, LanguageCode{DeviceLanguage::Japanese, "JA"},
        LanguageCode{DeviceLanguage::Korean, "KO"}, LanguageCode{DeviceLanguage::Portuguese, "PT-EU"},
        LanguageCode{DeviceLanguage::Russian, "RU"}, LanguageCode{DeviceLanguage::Spanish, "ES-EU"},
        LanguageCode{DeviceLanguage::Thai, "TH"}, LanguageCode{DeviceLanguage::Turkish, "TR"},
        LanguageCode{DeviceLanguage::ChineseSimplified, "ZN"}, LanguageCode{DeviceLanguage::Unknown, "PT-BR"},
        LanguageCode{DeviceLanguage::Arabic, "arabic"},
        LanguageCode{DeviceLanguage::Hungarian, "hungarian"}));

TEST(ExtensionsBase, ToLanguageParsesOtherTextsAsMemberNamesIgnoringCase) {
    // Text is tried as a code first and then as a member name or number: "30" gives the member
    // with that value. Whatever fits neither, including empty and missing text, gives Afrikaans,
    // so callers cannot tell a bad text from that language.
    const std::vector<std::pair<std::optional<std::string>, DeviceLanguage>> cases{
        {"ARABIC", DeviceLanguage::Arabic},
        {"chinesesimplified", DeviceLanguage::ChineseSimplified},
        {"Hugarian", DeviceLanguage::Hungarian},
        {"30", DeviceLanguage::Russian},
        // Codes are case-sensitive, so the lower-case code is nothing.
        {"pt-br", DeviceLanguage::Afrikaans},
        {"en", DeviceLanguage::Afrikaans},
        {"Klingon", DeviceLanguage::Afrikaans},
        {"", DeviceLanguage::Afrikaans},
        {std::nullopt, DeviceLanguage::Afrikaans}};
    for (const auto& [text, language] : cases) {
        EXPECT_EQ(ExtensionsBase::ToLanguage(text), language) << text.value_or("(none)");
    }
}

// A localization service over a fixed table.
class TableLocalization : public StaticBehaviour, public ILocalization {
public:
    [[nodiscard]] Kind StaticType() const override { return Kind::Localization; }
    // A missing key is treated like an unknown one, and value is left untouched on failure.
    bool TryLocalize(const std::optional<std::string>& key, std::string& value) override {
        const auto found = key ? table.find(*key) : table.end();
        if (found == table.end()) {
            return false;
        }
        value = found->second;
        return true;
    }
    [[nodiscard]] const std::vector<DeviceLanguage>& GetAvailableLanguages() const override {
        return languages;
    }
    void SetSystemLanguage(DeviceLanguage) override {}
    [[nodiscard]] DeviceLanguage CurrentLanguage() const override { return DeviceLanguage::English; }

    // "shop" exists only as its variant "shop.1", while "both" has a plain entry and a variant, so
    // the two lookups can be told apart.
    std::map<std::string, std::string> table{
        {"play", "Play"}, {"shop.1", "Shop"}, {"both", "Both"}, {"both.1", "Both one"}};
    std::vector<DeviceLanguage> languages;
};

class Translation : public VornTest::VornFixture {};

TEST_F(Translation, FallsBackToTheFirstVariantThenToTheKey) {
    Engine::LogCapture log;  // each translation looks the service up again until it is found
    EXPECT_EQ(ExtensionsBase::Translate("play"), "play");  // no service yet

    // The earlier miss left nothing behind that would block the service registered now.
    Make<TableLocalization>("Localization");

    EXPECT_EQ(ExtensionsBase::Translate("play"), "Play");
    // The plain key is not in the table, so the text comes from "shop.1".
    EXPECT_EQ(ExtensionsBase::Translate("shop"), "Shop");
    // With both entries present the plain one wins, and "Both one" is not used.
    EXPECT_EQ(ExtensionsBase::Translate("both"), "Both");
    EXPECT_EQ(ExtensionsBase::Translate("missing"), "missing");
}

class Clocked : public VornTest::VornFixture {
protected:
    void SetNow(Engine::DateTime now) {
        // The date is captured by value, so the clock stands still until the next call.
        Engine::Clock::SetSource([now] { return now; });
    }
};

TEST_F(Clocked, CurrentTimeIsComputedOncePerFrame) {
    SetNow(Engine::DateTime(1970, 1, 2, 0, 0, 0, Engine::DateTimeKind::Utc));
    EXPECT_DOUBLE_EQ(ExtensionsBase::CurrentTime(), 86400.0);

    SetNow(Engine::DateTime(1970, 1, 3, 0, 0, 0, Engine::DateTimeKind::Utc));
    // The clock has moved a day, but no frame has run, so the cached 86400 is returned.
    EXPECT_DOUBLE_EQ(ExtensionsBase::CurrentTime(), 86400.0);
    // A direct conversion does not use the cache: two days after the epoch are 2 * 86400 = 172800
    // seconds.
    EXPECT_DOUBLE_EQ(ExtensionsBase::GetTimestamp(Engine::DateTime::UtcNow()), 2 * 86400.0);

    Frame();
    EXPECT_DOUBLE_EQ(ExtensionsBase::CurrentTime(), 2 * 86400.0);

    // A paused game's scaled time stands still, and so does the cached value.
    Engine::Time::SetTimeScale(0.0f);
    SetNow(Engine::DateTime(1970, 1, 4, 0, 0, 0, Engine::DateTimeKind::Utc));
    // A frame does run here, but the cache is refreshed only when scaled time has moved, so the
    // clock's new day is not seen.
    Frame();
    EXPECT_DOUBLE_EQ(ExtensionsBase::CurrentTime(), 2 * 86400.0);
}

TEST(ExtensionsBase, TimeTextsAndEpochConversions) {
    // Hours, minutes and seconds are padded to two digits on a 24-hour clock.
    EXPECT_EQ(ExtensionsBase::GetTimeString(Engine::DateTime(2020, 5, 1, 7, 5, 9)), "07:05:09");
    EXPECT_EQ(ExtensionsBase::GetTimeString(Engine::DateTime(2020, 5, 1, 23, 59, 0)), "23:59:00");
    // Tests run with the UTC time zone, where local time is UTC.
    EXPECT_EQ(ExtensionsBase::ToDateTime(int64_t{86400 + 3600}), Engine::DateTime(1970, 1, 2, 1, 0, 0));
    // Going to a date and back must not shift the value, which holds for a time given as a
    // floating-point number too.
    EXPECT_DOUBLE_EQ(ExtensionsBase::GetTimestamp(ExtensionsBase::ToDateTime(1.5e9)), 1.5e9);
}

TEST(ExtensionsBase, RichTextTags) {
    // The tags nest in a fixed order whatever the order in the format: color inside, then size,
    // then style. In "b,i" each later style wraps the earlier one. Names of settings ignore case,
    // unknown settings and those without a value are skipped, and of two equal settings the last
    // one counts.
    const std::vector<std::pair<std::string, std::string>> formats{
        {"color:cyan", "<color=cyan>hi</color>"},
        {"style:b,i", "<i><b>hi</b></i>"},
        {"Style:b;SIZE:12;color:#FF0000FF", "<b><size=12><color=#FF0000FF>hi</color></size></b>"},
        {"weight:bold;color;size:10", "<size=10>hi</size>"},
        {"color:red;color:blue", "<color=blue>hi</color>"},
        {"", "hi"}};
    for (const auto& [format, expected] : formats) {
        EXPECT_EQ(ExtensionsBase::FormatString("hi", format), expected) << format;
    }
    // A color value is written as eight hexadecimal digits with alpha last, so opaque red ends in
    // FF.
    EXPECT_EQ(ExtensionsBase::Color("hi", Engine::Color(1.0f, 0.0f, 0.0f, 1.0f)),
              "<color=#FF0000FF>hi</color>");
    EXPECT_EQ(ExtensionsBase::Size("hi", 12.5f), "<size=12.5>hi</size>");
}

TEST(ExtensionsBase, ExtractNumberReadsNumbersOfAnyWidthAndNumberTexts) {
    // The long value is 2 to the 40th, 1099511627776, which does not fit in 32 bits and would show
    // a narrowing on the way to double.
    const Dictionary data{{"text", "2.5"},  {"word", "many"}, {"int", int32_t{3}}, {"long", int64_t{1} << 40},
                          {"double", 0.25}, {"float", 0.5f},  {"bool", true}};
    // A text that is no number and a bool both read as 0, so the result alone does not tell them
    // from a real zero.
    const std::vector<std::pair<std::string, double>> cases{
        {"text", 2.5},    {"word", 0.0},  {"int", 3.0}, {"long", 1099511627776.0},
        {"double", 0.25}, {"float", 0.5}, {"bool", 0.0}};
    for (const auto& [key, expected] : cases) {
        EXPECT_DOUBLE_EQ(ExtensionsBase::ExtractNumber(&data, key), expected) << key;
    }

    Engine::LogCapture log;
    EXPECT_EQ(ExtensionsBase::ExtractNumber(&data, "absent"), 0.0);
    EXPECT_TRUE(log.Contains("Key was not found 'absent'", LogLevel::Warning));
    // A null dictionary also gives 0 but is logged as an error, where an absent key is only a
    // warning.
    EXPECT_EQ(ExtensionsBase::ExtractNumber(nullptr, "int"), 0.0);
    EXPECT_TRUE(log.Contains("Dictionary is null! 'int'", LogLevel::Error));
}

TEST(ExtensionsBase, ExtractWantsExactlyTheTypeAndReadsEnumerationsByName) {
    // The types are registered before the first read, because the enumeration is looked up by
    // member name and the log prints type names.
    RegisterVornTypes();
    const Dictionary data{{"level", int32_t{4}},
                          {"big", int64_t{4}},
                          {"name", "Ann"},
                          {"kind", "analytics"},
                          {"typed", Kind::Files}};
    Engine::LogCapture log;

    EXPECT_EQ(ExtensionsBase::Extract<int32_t>(&data, "level", -1), 4);
    EXPECT_EQ(ExtensionsBase::Extract<std::string>(&data, "name", ""), "Ann");
    // The text is lower case and still matches the member, so names are compared without regard to
    // case.
    EXPECT_EQ(ExtensionsBase::Extract<Kind>(&data, "kind", Kind::UI), Kind::Analytics);
    EXPECT_EQ(ExtensionsBase::Extract<Kind>(&data, "typed", Kind::UI), Kind::Files);
    // Four matching reads leave no warning, so the ones checked below come from the failing reads.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);

    // A 64-bit 4 would fit, but it is not converted: the stored type has to match and the default
    // is returned.
    EXPECT_EQ(ExtensionsBase::Extract<int32_t>(&data, "big", -1), -1);
    EXPECT_TRUE(log.Contains("Can't convert 'big' to format 'int', it 'long'", LogLevel::Warning));
    // "Ann" is text, so it is tried as a member name, and the default is returned because there is
    // none.
    EXPECT_EQ(ExtensionsBase::Extract<Kind>(&data, "name", Kind::UI), Kind::UI);
    EXPECT_EQ(ExtensionsBase::Extract<int32_t>(&data, "absent", 9), 9);
    EXPECT_TRUE(log.Contains("Key was not found 'absent'", LogLevel::Warning));
    EXPECT_EQ(ExtensionsBase::Extract<int32_t>(nullptr, "level", 9), 9);
    // Here a null dictionary is only a warning, unlike in ExtractNumber.
    EXPECT_TRUE(log.Contains("Dictionary is null! 'level'", LogLevel::Warning));
}

TEST(ExtensionsBase, GetCountsTheArgumentsOfTheTypeSkippingNone) {
    RegisterAnalyticsHubTypes();
    const auto hub = std::make_shared<AnalyticsBase>();
    const auto plain = std::make_shared<StaticBehaviour>();
    // The index given to Get counts only arguments that match its type. For bool, index 0 is the
    // true at position 1 and index 1 the false at position 3; the leading null is not counted for
    // any type tried here.
    const Parameters parameters{nullptr, true, CONSOLE::Cheat::EnableAds, false, hub, plain, int32_t{5}};

    EXPECT_TRUE(ExtensionsBase::Get<bool>(parameters, 0));
    EXPECT_FALSE(ExtensionsBase::Get<bool>(parameters, 1));
    EXPECT_EQ(ExtensionsBase::Get<CONSOLE::Cheat>(parameters, 0), CONSOLE::Cheat::EnableAds);
    EXPECT_EQ(ExtensionsBase::Get<int32_t>(parameters, 0), 5);
    EXPECT_EQ(ExtensionsBase::Get<int64_t>(parameters, 0), 0);  // not of that width
    // There is only one cheat among the arguments, so index 1 finds nothing and gives the default
    // value.
    EXPECT_EQ(ExtensionsBase::Get<CONSOLE::Cheat>(parameters, 1), CONSOLE::Cheat::None);
    // Objects count when they derive from T, or when T derives from them (which gives none).
    EXPECT_EQ(ExtensionsBase::Get<std::shared_ptr<StaticBehaviour>>(parameters, 1), plain);
    // The hub is also a StaticBehaviour, which is why plain was number 1 in the check above and
    // not number 0.
    EXPECT_EQ(ExtensionsBase::Get<std::shared_ptr<AnalyticsBase>>(parameters, 0), hub);
    // The plain object takes index 1 because AnalyticsBase derives from its type, but it is not an
    // AnalyticsBase, so the cast gives null.
    EXPECT_EQ(ExtensionsBase::Get<std::shared_ptr<AnalyticsBase>>(parameters, 1), nullptr);
}

class MessageBus : public VornTest::VornFixture {};

TEST_F(MessageBus, GoesThroughTheObjectRegisteredUnderTheKind) {
    const auto listener = std::make_shared<Listener>();
    EXPECT_FALSE(ExtensionsBase::Exists(Kind::Files));
    ExtensionsBase::AddSubscriber(Kind::Files, RefOf(listener));  // nothing there: nothing happens
    ExtensionsBase::Reaction(Kind::Files, 3);
    // Unlike subscribing and Reaction, sending an event to a kind without an object throws, so
    // callers have to check Exists first.
    EXPECT_THROW(ExtensionsBase::Event(Kind::Files, 3), Engine::InvalidOperationException);

    const auto service = Make<Service<Kind::Files>>("Files");
    EXPECT_TRUE(ExtensionsBase::Exists(Kind::Files));
    EXPECT_EQ(ExtensionsBase::Instance(Kind::Files).get(), static_cast<IStatic*>(service.Get()));
    ExtensionsBase::AddSubscriber(Kind::Files, RefOf(listener));
    // Event reaches the service's subscribers, whereas Reaction is delivered to the service
    // itself. Messages 5 and 6 therefore end up in different lists.
    ExtensionsBase::Event(Kind::Files, 5, {Kind::UI});
    ExtensionsBase::Reaction(Kind::Files, 6, {Kind::UI});
    ExtensionsBase::RemoveSubscriber(Kind::Files, RefOf(listener));
    // Sent after the listener was removed, so 7 must not appear among its messages.
    ExtensionsBase::Event(Kind::Files, 7, {Kind::UI});

    EXPECT_THAT(listener->Kinds(), ElementsAre(std::pair(5, Kind::UI)));
    ASSERT_EQ(service->messages.size(), 1u);
    EXPECT_EQ(service->messages[0].first, 6);
}

class Transforms : public VornTest::VornFixture {};

TEST_F(Transforms, SetGlobalScaleGivesTheWorldScaleUnderAScaledParent) {
    const auto parent = Engine::GameObject::Create("Parent");
    parent->transform().SetLocalScale({2.0f, 4.0f, 0.5f});
    const auto child = Engine::GameObject::Create("Child");
    child->transform().SetParent(&parent->transform(), false);

    // The local scale is the wanted scale divided by the parent's: 1/2, 2/4 and 3/0.5, that is
    // 0.5, 0.5 and 6.
    ExtensionsBase::SetGlobalScale(child->transform(), {1.0f, 2.0f, 3.0f});
    const Engine::Vector3 world = child->transform().lossyScale();
    EXPECT_FLOAT_EQ(world.x, 1.0f);
    EXPECT_FLOAT_EQ(world.y, 2.0f);
    EXPECT_FLOAT_EQ(world.z, 3.0f);

    // The transform's own scale is part of its world-to-local matrix.
    ExtensionsBase::SetGlobalScale(child->transform(), {1.0f, 1.0f, 1.0f}, {3.0f, 1.0f, 1.0f});
    // The child's world scale on x was 1 before the call, so dividing by it changes nothing and 1
    // * 3 = 3 is stored.
    EXPECT_FLOAT_EQ(child->transform().localScale().x, 3.0f);
    // With the local scale back at one, the world scale on x is the parent's 2, and the same call
    // gives 3 / 2 = 1.5. The result thus depends on the scale the transform had before the call.
    child->transform().SetLocalScale(Engine::Vector3::one());
    ExtensionsBase::SetGlobalScale(child->transform(), {1.0f, 1.0f, 1.0f}, {3.0f, 1.0f, 1.0f});
    EXPECT_FLOAT_EQ(child->transform().localScale().x, 1.5f);
    EXPECT_EQ(ExtensionsBase::XZ({1.0f, 2.0f, 3.0f}), Engine::Vector2(1.0f, 3.0f));
}

// --- The other helpers ---

TEST(ActionUtils, ReplacesTheFieldBeforeCallingTheOldCallback) {
    Engine::Action<> field;
    int calls = 0;
    const Engine::Action<> counting = [&calls] { ++calls; };
    // There is no old callback to run, and the new one is stored without being called.
    ActionUtils::ResetAndCall(field, counting);  // an unset field only takes the new value
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(field, counting);

    // A callback that stores a new callback keeps it.
    const Engine::Action<> replacement = [] {};
    field = [&] {
        ++calls;
        field = replacement;
    };
    // The field is emptied first and the old callback runs after that. In the other order,
    // clearing the field would wipe out the replacement that the callback has just stored.
    ActionUtils::ResetAndCall(field);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(field, replacement);

    Engine::Action<int, std::string> twoValues = [&calls](int value, const std::string& text) {
        calls += value + static_cast<int>(text.size());
    };
    ActionUtils::ResetAndCall(twoValues, 10, std::string("abc"));
    // The count was 1, and the callback adds 10 plus the 3 characters of "abc".
    EXPECT_EQ(calls, 14);
    EXPECT_FALSE(twoValues);
}

TEST(MathUtils, LerpFloat) {
    EXPECT_FLOAT_EQ(MathUtils::LerpFloat(10.0f, 0.0f, 1.5f, true), 0.0f);
    // Without the clamp the step runs past the end: 10 + (0 - 10) * 1.5 = -5. With it, the step is
    // held at 1 and the result at 0.
    EXPECT_FLOAT_EQ(MathUtils::LerpFloat(10.0f, 0.0f, 1.5f, false), -5.0f);
    // The clamp works at the lower end too: a step of -1 is taken as 0, which gives the start
    // value.
    EXPECT_FLOAT_EQ(MathUtils::LerpFloat(10.0f, 0.0f, -1.0f, true), 10.0f);
    EXPECT_FLOAT_EQ(MathUtils::LerpFloat(2.0f, 4.0f, 0.25f, true), 2.5f);
    // Step 15 on [10, 20] is halfway from 100 to 200.
    EXPECT_FLOAT_EQ(MathUtils::LerpFloat(10.0f, 100.0f, 20.0f, 200.0f, 15.0f, true), 150.0f);
    // Step 30 lies at (30 - 10) / (20 - 10) = 2 intervals, so without the clamp the value is 100 +
    // 2 * 100 = 300.
    EXPECT_FLOAT_EQ(MathUtils::LerpFloat(10.0f, 100.0f, 20.0f, 200.0f, 30.0f, false), 300.0f);
}

TEST(CommonUtils, ListsElementsEntry) {
    using Entry = CommonUtils::ElementsEntry;
    using Lines = std::vector<std::string>;
    // One list is a part of the other only if it matches from the first element on: "a", "x"
    // shares its start with "a", "b", "c" and still gives None. An empty list is the start of any
    // non-empty one, and two empty lists are equal.
    const std::vector<std::tuple<Lines, Lines, Entry>> cases{
        {{"a", "b"}, {"a", "b", "c"}, Entry::FirstIsAPartOfSecond},
        {{"a", "b", "c"}, {"a", "b"}, Entry::SecondIsAPartOfFirst},
        {{"a", "x"}, {"a", "b"}, Entry::None},
        {{"a", "x"}, {"a", "b", "c"}, Entry::None},
        {{"a", "b"}, {"a", "b"}, Entry::Equals},
        {{}, {}, Entry::Equals},
        {{}, {"a"}, Entry::FirstIsAPartOfSecond}};
    for (const auto& [first, second, expected] : cases) {
        EXPECT_EQ(CommonUtils::GetListsElementsEntry(first, second), expected);
    }
}

TEST(StringUtils, CommonStartsOfLines) {
    using Lines = std::vector<std::string>;
    // The lines agree up to "Assets/U", as case matters, and the result is cut back to the last
    // separator so that no partial name is left.
    EXPECT_EQ(StringUtils::FindCommonLinesStarting({"Assets/UI/a.png", "Assets/Ui/b.png"}, "/"), "Assets/");
    EXPECT_EQ(StringUtils::FindCommonLinesStarting({"Assets/UI/a.png", "Assets/UI/b.png"}, "/"),
              "Assets/UI/");
    // The common "ab" holds no separator, so nothing remains of it.
    EXPECT_EQ(StringUtils::FindCommonLinesStarting({"abc", "abd"}, "/"), "");
    // Each character of the last argument is a separator on its own, so the cut falls after the
    // hyphen and not after the dot.
    EXPECT_EQ(StringUtils::FindCommonLinesStarting({"a.b-c", "a.b-d"}, ".-"), "a.b-");
    EXPECT_EQ(StringUtils::FindCommonLinesStarting({}, "/"), "");

    std::string common;
    EXPECT_EQ(StringUtils::CutCommonStartingLines({"x/y/a", "x/y/b"}, common, "/"), (Lines{"a", "b"}));
    EXPECT_EQ(common, "x/y/");
    EXPECT_EQ(StringUtils::CutCommonStartingLines({"a", "b"}, common, "/"), (Lines{"a", "b"}));
    // The output is overwritten even when nothing is shared, so "x/y/" from the call before does
    // not linger.
    EXPECT_EQ(common, "");

    EXPECT_TRUE(StringUtils::IsLinesHasChar({"ab", "cb"}, 'b', 1));
    // The second line has no character at index 1, which counts as a mismatch and not as an error.
    EXPECT_FALSE(StringUtils::IsLinesHasChar({"ab", "c"}, 'b', 1));
    // With no lines there is nothing to contradict the check, so the answer is true.
    EXPECT_TRUE(StringUtils::IsLinesHasChar({}, 'b', 1));
}

TEST(StringUtils, PathsAndTheirPlaceFromADirectory) {
    using Lines = std::vector<std::string>;
    // Empty parts from leading or doubled slashes are dropped; the flag in the next call leaves
    // out the last part, here the file name.
    EXPECT_EQ(StringUtils::SeparatePath("/a//b/c.txt", false), (Lines{"a", "b", "c.txt"}));
    EXPECT_EQ(StringUtils::SeparatePath("/a//b/c.txt", true), (Lines{"a", "b"}));
    // Only separators are given, so no part is left, and dropping the last one from an empty list
    // must work too.
    EXPECT_EQ(StringUtils::SeparatePath("//", true), Lines{});

    Lines children, parents, external;
    std::optional<std::string> own, nearest;
    StringUtils::SeparateParentChildPaths(
        "Assets/UI",
        {"Assets/UI/Icons/x.png", "Assets/a.json", "b.json", "Other/c.json", "Assets/UI/d.json", "e.json"},
        children, parents, external, own, nearest);

    // Only files in deeper folders are children. The file lying directly in "Assets/UI" is
    // returned through own and is not in this list.
    EXPECT_EQ(children, Lines{"Assets/UI/Icons/x.png"});
    // A parent is a file in a folder on the way up, so those at the top level count as well, and
    // they keep their input order.
    EXPECT_EQ(parents, (Lines{"Assets/a.json", "b.json", "e.json"}));
    // "Other" is not on the path to "Assets/UI", so its file belongs to neither side.
    EXPECT_EQ(external, Lines{"Other/c.json"});
    EXPECT_EQ(own, "Assets/UI/d.json");
    EXPECT_EQ(nearest, "b.json");
}

}  // namespace
