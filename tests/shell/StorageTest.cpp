/*
 * Checks the storage helpers in four groups: dictionaries as JSON text, save files on disk, cells
 * over the preference store, and timers. The save-file tests share a Files component whose data
 * path is a temporary folder, set up before each test and deleted after it. The cell tests also
 * write to PlayerPrefs behind a cell's back, which shows whether the cell reads the store afresh
 * or holds its own copy. Timers are driven either by hand or by running scene frames of a given
 * length. Where a failure is meant to be reported rather than thrown, a log capture made before
 * the calls counts the messages.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "VornTestSupport.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"
#include "shell/storage/DataPrefs.h"
#include "shell/storage/Files.h"
#include "shell/storage/JsonHelper.h"
#include "shell/storage/RequirementTimeResource.h"
#include "shell/storage/Storable.h"
#include "shell/storage/TemplateTools.h"
#include "shell/storage/Timer.h"

using namespace Vorn;
using Engine::LogLevel;
using Engine::PlayerPrefs;

namespace {

// --- JsonHelper ---

TEST(JsonHelper, NestedDictionariesGoToIndentedTextAndBack) {
    // 1 << 40 does not fit in 32 bits, so a narrowed integer would show. 0.1f has to be written in
    // its short float form: widened to double first, it would come out as 0.10000000149011612.
    const Dictionary data{{"name", "cream"},
                          {"level", int32_t{3}},
                          {"coins", int64_t{1} << 40},
                          {"ratio", 0.1f},
                          {"on", true},
                          {"none", nullptr},
                          {"list", List{int32_t{1}, "two", List{}}},
                          {"nested", Dictionary{{"x", 2.5}}}};

    // The comparison is exact, so it also fixes the layout: two spaces per level, entries in the
    // order they were given rather than sorted, and an empty list kept on one line.
    const std::string text = JsonHelper::ToJSON(data);
    EXPECT_EQ(text,
              "{\n  \"name\": \"cream\",\n  \"level\": 3,\n  \"coins\": 1099511627776,\n  \"ratio\": 0.1,\n"
              "  \"on\": true,\n  \"none\": null,\n  \"list\": [\n    1,\n    \"two\",\n    []\n  ],\n"
              "  \"nested\": {\n    \"x\": 2.5\n  }\n}");

    const std::optional<Dictionary> back = JsonHelper::FromJSON(text);
    ASSERT_TRUE(back);
    // Whole numbers come back as 64-bit ints, fractions as doubles.
    EXPECT_EQ(back->at("level").Cast<int64_t>(), 3);
    EXPECT_EQ(back->at("coins").Cast<int64_t>(), int64_t{1} << 40);
    // Exact equality holds because the double is parsed from the text "0.1", not widened from the
    // original float.
    EXPECT_EQ(back->at("ratio").Cast<double>(), 0.1);
    EXPECT_TRUE(back->at("none").IsNull());
    EXPECT_EQ(back->at("list").AsList()->at(1).Cast<std::string>(), "two");
    EXPECT_EQ(back->at("nested").AsDictionary()->at("x").Cast<double>(), 2.5);
    // The number types have changed on the way (int32 to int64, float to double), yet a second
    // pass must give the same text, so loading and saving again does not alter a file.
    EXPECT_EQ(JsonHelper::ToJSON(*back), text);
}

TEST(JsonHelper, TextThatIsNoObjectGivesNoDictionary) {
    Engine::LogCapture log;
    EXPECT_EQ(JsonHelper::ToJSON(static_cast<const Dictionary*>(nullptr)), "");
    EXPECT_FALSE(JsonHelper::FromJSON("[1, 2]"));
    EXPECT_FALSE(JsonHelper::FromJSON("{\"a\": "));
    // Counted over the three calls above together: the array and the cut-off object are reported,
    // and the null pointer adds nothing to the two.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    // Deserealize takes any top-level value, so the array that FromJSON refuses comes back here as
    // a list of two.
    EXPECT_EQ(JsonHelper::Deserealize("[1, 2]").AsList()->size(), 2u);
}

TEST(JsonHelper, GetByKeysStopsAtTheFirstMissingKey) {
    const Dictionary data{{"a", Dictionary{{"b", Dictionary{{"c", 1}}}}}, {"n", 5}};
    Engine::LogCapture log;

    EXPECT_TRUE(JsonHelper::GetByKeys(data, {"a", "b"}).ContainsKey("c"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    // "a" is found and "x" is not, so the result is the dictionary reached so far, the one under
    // "a" that holds "b". A caller can't tell this from success by the result alone; the logged
    // error, which spells the path up to the missing key, is the sign.
    const Dictionary& reached = JsonHelper::GetByKeys(data, {"a", "x"});
    EXPECT_TRUE(reached.ContainsKey("b"));
    EXPECT_TRUE(log.Contains("Key not found: 'a -> x -> '", LogLevel::Error));

    // When the first key already fails, the result is the argument itself, compared here by
    // address. It is a reference and not a copy, so it must not outlive the dictionary passed in.
    EXPECT_EQ(&JsonHelper::GetByKeys(data, {"x"}), &data);
}

TEST(JsonHelper, GetStringWritesOneLine) {
    const Dictionary data{{"a", 1}, {"b", nullptr}, {"c", Dictionary{{"d", "e"}}}, {"f", true}};
    // Each entry is written as key, colon, value and "; ". A nested dictionary is written the same
    // way in place, so "d: e; " is followed by the outer entry's own "; ", which gives the doubled
    // separator.
    EXPECT_EQ(JsonHelper::GetString(data), "a: 1; b: NULL; c: d: e; ; f: True; ");
}

// --- Save files ---

class SaveFiles : public VornTest::VornFixture {
protected:
    void SetUp() override {
        VornFixture::SetUp();
        root = std::filesystem::temp_directory_path() /
               ("creamline-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An aborted run can leave its folder behind, and old files in it would make the Exists
        // checks pass or fail wrongly.
        std::filesystem::remove_all(root);
        Engine::Application::SetPersistentDataPath(root.string());
        files = Engine::GameObject::Create("Files")->AddComponent<Files>();
        // Debug is listed twice and Localization not at all; tests below depend on both the
        // duplicate and the gap.
        files->settings = {FileSettings("profile.json", FileType::Profile),
                           FileSettings("old.json", FileType::Debug),
                           FileSettings("debug.json", FileType::Debug)};
    }

    void TearDown() override {
        VornFixture::TearDown();
        std::filesystem::remove_all(root);
    }

    std::filesystem::path root;
    Engine::Ref<Files> files;
};

TEST_F(SaveFiles, APutFileIsReadBackFromTheSaveFolder) {
    Frame();  // starting makes the folder
    EXPECT_TRUE(std::filesystem::is_directory(root / "Saves"));
    EXPECT_FALSE(files->Exists(FileType::Profile));

    files->PutIntoFile(FileType::Profile, Dictionary{{"level", int32_t{7}}});

    EXPECT_TRUE(files->Exists(FileType::Profile));
    // The path is joined as text, so a folder ending in a slash and the separator before the name
    // give two slashes. The file system reads them as one, and the stream below opens the same
    // file through a normal path.
    EXPECT_EQ(files->AllFiles().at(FileType::Profile).fullPath, root.string() + "/Saves//profile.json");
    std::ifstream written(root / "Saves" / "profile.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "{\n  \"level\": 7\n}");
    const auto read = files->GetFromFile(FileType::Profile);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->at("level").Cast<int64_t>(), 7);
    // The later entry of a type wins.
    files->PutIntoFile(FileType::Debug, Dictionary{});
    EXPECT_TRUE(std::filesystem::exists(root / "Saves" / "debug.json"));
}

TEST_F(SaveFiles, AMissingFileKeepsWhatWasReadBefore) {
    files->PutIntoFile(FileType::Profile, Dictionary{{"coins", 5}});
    ASSERT_TRUE(files->GetFromFile(FileType::Profile));
    std::filesystem::remove(root / "Saves" / "profile.json");
    Engine::LogCapture log;

    // The text from the last successful read is kept, so a file that has vanished gives the old 5
    // coins and a warning, not an empty result. Callers must not take a result as proof that the
    // file is there.
    const auto read = files->GetFromFile(FileType::Profile);

    ASSERT_TRUE(read);
    EXPECT_EQ(read->at("coins").Cast<int64_t>(), 5);
    EXPECT_TRUE(
        log.Contains("File '<color=blue>" + root.string() + "/Saves//profile.json</color>' is not found!",
                     LogLevel::Warning));
}

TEST_F(SaveFiles, AnUnlistedTypeIsOnlyLogged) {
    Engine::LogCapture log;
    EXPECT_FALSE(files->GetFromFile(FileType::Localization));
    files->PutIntoFile(FileType::Localization, Dictionary{});
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("File 'Localization' does not exist!", LogLevel::Error));

    EXPECT_FALSE(files->Exists(FileType::Localization));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);  // quiet unless debug
    // With debug on, the same Exists call adds one error, taking the count from 2 to 3; the answer
    // stays false either way.
    files->debug = true;
    EXPECT_FALSE(files->Exists(FileType::Localization));
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);

    files->PutIntoFile(FileType::Profile, Dictionary{});
    EXPECT_TRUE(log.Contains("Save Profile tp " + root.string() + "/Saves//profile.json"));
    // Resetting empties the list but keeps the map already built.
    files->Reset();
    EXPECT_TRUE(files->settings.empty());
    // The profile was saved just above, and its type is still found through the map although the
    // settings list is now empty.
    EXPECT_TRUE(files->Exists(FileType::Profile));
}

TEST_F(SaveFiles, ASaveFolderOrFileNameThatLeavesTheDataFolderIsRefused) {
    // A sibling of the test's root, outside the data folder. It is removed first so that a
    // leftover can't be mistaken for one made by this test.
    const std::filesystem::path escaped = root.parent_path() / (root.filename().string() + "-escaped-saves");
    std::filesystem::remove_all(escaped);
    files->subFolder = "/../" + escaped.filename().string() + "/";
    Engine::LogCapture log;
    // Starting is one of the moments when the folder would be made, so the frame has to run before
    // the check that nothing appeared outside.
    Frame();
    files->PutIntoFile(FileType::Profile, Dictionary{{"coins", 5}});
    EXPECT_FALSE(files->GetFromFile(FileType::Profile));
    EXPECT_FALSE(files->Exists(FileType::Profile));
    EXPECT_FALSE(std::filesystem::exists(escaped));
    EXPECT_TRUE(log.Contains("The save folder '/../" + escaped.filename().string() +
                                 "/' is not a folder inside the data folder",
                             LogLevel::Error));

    files->subFolder = "/Saves/";
    for (const std::string name : {"../profile.json", "/tmp/profile.json", "a/./b.json", ""}) {
        SCOPED_TRACE(name);
        // Clearing for each name makes the count below mean two errors per name: one from Save and
        // one from Load.
        log.Clear();
        FileSettings file(name, FileType::Profile);
        file.Save(files->SaveFolder(), Dictionary{{"coins", 5}}, "");
        file.Load(files->SaveFolder(), "");
        EXPECT_FALSE(file.Text());
        EXPECT_EQ(log.Count(LogLevel::Error), 2u);
        EXPECT_TRUE(log.Contains("is not a plain name inside the save folder", LogLevel::Error));
    }
    // This is where "../profile.json" would have landed when resolved from the Saves folder.
    EXPECT_FALSE(std::filesystem::exists(root / "profile.json"));
}

TEST_F(SaveFiles, ASaveReplacesTheWholeFileAndLeavesNoTemporaryFileBehind) {
    // No frame runs first, so a save must work before the component has started. This text is
    // longer than the second one, so an overwrite without truncation would leave a visible tail.
    files->PutIntoFile(FileType::Profile, Dictionary{{"coins", 5}, {"name", "a long name that is written first"}});
    const std::filesystem::path file = root / "Saves" / "profile.json";
    // The inode number identifies the file itself, not its name. The old file still exists while
    // its replacement is being written, so the two can't share a number.
    const auto inode = [&file] {
        struct stat info {};
        ::stat(file.c_str(), &info);
        return info.st_ino;
    };
    const auto before = inode();
    files->PutIntoFile(FileType::Profile, Dictionary{{"coins", 6}});

    // A new file was renamed into place rather than the old one truncated and rewritten, so a kill part
    // way leaves the old file whole.
    EXPECT_NE(inode(), before);
    std::ifstream written(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "{\n  \"coins\": 6\n}");
    std::vector<std::string> names;
    // The listing must match exactly, so a temporary file left in the save folder under any name
    // fails the test.
    for (const auto& entry : std::filesystem::directory_iterator(root / "Saves")) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"profile.json"});
}

// --- Preference cells ---

class Cells : public VornTest::VornFixture {};

TEST_F(Cells, DataPrefsReadTheStoreEveryTime) {
    const DataIntPrefs count("count", 4);
    EXPECT_EQ(count.Value(), 4);
    // With nothing stored, the increment starts from the default: 4 + 3 = 7, and the result is
    // written to the store.
    count.Increment(3);
    EXPECT_EQ(PlayerPrefs::GetInt("count"), 7);
    PlayerPrefs::SetInt("count", INT32_MAX);
    // The addition wraps around: INT32_MAX + 1 becomes INT32_MIN, without clamping.
    count.Increment(1);
    EXPECT_EQ(count.Value(), INT32_MIN);

    const DataFloatPrefs ratio("ratio");
    ratio.Increment(2);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("ratio"), 2.0f);

    const DataStringPrefs letters("letters");
    EXPECT_EQ(letters.Value(), std::nullopt);
    letters.SetValue("a");
    // For strings, incrementing appends the value as text, so "a" and 5 give "a5"; null appends
    // nothing.
    letters.Increment(int32_t{5});
    EXPECT_EQ(PlayerPrefs::GetString("letters"), "a5");
    letters.Increment(nullptr);
    EXPECT_EQ(letters.Value(), "a5");
    // The cells write to the store but never ask it to flush, so making the changes durable is
    // left to other code.
    EXPECT_EQ(store->FlushCount(), 0u);
}

TEST_F(Cells, ARangedStorableClampsAndStoresOnlyChanges) {
    PlayerPrefs::SetInt("grade", 9);
    StorableInt grade("grade", 0, 0, 3);
    EXPECT_EQ(grade.Value(), 9);  // the value read is not clamped

    // 7 is above the maximum of 3, so 3 is both held and stored.
    grade.SetValue(7);
    EXPECT_EQ(grade.Value(), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("grade"), 3);

    PlayerPrefs::SetInt("grade", 1);  // behind the cell's back
    // The cell still holds 3, so setting 3 counts as no change and the store keeps the 1 written
    // behind its back. WriteToPrefs writes regardless of that comparison.
    grade.SetValue(3);
    EXPECT_EQ(PlayerPrefs::GetInt("grade"), 1);
    grade.WriteToPrefs();
    EXPECT_EQ(PlayerPrefs::GetInt("grade"), 3);
    // The key exists, so the stored 3 is read and the 0 passed in is not used.
    grade.ReadFromPrefs(0);
    EXPECT_EQ(grade.Value(), 3);

    StorableFloat volume("volume", 0.5f, 0.0f, 1.0f);
    volume.SetValue(-2.0f);
    // The fallback of 9 proves that the clamped 0 was really written; a missing key would give 9.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume", 9.0f), 0.0f);
    EXPECT_EQ(store->FlushCount(), 0u);
}

TEST_F(Cells, ABoolIsTrueOnlyForTheStoredOne) {
    for (const auto& [stored, expected] :
         std::vector<std::pair<int32_t, bool>>{{1, true}, {0, false}, {2, false}}) {
        PlayerPrefs::SetInt("flag", stored);
        // The default is true, so the false results for 0 and 2 come from the stored number. The
        // default counts only when the key is absent.
        EXPECT_EQ(StorableBool("flag", true).Value(), expected) << stored;
    }
    EXPECT_TRUE(StorableBool("absent", true).Value());

    StorableBool flag("flag", false);
    flag.SetValue(true);
    EXPECT_EQ(PlayerPrefs::GetInt("flag"), 1);

    StorableString skin("skin", "WhiteStar");
    EXPECT_EQ(skin.Value(), "WhiteStar");
    EXPECT_FALSE(PlayerPrefs::HasKey("skin"));
    // Setting a value equal to the current one writes nothing, even when that value is just the
    // default, so the key stays absent.
    skin.SetValue(std::string("WhiteStar"));
    EXPECT_FALSE(PlayerPrefs::HasKey("skin"));
    skin.SetValue("Mint");
    EXPECT_EQ(PlayerPrefs::GetString("skin"), "Mint");
}

TEST_F(Cells, ATimeGateComparesNowPlusItsDelayWithTheStoredTime) {
    // 16 minutes and 40 seconds after the epoch is 1000 seconds, the "now" in all the sums below.
    Engine::Clock::SetSource(
        [] { return Engine::DateTime(1970, 1, 1, 0, 16, 40, Engine::DateTimeKind::Utc); });
    RequirementTimeResource gate("gate", 10.0f);
    EXPECT_TRUE(gate.Check());  // nothing stored

    // Stores now plus the amount, 1000 + 30 = 1030; the delay of 10 plays no part. Check then
    // compares 1000 + 10 = 1010 with 1030 and stays closed, while a delay of 31 gives 1031 and
    // opens it.
    gate.Increment(30.0);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("gate"), 1030.0f);
    EXPECT_FALSE(gate.Check());
    gate.SetDelay(31.0f);
    EXPECT_TRUE(gate.Check());

    // Update stores the bare current time, again without the delay.
    gate.Update();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("gate"), 1000.0f);
}

// --- Timers ---

TEST(Timer, FiresOnceWhenItsTimeIsUsedUp) {
    int fired = 0;
    Timer timer(1.0f, [&fired] { ++fired; });
    timer.CustomUpdate(0.5f);
    EXPECT_FLOAT_EQ(timer.CurrentProgress(), 0.5f);
    EXPECT_EQ(fired, 0);
    // 0.5 + 0.5 is exact in binary, so the full second is reached here. The timer then stops
    // itself, and the later update changes nothing.
    timer.CustomUpdate(0.5f);
    EXPECT_EQ(fired, 1);
    timer.CustomUpdate(1.0f);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer.isStarted);

    Timer early(5.0f, [&fired] { ++fired; });
    // Finishing early runs the callback at once, without any update.
    early.FinishTimer();
    EXPECT_EQ(fired, 2);
}

class Timers : public VornTest::VornFixture {};

TEST_F(Timers, AnAutonomousTimerFiresAfterItsScaledTimeAndDisappears) {
    int fired = 0;
    const auto timer = AutonomousTimer::Create(
        1.0f, [&fired] { ++fired; }, "");
    // This reference turns false once the object is destroyed, so it can be checked after the
    // timer has gone.
    const Engine::Ref<Engine::GameObject> object(Engine::RefTo(&timer->gameObject()));
    EXPECT_EQ(object->name(), "timer");

    // Scaled time adds up to 0.25 + 0.5 * 0 + 0.25 = 0.5. Unscaled time would already have reached
    // 1.0 and fired.
    Frame(0.25);
    Engine::Time::SetTimeScale(0.0f);
    Frame(0.5);
    Engine::Time::SetTimeScale(1.0f);
    Frame(0.25);
    EXPECT_EQ(fired, 0);
    EXPECT_FLOAT_EQ(timer->CurrentProgress(), 0.5f);

    // The missing half second fires the callback, and the object is gone by the end of the same
    // frame.
    Frame(0.5);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(object);
}

TEST_F(Timers, AnAutonomousTimerKeepsItsGivenName) {
    const auto timer = AutonomousTimer::Create(3.0f, {}, "Countdown");
    EXPECT_EQ(timer->gameObject().name(), "Countdown");
    timer->FinishTimer();  // no callback set: only stops and goes
    Frame();
    EXPECT_FALSE(timer);
}

TEST_F(Timers, TemplateToolsPutACopyUnderItsParentWithoutRotation) {
    const auto parent = Engine::GameObject::Create("Parent");
    // The scale, rotation and position set here all differ from what is expected of the copy, so a
    // value merely inherited or carried over would show.
    parent->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    const auto original = Engine::GameObject::Create("Original");
    original->transform().SetLocalRotation(Engine::Quaternion::Euler({0.0f, 90.0f, 0.0f}));
    original->transform().SetLocalPosition({5.0f, 5.0f, 5.0f});
    const Engine::Ref<Engine::Transform> template_(Engine::RefTo(&original->transform()));

    const auto placed =
        TemplateTools::Instantiate(parent->transform(), template_, Engine::Vector3(1.0f, 0.0f, 0.0f));
    // Without a position the copy sits at its parent's origin, not at the original's (5, 5, 5).
    const auto centred = TemplateTools::Instantiate(parent->transform(), template_);

    EXPECT_EQ(placed->parent(), &parent->transform());
    EXPECT_EQ(placed->localPosition(), Engine::Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(placed->localRotation(), Engine::Quaternion::identity());
    // World scale stays 1 under a parent scaled by 2, so the copy's local scale has to be 0.5.
    EXPECT_EQ(placed->lossyScale(), Engine::Vector3::one());
    EXPECT_EQ(centred->localPosition(), Engine::Vector3::zero());
}

}  // namespace
