/*
 * Loads JSON assets and plain text from a test data folder through Resources and StreamingAssets,
 * then checks field values, object identity, cache lifetime and how bad input is reported. The
 * fixture registers the sample types before it sets the root, and the loader uses those
 * registrations to turn a type name and its fields in JSON into an object. Resource paths are
 * relative to the Resources folder and carry no extension, while streaming paths name the file
 * exactly. Loaded assets are shared through a cache keyed by path, so many checks compare pointers
 * rather than contents. Expected failures yield an empty result plus a log entry, which LogCapture
 * collects.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/EngineRegistration.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/math/MathCodecs.h"
#include "engine/resources/AnimationCurve.h"
#include "engine/resources/Resources.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/resources/StreamingAssets.h"
#include "engine/resources/TextAsset.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneRuntime.h"
#include "tests/engine/EngineFixture.h"

using namespace Engine;

namespace ResTest {

// Stored in JSON by its registered name, so the field reads and writes as "Chocolate" rather than
// as a number.
enum class Flavour { Vanilla, Chocolate, Mint };

// A plain struct without the ScriptableObject base: it is embedded by value in an asset's list and
// has no resource path of its own.
struct Topping {
    std::string name;
    int32_t count = 1;
};

// Ref<T> needs a complete T, so a cake refers to the next one through its base.
class CakeBase : public ScriptableObject {
public:
    // The Plain asset is expected to have this same text as its title.
    std::string title = "Plain";
};

// Carries one field for each kind of value the tests read back. The initialisers matter:
// Cakes/Plain is checked against several of them, such as 3 layers, an empty note and a white
// tint, so changing one here breaks that test.
class CakeConfig : public CakeBase {
public:
    int32_t layers = 3;
    float sweetness = 0.5f;
    double price = 1.0;
    bool chilled = false;
    Flavour flavour = Flavour::Vanilla;
    std::vector<int32_t> sizes;
    std::vector<Topping> toppings;
    std::optional<std::string> note;
    // A flat curve from time 0 to 1 at height 1, which is why Plain evaluates to 1 at time 0.5,
    // while Birthday's own curve gives 2 at time 1.
    AnimationCurve rise = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    Vector3 offset;
    Color tint = Color::white();
    // Typed as the base, so reaching a CakeConfig member through it takes a Ref<CakeConfig>::Cast
    // first.
    Ref<CakeBase> next;
    std::shared_ptr<TextAsset> recipe;

    // Left out of the registration, so no file can set it. It counts OnAfterLoad calls, which
    // shows whether a cached asset was initialised a second time.
    int afterLoadCalls = 0;
    void OnAfterLoad() override { ++afterLoadCalls; }
};

// Shares ScriptableObject with the cakes but not CakeBase. That makes it loadable as
// ScriptableObject yet a mismatch wherever a cake is asked for.
class SauceConfig : public ScriptableObject {
public:
    int32_t thickness = 1;
};

// The Engine:: qualifier on the first call is required: inside this namespace the bare name finds
// this very function, which would then call itself without end.
void RegisterTypes() {
    Engine::RegisterTypes();
    TypeRegistry::Register<Flavour>("ResTest", "Flavour")
        .Value("Vanilla", Flavour::Vanilla)
        .Value("Chocolate", Flavour::Chocolate)
        .Value("Mint", Flavour::Mint);
    TypeRegistry::Register<Topping>("ResTest", "Topping")
        .Field("name", &Topping::name)
        .Field("count", &Topping::count);
    // Registered without a constructor, unlike the two concrete types. It contributes the title
    // field, which CakeConfig picks up through Base<CakeBase>.
    TypeRegistry::Register<CakeBase>("ResTest", "CakeBase")
        .Base<ScriptableObject>()
        .Field("title", &CakeBase::title);
    // The strings are the keys expected under "fields" in the JSON files. Renaming one makes the
    // existing files fail with an unknown field.
    TypeRegistry::Register<CakeConfig>("ResTest", "CakeConfig")
        .Base<CakeBase>()
        .Constructor<>()
        .Field("layers", &CakeConfig::layers)
        .Field("sweetness", &CakeConfig::sweetness)
        .Field("price", &CakeConfig::price)
        .Field("chilled", &CakeConfig::chilled)
        .Field("flavour", &CakeConfig::flavour)
        .Field("sizes", &CakeConfig::sizes)
        .Field("toppings", &CakeConfig::toppings)
        .Field("note", &CakeConfig::note)
        .Field("rise", &CakeConfig::rise)
        .Field("offset", &CakeConfig::offset)
        .Field("tint", &CakeConfig::tint)
        .Field("next", &CakeConfig::next)
        .Field("recipe", &CakeConfig::recipe);
    TypeRegistry::Register<SauceConfig>("ResTest", "SauceConfig")
        .Base<ScriptableObject>()
        .Constructor<>()
        .Field("thickness", &SauceConfig::thickness);
}

}  // namespace ResTest

using ResTest::CakeConfig;
using ResTest::SauceConfig;

class ResourcesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ResTest::RegisterTypes();
        // The root is the parent of both Resources and StreamingAssets, so this one call serves
        // both classes.
        Resources::SetRoot(std::filesystem::path(CREAMLINE_TEST_DATA) / "assets");
    }
    void TearDown() override {
        // Clears the root so that the data folder does not stay configured for whatever test runs
        // next in this process.
        Resources::SetRoot({});
        EngineFixture::TearDown();
    }
};

// Birthday supplies values that differ from the initialisers, and Plain shows what is left when a
// file does not mention a field.
TEST_F(ResourcesTest, ReadsEveryKindOfFieldAndKeepsDefaultsForMissingOnes) {
    auto cake = Resources::Load<CakeConfig>("Cakes/Birthday");
    ASSERT_TRUE(cake);
    EXPECT_EQ(cake->name(), "Birthday");
    EXPECT_EQ(cake->layers, 5);
    EXPECT_FLOAT_EQ(cake->sweetness, 0.75f);
    EXPECT_DOUBLE_EQ(cake->price, 12.5);
    EXPECT_EQ(cake->title, "Birthday");
    EXPECT_TRUE(cake->chilled);
    EXPECT_EQ(cake->flavour, ResTest::Flavour::Chocolate);
    EXPECT_EQ(cake->sizes, (std::vector<int32_t>{10, 20, 30}));
    ASSERT_EQ(cake->toppings.size(), 2u);
    EXPECT_EQ(cake->toppings[0].count, 3);
    EXPECT_EQ(cake->toppings[1].name, "Sprinkles");
    EXPECT_EQ(cake->toppings[1].count, 1);
    // Comparing an optional with a plain value is false when it is empty, so this covers presence
    // and content at once.
    EXPECT_EQ(cake->note, "keep cold");
    EXPECT_FLOAT_EQ(cake->rise.Evaluate(1.0f), 2.0f);
    EXPECT_EQ(cake->rise.postWrapMode(), WrapMode::Loop);
    EXPECT_EQ(cake->offset, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(cake->tint, Color(1.0f, 0.5f, 0.0f, 1.0f));
    // Still 1 after the nested references were resolved, so loading the cakes it points to did not
    // initialise this one again.
    EXPECT_EQ(cake->afterLoadCalls, 1);

    ASSERT_TRUE(cake->next);
    EXPECT_EQ(cake->next->name(), "Plain");
    // The reference and the direct load must yield the very same object, not two equal copies. Raw
    // pointers are compared because one side is a Ref and the other a shared_ptr.
    EXPECT_EQ(cake->next.Get(), Resources::Load<CakeConfig>("Cakes/Plain").get());
    ASSERT_TRUE(cake->recipe);
    EXPECT_EQ(cake->recipe->text(), "build 1042\nbranch main\n");

    auto plain = Resources::Load<CakeConfig>("Cakes/Plain");
    EXPECT_EQ(plain->layers, 3);
    EXPECT_EQ(plain->title, "Plain");
    EXPECT_FALSE(plain->note.has_value());
    EXPECT_FLOAT_EQ(plain->rise.Evaluate(0.5f), 1.0f);
    EXPECT_FALSE(plain->next.WasSet());
    EXPECT_EQ(plain->tint, Color::white());
}

// The reverse of reading: a referenced asset is written as an object holding its path, not as a
// nested copy of its fields, so the output can be loaded again.
TEST_F(ResourcesTest, LoadedAssetsWriteBackAsResourcePaths) {
    auto cake = Resources::Load<CakeConfig>("Cakes/Birthday");
    const auto& type = TypeRegistry::Require<CakeConfig>();
    const Engine::Json fields = Detail::WriteFields(type, cake.get());
    EXPECT_EQ(fields["next"], (Engine::Json{{"asset", "Cakes/Plain"}}));
    EXPECT_EQ(fields["recipe"], (Engine::Json{{"asset", "Text/jenkins_build_info"}}));
    EXPECT_EQ(fields["flavour"], "Chocolate");
    EXPECT_EQ(Resources::GetPath(cake.get()), "Cakes/Birthday");
    // An object built by hand never came from a file, so it has no path to report.
    EXPECT_EQ(Resources::GetPath(std::make_shared<CakeConfig>().get()), std::nullopt);
}

TEST_F(ResourcesTest, PlainFilesLoadAsTextAssets) {
    auto info = Resources::Load<TextAsset>("Text/jenkins_build_info");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->name(), "jenkins_build_info");
    // Equal sizes show that the text is the file's bytes without newline conversion or a dropped
    // ending.
    EXPECT_EQ(info->bytes().size(), info->text().size());
    EXPECT_TRUE(Resources::Load("Text/jenkins_build_info"));
    // The text is already cached under this path, yet asking for it as a cake still gives nothing:
    // the type is checked on a cache hit too.
    EXPECT_FALSE(Resources::Load<CakeConfig>("Text/jenkins_build_info"));
}

// Only one of the two failed loads below leaves a log entry. A type mismatch is a warning, not an
// error, because the file itself is sound.
TEST_F(ResourcesTest, MissingOrOtherTypedResourcesAreNone) {
    LogCapture log;
    EXPECT_FALSE(Resources::Load<CakeConfig>("Cakes/Missing"));
    EXPECT_FALSE(Resources::Load<CakeConfig>("Sauces/Caramel"));
    EXPECT_TRUE(Resources::Load<SauceConfig>("Sauces/Caramel"));
    // The requested type may be a base of the stored one; an exact match is not needed.
    EXPECT_TRUE(Resources::Load<ScriptableObject>("Sauces/Caramel"));
    EXPECT_TRUE(Resources::Exists("Sauces/Caramel"));
    EXPECT_FALSE(Resources::Exists("Sauces/Missing"));
    // A folder is not a resource, even though it exists on disk.
    EXPECT_FALSE(Resources::Exists("Sauces"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // The file of another type is named; a missing one is not worth a line.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("Resources/Sauces/Caramel.json: expected an asset of type ResTest.CakeConfig, found an asset of type "
                             "ResTest.SauceConfig",
                             LogLevel::Warning));
}

// The file parses as JSON but lacks the asset shape, so the result is a warning about what was
// found, unlike the parse failures further down, which are errors.
TEST_F(ResourcesTest, AJsonFileThatIsNotAnAssetFileIsNamedWhenAnAssetIsExpected) {
    LogCapture log;
    EXPECT_FALSE(Resources::Load<CakeConfig>("Broken/NotAnAsset"));
    EXPECT_TRUE(log.Contains("Resources/Broken/NotAnAsset.json: expected an asset of type ResTest.CakeConfig, found a JSON file "
                             "that is not an object with \"type\" and \"fields\"",
                             LogLevel::Warning));
}

TEST_F(ResourcesTest, CachesByPathUntilUnloaded) {
    auto first = Resources::Load<CakeConfig>("Cakes/Chocolate");
    // Doubled and trailing slashes are removed before the cache lookup, so both spellings reach
    // one entry.
    EXPECT_EQ(Resources::Load<CakeConfig>("Cakes//Chocolate/"), first);
    EXPECT_EQ(Resources::Load<ScriptableObject>("Cakes/Chocolate"), first);

    // Drops the cache entry but leaves the object alone: the caller's shared_ptr keeps it usable,
    // as the title check below shows.
    Resources::UnloadAsset(first);
    auto second = Resources::Load<CakeConfig>("Cakes/Chocolate");
    // Meaningful because first is still alive; had it been freed, the new object could have landed
    // at the same address.
    EXPECT_NE(second, first);
    EXPECT_EQ(first->title, "Chocolate");
    EXPECT_EQ(first->afterLoadCalls, 1);
}

// The test watches through weak pointers so that it does not itself keep the assets in use.
// Birthday is the one strong holder, and it refers to Plain and the recipe.
TEST_F(ResourcesTest, UnloadUnusedAssetsKeepsWhatIsHeldAndWhatHeldAssetsReference) {
    auto birthday = Resources::Load<CakeConfig>("Cakes/Birthday");
    std::weak_ptr<CakeConfig> plain = Resources::Load<CakeConfig>("Cakes/Plain");
    std::weak_ptr<SauceConfig> caramel = Resources::Load<SauceConfig>("Sauces/Caramel");

    // Caramel has no holder besides the cache and goes. Plain survives because it is reached
    // through birthday->next.
    Resources::UnloadUnusedAssets();
    EXPECT_TRUE(caramel.expired());
    EXPECT_FALSE(plain.expired());
    EXPECT_EQ(Resources::Load<CakeConfig>("Cakes/Plain"), plain.lock());
    EXPECT_TRUE(birthday->recipe);

    // Taken before the reset, since the recipe can be reached through birthday and nowhere else in
    // this test.
    std::weak_ptr<TextAsset> recipe = birthday->recipe;
    birthday.reset();
    // Plain and the recipe go in the same call as Birthday: being referenced by an unused asset
    // does not count as being used.
    Resources::UnloadUnusedAssets();
    EXPECT_TRUE(plain.expired());
    EXPECT_TRUE(recipe.expired());
}

// A points to B and B back to A. Loading must stop at the asset already under way, and unloading
// must ask whether anything outside the pair holds it, since inside the pair each one is always
// referenced.
TEST_F(ResourcesTest, AssetsReferencingEachOtherLoadOnceAndUnloadTogether) {
    // Declared outside the block so that it can still be asked about B after a has gone.
    std::weak_ptr<CakeConfig> b;
    {
        auto a = Resources::Load<CakeConfig>("Cycle/A");
        ASSERT_TRUE(a && a->next);
        EXPECT_EQ(a->next->title, "B");
        // B's next leads back to the exact object that started the load, not to a second A.
        EXPECT_EQ(Ref<CakeConfig>::Cast(a->next)->next.Get(), a.get());
        b = Resources::Load<CakeConfig>("Cycle/B");
        EXPECT_EQ(b.lock().get(), a->next.Get());
        // The strong pointer to A keeps B as well, although the test holds B only weakly.
        Resources::UnloadUnusedAssets();
        EXPECT_FALSE(b.expired());
    }
    Resources::UnloadUnusedAssets();
    EXPECT_TRUE(b.expired());
}

TEST_F(ResourcesTest, LoadAsyncDeliversTheAssetInTheNextFrame) {
    auto request = Resources::LoadAsync<CakeConfig>("Cakes/Chocolate");
    // A request for the wrong type still completes, with an empty asset, so a waiting caller is
    // not left hanging.
    auto wrongType = Resources::LoadAsync<SauceConfig>("Cakes/Chocolate");
    EXPECT_FALSE(request->isDone());
    EXPECT_FALSE(request->asset());
    // The clock moves first and the scene runs after it, so the frame sees the new time. The
    // requests are finished during this frame.
    Time::BeginFrame(1.0 / 60.0);
    SceneRuntime::RunFrame();
    EXPECT_TRUE(request->isDone());
    // The asynchronous load fills the same cache, so a later direct load returns the same object.
    EXPECT_EQ(request->asset(), Resources::Load<CakeConfig>("Cakes/Chocolate"));
    EXPECT_TRUE(wrongType->isDone());
    EXPECT_FALSE(wrongType->asset());
}

// The order comes from the path and not from the directory listing, whose order is unspecified. An
// unknown folder gives an empty list.
TEST_F(ResourcesTest, LoadAllGivesTheFolderSortedByPathFilteredByType) {
    auto cakes = Resources::LoadAll<CakeConfig>("Cakes");
    ASSERT_EQ(cakes.size(), 3u);
    EXPECT_EQ(cakes[0]->name(), "Birthday");
    EXPECT_EQ(cakes[1]->name(), "Chocolate");
    EXPECT_EQ(cakes[2]->name(), "Plain");
    EXPECT_EQ(cakes[1], Resources::Load<CakeConfig>("Cakes/Chocolate"));

    // Assets of another type are skipped, so a folder of cakes holds no sauces.
    EXPECT_TRUE(Resources::LoadAll<SauceConfig>("Cakes").empty());
    EXPECT_EQ(Resources::LoadAll<TextAsset>("Text").size(), 1u);
    EXPECT_TRUE(Resources::LoadAll<CakeConfig>("Nowhere").empty());
}

// Each file has one defect. The log must hold exactly one error containing all the listed
// fragments: the file, then the field or the reason.
TEST_F(ResourcesTest, BadFilesLogTheFileAndTheFieldAndGiveNone) {
    struct Case {
        const char* path;
        std::vector<std::string> expected;
    };
    // Field paths are precise: toppings[1].count is the count of the second topping. A missing
    // target is blamed on next.asset, the path text, while a target of the wrong type is blamed on
    // next itself. The number 1e400 is valid JSON grammar but beyond the range of a double, about
    // 1.8e308, and is reported as malformed.
    const std::vector<Case> cases = {
        {"Broken/Malformed", {"Resources/Broken/Malformed.json", "malformed JSON"}},
        {"Broken/HugeNumber", {"Resources/Broken/HugeNumber.json", "malformed JSON", "1e400"}},
        {"Broken/UnknownField", {"Resources/Broken/UnknownField.json", "field 'frosting'", "unknown field"}},
        {"Broken/WrongKind",
         {"Resources/Broken/WrongKind.json", "field 'toppings[1].count'",
          "expected an integer, found a text"}},
        {"Broken/UnknownType",
         {"Resources/Broken/UnknownType.json", "'ResTest.Pudding' is not a registered"}},
        {"Broken/MissingAsset",
         {"Resources/Broken/MissingAsset.json", "field 'next.asset'", "'Cakes/Missing'"}},
        {"Broken/WrongAssetType",
         {"Resources/Broken/WrongAssetType.json", "field 'next'", "ResTest.CakeBase", "ResTest.SauceConfig"}},
        {"Broken/BadCurve", {"Resources/Broken/BadCurve.json", "field 'rise.keys[1]'", "[time, value]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Created anew per file so that the count of one error does not include earlier cases.
        LogCapture log;
        EXPECT_FALSE(Resources::Load(c.path));
        // An ASSERT because the failure message below reads the first log line, which must exist.
        // A failure here also ends the remaining cases.
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        for (const std::string& text : c.expected) {
            EXPECT_TRUE(log.Contains(text, LogLevel::Error)) << log.Lines()[0].message;
        }
    }
}

TEST_F(ResourcesTest, PathsThatCouldLeaveTheRootAreRefused) {
    // The text of the path decides, not where it leads: "Cakes/../Cakes/Plain" would end at an
    // existing asset and is still refused. The explicit length 17 is 11 characters, the zero byte
    // and 5 for ".json"; without it the string would stop at the zero and become an ordinary path.
    const std::vector<std::string> paths = {"../assets/Resources/Cakes/Plain",
                                            "/etc/passwd",
                                            "Cakes\\Plain",
                                            "Cakes/../Cakes/Plain",
                                            "./Cakes/Plain",
                                            std::string("Cakes/Plain\0.json", 17),
                                            ""};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_FALSE(Resources::Load(path));
        EXPECT_FALSE(Resources::Exists(path));
        EXPECT_TRUE(log.Contains("refused the path", LogLevel::Error));
    }
    LogCapture log;
    EXPECT_TRUE(Resources::LoadAll<CakeConfig>("../Resources/Cakes").empty());
    // The message names the calling method, so a refusal in LoadAll can be told from one in Load.
    EXPECT_TRUE(log.Contains("Resources.LoadAll: refused the path", LogLevel::Error));
}

// The paths here look harmless as text, so the check has to resolve the links on disk. A temporary
// root is built with a link to an outside folder under both Resources and StreamingAssets.
TEST_F(ResourcesTest, SymbolicLinksOutOfTheRootAreNotFollowed) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const fs::path base = fs::temp_directory_path() / ("res-escape-" + std::to_string(::getpid()));
    fs::remove_all(base);
    fs::create_directories(base / "outside");
    fs::create_directories(base / "assets/Resources");
    fs::create_directories(base / "assets/StreamingAssets");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before anything tries to read it.
    std::ofstream(base / "outside/Secret.txt") << "secret";
    fs::create_directory_symlink(base / "outside", base / "assets/Resources/Linked");
    fs::create_directory_symlink(base / "outside", base / "assets/StreamingAssets/Linked");
    Resources::SetRoot(base / "assets");

    EXPECT_FALSE(Resources::Load("Linked/Secret"));
    EXPECT_TRUE(Resources::LoadAll<TextAsset>("Linked").empty());
    EXPECT_FALSE(StreamingAssets::ReadAllText("Linked/Secret.txt"));
    // Reached even when a check above fails, because those are EXPECTs and do not leave the test.
    // Links are removed without touching their targets.
    fs::remove_all(base);
}

TEST_F(ResourcesTest, StreamingFilesAreReadAsTheyAre) {
    EXPECT_EQ(StreamingAssets::path(), std::filesystem::path(CREAMLINE_TEST_DATA) / "assets/StreamingAssets");
    EXPECT_EQ(StreamingAssets::ReadAllText("Tables/levels.csv"), "level,cream\n1,3\n");
    // This file has no extension on disk, and the name is used as given; nothing is appended as it
    // is for Resources.
    auto bytes = StreamingAssets::ReadAllBytes("guids");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->front(), '{');
    EXPECT_TRUE(StreamingAssets::Exists("guids"));
    EXPECT_FALSE(StreamingAssets::Exists("Tables"));
    EXPECT_FALSE(StreamingAssets::ReadAllText("missing.txt"));

    // Starts after the missing-file read, so the count of two covers just the two refused paths.
    LogCapture log;
    EXPECT_FALSE(StreamingAssets::ReadAllText("../Resources/Text/jenkins_build_info.txt"));
    EXPECT_FALSE(StreamingAssets::Exists("/etc/hostname"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}
