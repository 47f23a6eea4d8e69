/*
 * Checks how a table of translated items turns keys into text: which language a start picks, what
 * a lookup answers when a translation is missing, how label groups follow a language change, and
 * how items pass through dictionaries and back. The service cases put a small table on a new
 * object, set the device language or platform where it matters, and then run one frame, because
 * the language is chosen when the service starts. Lookups go either straight to the service or
 * through the static helpers, which find the running one by themselves. The dictionary cases work
 * on the items alone and run no frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/Text.h"
#include "shell/localization/Localization.h"
#include "shell/localization/LocalizationRegistration.h"
#include "shell/localization/Localizator.h"
#include "shell/localization/LocalizedItem.h"
#include "shell/vorn/BehaviourBase.h"
#include "shell/vorn/ExtensionsBase.h"
#include "shell/vorn/StaticContainer.h"
#include "tests/shell/ShellFixture.h"

namespace LocalizationTest {

using Engine::LogLevel;
using Engine::Ref;
using Vorn::ExtensionsBase;

// Keeps the values as a list in the given order. One language may appear twice, which the
// serialization case below relies on.
LocalizedItem Item(std::string key, std::vector<TranslatedValue> values) {
    LocalizedItem item;
    item.key = std::move(key);
    item.SetValues(std::move(values));
    return item;
}

// Hears the messages of the sender it subscribes to.
class Listener : public Vorn::ISubscriber {
public:
    std::string Description() const override { return "listener"; }
    void SetDescription(std::string) override {}
    // Keeps the message number and drops the parameters, so a test can compare both the order and
    // the number of messages.
    void Reaction(int32_t message, const Vorn::Parameters&) override { messages.push_back(message); }

    std::vector<int32_t> messages;
};

class LocalizationService : public ShellFixture {
protected:
    // The looped tests call this again for each row of their tables, so every step here has to
    // bear being repeated within one test.
    void SetUp() override {
        ShellFixture::SetUp();
        RegisterLocalizationTypes();
        // The macro must expand to a string literal, since the compiler joins it with the
        // "/assets" next to it.
        Engine::Resources::SetRoot(CREAMLINE_SOURCE_DIR "/assets");
    }

    // Keeps the service's info lines out of the test output.
    Engine::LogCapture quiet;

    // A service over a small table: "play" in English and French, "quit" in English only, "bonjour" in
    // French only. It starts in the next frame.
    Ref<Localization> Create(std::vector<DeviceLanguage> available = {DeviceLanguage::English,
                                                                      DeviceLanguage::French}) {
        const auto object = Engine::GameObject::Create("Localization");
        const auto service = object->AddComponent<Localization>();
        // The items and languages go in before a frame runs, so the start already works from them.
        // A test may still swap the items between Create() and Frame(), as the lookup test does.
        service->SetItems(
            {Item("play", {{DeviceLanguage::English, "Play"}, {DeviceLanguage::French, "Jouer"}}),
             Item("quit", {{DeviceLanguage::English, "Quit"}}),
             Item("bonjour", {{DeviceLanguage::French, "Bonjour"}})});
        service->SetAvailableLanguages(std::move(available));
        return service;
    }

    // Advances the clock by a fixed sixtieth of a second and then runs the scene, so results don't
    // depend on real time. Components added since the last frame get their start here, which is
    // why the tests call it before they look at any text.
    static void Frame() {
        Engine::Time::BeginFrame(1.0 / 60.0);
        Engine::SceneRuntime::RunFrame();
    }

    // A label group on its own object with one label per key, each on a text of its own.
    static Ref<Localizator> Labels(const std::vector<std::string>& keys,
                                   std::vector<Ref<Engine::Text>>& texts) {
        const auto object = Engine::GameObject::Create("Screen");
        std::vector<LocalizationLabel> labels;
        for (const std::string& key : keys) {
            const auto child = Engine::GameObject::Create(key);
            child->transform().SetParent(&object->transform());
            // Texts are appended to the caller's list, so texts[i] belongs to keys[i] only if the
            // list was empty on entry.
            texts.push_back(child->AddComponent<Engine::Text>());
            // The last member, the rich text, stays empty here, so the label writes to its plain
            // text.
            labels.push_back({key, texts.back(), {}});
        }
        const auto group = object->AddComponent<Localizator>();
        // The labels are set before the next frame, in which the group starts and translates them.
        group->SetLabels(std::move(labels));
        return group;
    }

    // Takes no service, so each use also checks that the helper finds the one that is running.
    static std::string Translate(const std::string& key) { return ExtensionsBase::Translate(key); }
};

// A lookup falls back in three steps. For "bonjour", which has French only, an offered French
// gives "Bonjour"; with French not offered there is no English value either, so the key itself
// comes back. "quit" has English only and reads "Quit" in all three rows.
TEST_F(LocalizationService, KeysShowTheDeviceLanguageWhenOfferedElseEnglishElseTheKey) {
    const struct {
        const char* name;
        DeviceLanguage device;
        std::vector<DeviceLanguage> available;
        std::string play, quit, bonjour;
    } cases[] = {
        {"French offered",
         DeviceLanguage::French,
         {DeviceLanguage::English, DeviceLanguage::French},
         "Jouer",
         "Quit",
         "Bonjour"},
        {"French not offered",
         DeviceLanguage::French,
         {DeviceLanguage::English, DeviceLanguage::Russian},
         "Play",
         "Quit",
         "bonjour"},
        {"Russian offered, never translated",
         DeviceLanguage::Russian,
         {DeviceLanguage::English, DeviceLanguage::Russian},
         "Play",
         "Quit",
         "bonjour"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // One test body goes through three starts, so the fixture is set up again before each row
        // sets its language and makes its own service.
        SetUp();
        Engine::Application::SetSystemLanguage(each.device);
        const auto service = Create(each.available);
        Frame();
        // The current language remains the device's even when the table had to fall back: the
        // second row reports French while "play" reads "Play".
        EXPECT_EQ(service->CurrentLanguage(), each.device);
        EXPECT_EQ(Translate("play"), each.play);
        EXPECT_EQ(Translate("quit"), each.quit);
        EXPECT_EQ(Translate("bonjour"), each.bonjour);
    }
}

// The start first builds the table for Unknown and then again for English, which is why both info
// lines are expected.
TEST_F(LocalizationService, AnUnknownDeviceLanguageRebuildsTheTableInEnglishAndTellsTheSubscribers) {
    Engine::Application::SetSystemLanguage(DeviceLanguage::Unknown);
    const auto service = Create();
    const auto listener = std::make_shared<Listener>();
    // Subscribing comes before the frame, or the message sent during the start would be missed.
    service->AddSubscriber(Ref<Vorn::ISubscriber>(listener));
    Engine::LogCapture log;
    Frame();

    EXPECT_EQ(service->CurrentLanguage(), DeviceLanguage::English);
    EXPECT_TRUE(log.Contains("Localization inited: Unknown", LogLevel::Info));
    EXPECT_TRUE(log.Contains("Localization inited: English", LogLevel::Info));
    // Comparing the whole list also proves that the two builds send a single message between them.
    EXPECT_EQ(listener->messages, std::vector<int32_t>{static_cast<int32_t>(Vorn::Message::TranslateAll)});
    EXPECT_EQ(Translate("play"), "Play");
}

// The device language is French in each row, so English or Russian can only come from the
// platform. Android shows the device language getting through.
TEST_F(LocalizationService, TheStartChoosesByPlatformBeforeTheDeviceLanguage) {
    const struct {
        Engine::RuntimePlatform platform;
        DeviceLanguage expected;
    } cases[] = {
        {Engine::RuntimePlatform::WindowsPlayer, DeviceLanguage::English},
        {Engine::RuntimePlatform::WindowsEditor, DeviceLanguage::Russian},
        {Engine::RuntimePlatform::Android, DeviceLanguage::French},
    };
    for (const auto& each : cases) {
        SetUp();
        Engine::Application::SetSystemLanguage(DeviceLanguage::French);
        Engine::Application::SetPlatform(each.platform);
        const auto service = Create();
        Frame();
        // The rows have no names, so the platform's number is printed to tell which one failed.
        EXPECT_EQ(service->CurrentLanguage(), each.expected) << static_cast<int>(each.platform);
    }
}

TEST_F(LocalizationService, LookupsAnswerTheCurrentTableAndTheLaterOfTwoItemsWins) {
    const auto service = Create();
    // Replaces the whole table from Create() rather than adding to it; the failed lookup of "quit"
    // further down depends on this.
    service->SetItems(
        {Item("play", {{DeviceLanguage::English, "Play"}}), Item("play", {{DeviceLanguage::English, "Go"}})});
    Frame();
    std::string value;
    EXPECT_TRUE(service->TryLocalize("play", value));
    EXPECT_EQ(value, "Go");
    for (const std::optional<std::string>& key :
         {std::optional<std::string>(""), std::optional<std::string>()}) {
        // Neither key finds an item, yet the lookup still writes its output: "none" takes the
        // place of the "Go" left by the earlier success. Callers must therefore go by the returned
        // bool and not expect their old value to survive.
        EXPECT_FALSE(service->TryLocalize(key, value));
        EXPECT_EQ(value, "none");
    }
    EXPECT_FALSE(service->TryLocalize("quit", value));
    // The service is what the game's behaviours find under its kind.
    EXPECT_EQ(Vorn::BehaviourBase::Localizator().get(), static_cast<ILocalization*>(service.Get()));
}

// Follows one group through its start and a language change, then checks that a later group joins
// in and a destroyed one drops out.
TEST_F(LocalizationService, LabelsTranslateWhenTheyStartAndAgainOnEveryLanguageChange) {
    Engine::Application::SetSystemLanguage(DeviceLanguage::English);
    const auto service = Create();
    std::vector<Ref<Engine::Text>> texts;
    const auto group = Labels({"play", "quit", "bonjour"}, texts);
    Frame();
    EXPECT_EQ(texts[0]->text(), "Play");
    EXPECT_EQ(texts[2]->text(), "bonjour");

    // The change reaches the labels within this call, so the texts are checked without running a
    // frame. "quit" has no French value and keeps its English one.
    service->SetSystemLanguage(DeviceLanguage::French);
    EXPECT_EQ(texts[0]->text(), "Jouer");
    EXPECT_EQ(texts[1]->text(), "Quit");
    EXPECT_EQ(texts[2]->text(), "Bonjour");

    // A group made later translates itself when it starts; a destroyed one is no longer told.
    std::vector<Ref<Engine::Text>> later;
    Labels({"play"}, later);
    Frame();
    EXPECT_EQ(later[0]->text(), "Jouer");
    // Destroys the object at once instead of at a later frame, so the group is already
    // unsubscribed when the next language change is sent.
    Engine::DestroyImmediate(group->gameObject());
    service->SetSystemLanguage(DeviceLanguage::English);
    EXPECT_EQ(later[0]->text(), "Play");
    // The one subscriber left is the later group.
    EXPECT_EQ(service->Subscribers().size(), 1u);
}

TEST_F(LocalizationService, ALabelWithoutAPlainTextSetsItsRichText) {
    Create();
    const auto object = Engine::GameObject::Create("Screen");
    const auto rich = object->AddComponent<Engine::Text>();
    const auto group = object->AddComponent<Localizator>();
    // The middle member, the plain text, is left empty, so the translation has to go to the rich
    // text in third place.
    group->SetLabels({{"play", {}, rich}});
    Frame();
    EXPECT_EQ(rich->text(), "Play");
}

TEST_F(LocalizationService, RichTextGroupsReportMissingAndSharedLabelsAndTranslateTheRest) {
    Create();
    const auto object = Engine::GameObject::Create("Popup");
    const auto titleObject = Engine::GameObject::Create("Title");
    const auto title = titleObject->AddComponent<Engine::Text>();
    const auto group = object->AddComponent<LocalizatorRichText>();
    // One label is sound, one has no text, and one shares the first label's text. The group has to
    // report the last two without giving up on the others.
    group->SetLabels({{"play", title}, {"quit", {}}, {"quit", title}});
    // Opened after SetLabels and before the frame, so the messages found below come from the
    // group's start and not from setting the labels.
    Engine::LogCapture log;
    Frame();

    // A label without a text has no object of its own to name, so the message names the group's
    // object, Popup. The shared label can name both Title and Popup.
    EXPECT_TRUE(log.Contains("Label Popup is null!!!", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Label Title is already localized!!! on object Popup", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Text field for key 'quit' was not found!", LogLevel::Error));
    // Every label is translated in order, the reported ones included: the shared text ends with "quit".
    EXPECT_EQ(title->text(), "Quit");
}

// Guards the shipped data: a new key that lacks either language fails here with its name printed.
TEST_F(LocalizationService, TheGamesTableOffersEnglishAndRussianForEveryKey) {
    const auto original = Engine::Resources::Load<Engine::GameObject>("SystemInstantiator/Localization");
    ASSERT_NE(original, nullptr);
    // The list is read from the loaded original, which needs no start for that. Lookups need a
    // running service, so a copy is instantiated further down.
    const auto table = original->GetComponent<Localization>();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->AvailableLanguages(),
              (std::vector<DeviceLanguage>{DeviceLanguage::English, DeviceLanguage::Russian}));
    for (const LocalizedItem& item : table->Items()) {
        EXPECT_NE(item.GetValue(DeviceLanguage::English), nullptr) << item.key;
        EXPECT_NE(item.GetValue(DeviceLanguage::Russian), nullptr) << item.key;
    }

    Engine::Application::SetSystemLanguage(DeviceLanguage::Russian);
    Engine::Instantiate(Ref<Engine::GameObject>(original));
    Frame();
    for (const char* key : {"label_no_video", "label_level", "label_hold_to_decorate",
                            "label_tap_to_finalize", "label_continue", "label_no_thanks"}) {
        // A key the table lacks would come back unchanged, so any other answer proves that the key
        // was found.
        EXPECT_NE(Translate(key), key);
    }
    EXPECT_EQ(Translate("label_continue"), "ПРОДОЛЖИТЬ");
}

TEST(LocalizationTable, ItemsSerializeByLanguageCodeAndReadTheirTranslationsBack) {
    RegisterLocalizationTypes();
    // A value built from a language alone gets a placeholder text that names the language.
    EXPECT_EQ(TranslatedValue(DeviceLanguage::Russian).value, "TODO: Russian");
    // Makes one placeholder value for each listed language. Both count as values, but neither is
    // written out when the item is serialized.
    const LocalizedItem placeholders("menu", 0, {DeviceLanguage::English, DeviceLanguage::Unknown});
    EXPECT_EQ(placeholders.Values().size(), 2u);
    EXPECT_EQ(placeholders.Serialize().Count(), 0);

    // English appears twice on purpose, to show which of the two values each way of reading
    // returns.
    LocalizedItem item = Item("play", {{DeviceLanguage::English, "Play"},
                                       {DeviceLanguage::Russian, "Играть"},
                                       {DeviceLanguage::English, "Start"}});
    Engine::LogCapture log;
    const Vorn::Dictionary serialized = item.Serialize();
    EXPECT_TRUE(log.Contains("Item Start lang EN has double translation! check It!", LogLevel::Error));
    // The dictionary has room for one text per language code, so the later English value replaces
    // the earlier and the clash is logged as an error.
    EXPECT_EQ(*serialized.at("EN").AsText(), "Start");
    EXPECT_EQ(*serialized.at("RU").AsText(), "Играть");
    EXPECT_EQ(item.LocalizedValues().at(DeviceLanguage::English).value, "Start");
    // GetValue answers with the first match in the list, "Play", while LocalizedValues and the
    // serialized form hold the last, "Start".
    EXPECT_EQ(item.GetValue(DeviceLanguage::English)->value, "Play");

    Vorn::Dictionary update;
    update["EN"] = "Go";
    // This code matches no known language, so its text is filed under Unknown instead of being
    // dropped.
    update["PT-BR"] = "Jogar";
    // A null doesn't skip the language: French still gets an entry.
    update["FR"] = nullptr;
    item.Deserealize(update);
    EXPECT_EQ(item.LocalizedValues().at(DeviceLanguage::English).value, "Go");
    EXPECT_EQ(item.LocalizedValues().at(DeviceLanguage::Unknown).value, "Jogar");
    EXPECT_EQ(item.LocalizedValues().at(DeviceLanguage::French).value, "");
    // Three values were there before. English is updated in place, while Unknown and French are
    // added, so 3 + 2 = 5.
    EXPECT_EQ(item.Values().size(), 5u);
    // Part of a text is enough for a match: "Jog" occurs in the translation "Jogar" and "pla" in
    // the key "play".
    EXPECT_TRUE(item.Contains("Jog"));
    EXPECT_TRUE(item.Contains("pla"));
    EXPECT_FALSE(item.Contains("xyz"));
}

TEST_F(LocalizationService, TheTableSerializesByKeyAndMergesWhatItReadsBack) {
    const auto service = Create();
    service->SetItems({Item("play", {{DeviceLanguage::English, "Play"}}),
                       Item("play", {{DeviceLanguage::English, "Go"}}),
                       Item("quit", {{DeviceLanguage::English, "Quit"}})});
    Engine::LogCapture log;
    // Two items share the key "play", so the second overwrites the first in the result and the
    // clash is logged twice, once with the key and once with the value that won.
    const Vorn::Dictionary table = service->Serialize();
    EXPECT_TRUE(log.Contains("Localization/Serialize It Is contains equal keys in dictionary: play",
                             LogLevel::Error));
    EXPECT_TRUE(log.Contains("Localization/Serialize double key! play value [EN: Go]", LogLevel::Error));
    EXPECT_EQ(*table.at("play").AsDictionary()->at("EN").AsText(), "Go");

    Vorn::Dictionary russian;
    russian["RU"] = "Выход";
    Vorn::Dictionary incoming;
    // "quit" is already in the table and gains a Russian value; "new" is not, so it becomes an
    // item of its own.
    incoming["quit"] = russian;
    incoming["new"] = russian;
    service->Deserealize(incoming);
    // Merging keeps both "play" items, updates "quit" in its place at index 2 and appends "new" at
    // index 3: 3 + 1 = 4.
    ASSERT_EQ(service->Items().size(), 4u);
    EXPECT_EQ(service->Items()[2].GetValue(DeviceLanguage::Russian)->value, "Выход");
    EXPECT_EQ(service->Items()[3].key, "new");
}

// Names are compared letter for letter, case included, so "french" is not taken for French and
// gets the English default.
TEST(LocalizationTable, SystemLanguageNamesMatchExactlyElseEnglish) {
    EXPECT_EQ(Localization::GetSystemLanguage("French"), DeviceLanguage::French);
    EXPECT_EQ(Localization::GetSystemLanguage("Hugarian"), DeviceLanguage::Hungarian);
    EXPECT_EQ(Localization::GetSystemLanguage("french"), DeviceLanguage::English);
    EXPECT_EQ(Localization::GetSystemLanguage(""), DeviceLanguage::English);
}

}  // namespace LocalizationTest
