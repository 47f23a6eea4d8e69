/*
 * Exercises the content catalogue from its files up to the queries on ContentManager. Most tests
 * call Make, which writes a small catalogue to a temporary folder, points the resource root at it
 * and builds the manager, and they then check grouping, ordering, lookup and loading. Two orders
 * matter throughout: the order in which records are written and the order number each record
 * carries. The closing tests need no catalogue and check path joining, tag comparison, library
 * copying and group traversal directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CatalogueTestSupport.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneRuntime.h"
#include "shell/configs/GlobalConfig.h"
#include "shell/content/ContentAsset.h"
#include "shell/content/ContentItem.h"
#include "shell/content/ContentItemsGroup.h"
#include "shell/content/ContentItemsLibrary.h"
#include "shell/content/ContentManager.h"
#include "shell/content/ContentRegistration.h"
#include "shell/content/CreamSkinAsset.h"
#include "shell/content/LevelAsset.h"
#include "shell/sound/SoundRegistration.h"
#include "tests/shell/ShellFixture.h"

namespace {

namespace fs = std::filesystem;
using AssetType = ContentAsset::AssetType;

const fs::path kShippedAssets = fs::path(CREAMLINE_SOURCE_DIR) / "assets";

using CatalogueTest::FixtureItem;
using CatalogueTest::KindName;

// A catalogue written to a temporary assets folder for each test.
class CatalogueFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        RegisterContentTypes();
        previousRoot = Engine::Resources::root();
        root = CatalogueTest::TestFolder("creamline-catalogue");
        // Clears whatever an interrupted earlier run may have left, so no old files mix with the
        // new catalogue. The root is not switched yet; Make does that, or the test itself.
        fs::remove_all(root);
        config = Engine::ScriptableObject::CreateInstance<GlobalConfig>();
        // The manager finds its library through this config value, so it has to equal the path the
        // writer uses.
        config->baseContentLibraryPath = CatalogueTest::CatalogueWriter::kLibraryPath;
    }
    void TearDown() override {
        // The root moves away before the folder is deleted, so it does not point at a removed
        // directory while the base fixture shuts down.
        Engine::Resources::SetRoot(previousRoot);
        ShellFixture::TearDown();
        fs::remove_all(root);
    }

    // Writes the catalogue, then makes the content manager over it.
    std::unique_ptr<ContentManager> Make(const std::vector<FixtureItem>& items) {
        // The order matters: the manager looks for the library while it is being constructed, so
        // the files must be written and the root switched before that.
        CatalogueTest::CatalogueWriter(root).WriteCatalogue(items);
        Engine::Resources::SetRoot(root);
        return std::make_unique<ContentManager>(*config);
    }

    // Keeps the order of the list, so comparing the names checks sequence as well as membership.
    static std::vector<std::string> Names(const std::vector<ContentManager::Element>& elements) {
        std::vector<std::string> names;
        for (const auto& element : elements) {
            names.push_back(element->Info->name);
        }
        return names;
    }

    fs::path root;
    fs::path previousRoot;
    std::shared_ptr<GlobalConfig> config;
};

// Written order and order numbers differ on purpose: the valves are listed v2, v0, v1. That lets a
// test tell a list in catalogue order from a sorted one. The fourth value marks v1 as an item that
// cannot be received.
const std::vector<FixtureItem> kMixed = {
    {"v2", AssetType::Valve, 2},
    {"WhiteStar", AssetType::CreamSkin, 0},
    {"v0", AssetType::Valve, 0},
    {"v1", AssetType::Valve, 1, true},
    {"Mint", AssetType::CreamSkin, 1, false, {"a", "b"}},
};

using ContentCatalogue = CatalogueFixture;

TEST_F(ContentCatalogue, GroupsByKindAndHandsOutFreshLists) {
    auto content = Make(kMixed);
    // None stands for all kinds here, and the result follows the written order, not the order
    // numbers.
    EXPECT_EQ(Names(content->GetItems(AssetType::None)),
              (std::vector<std::string>{"v2", "WhiteStar", "v0", "v1", "Mint"}));
    EXPECT_EQ(Names(content->GetItems(AssetType::Valve)), (std::vector<std::string>{"v2", "v0", "v1"}));
    EXPECT_TRUE(content->GetItems(AssetType::Shape).empty());
    EXPECT_EQ(content->GetItemsCount(), 5);
    EXPECT_EQ(content->GetItemsCount(AssetType::CreamSkin), 2);
    EXPECT_EQ(content->GetItemsCount(AssetType::Shape), 0);

    // Clears one returned list and reverses another, then asks again. The answers must be
    // unchanged, so callers may alter what they get without touching the manager's own lists.
    std::vector<ContentManager::Element> valves = content->GetItems(AssetType::Valve);
    valves.clear();
    std::vector<ContentManager::Element> all = content->GetItems(AssetType::None);
    std::reverse(all.begin(), all.end());
    EXPECT_EQ(Names(content->GetItems(AssetType::Valve)), (std::vector<std::string>{"v2", "v0", "v1"}));
    EXPECT_EQ(content->GetItems(AssetType::None).front()->Info->name, "v2");
}

TEST_F(ContentCatalogue, LooksUpDescriptionsByNameKindAndSubcategory) {
    auto content = Make({{"pony", AssetType::Valve, 3},
                         {"choco", AssetType::CreamSkin, 1, false, {}, "sweet"},
                         {"choco", AssetType::Confiture, 0, false, {}, "sweet"},
                         {"mint", AssetType::CreamSkin, 2, false, {}, "sweet"}});
    // The name choco exists under two kinds. Asked by name alone, the manager answers with the
    // cream skin, which is written before the confiture.
    EXPECT_EQ(content->GetItemsType("choco"), AssetType::CreamSkin);
    EXPECT_EQ(content->GetItemsType("pony"), AssetType::Valve);
    EXPECT_EQ(content->GetItemsType(""), AssetType::None);
    EXPECT_EQ(content->GetItemsType("nothing"), AssetType::None);
    ASSERT_TRUE(content->GetItem(AssetType::Confiture, "choco"));
    EXPECT_EQ(content->GetItem(AssetType::Confiture, "choco")->Info->assetType, AssetType::Confiture);
    EXPECT_FALSE(content->GetItem(AssetType::Valve, "choco"));
    // The confiture choco shares the subcategory but not the kind, so it is left out.
    EXPECT_EQ(Names(content->GetItemsOfSubcategory(AssetType::CreamSkin, "sweet")),
              (std::vector<std::string>{"choco", "mint"}));

    // The index counts within the item's own kind: mint is the fourth record overall but the
    // second cream skin, hence 1. A record that is not in the catalogue gives -1.
    EXPECT_EQ(content->GetItemIndexByAssetType(*content->GetItem(AssetType::CreamSkin, "mint")->Info), 1);
    ContentItemInfo absent;
    absent.name = "nothing";
    absent.assetType = AssetType::CreamSkin;
    EXPECT_EQ(content->GetItemIndexByAssetType(absent), -1);
}

TEST_F(ContentCatalogue, ReportsEachRepeatedNameWithinAKind) {
    // The capture has to exist before Make, because the duplicates are reported while the
    // catalogue is being built.
    Engine::LogCapture log;
    auto content = Make({{"choco", AssetType::CreamSkin, 5},
                         {"choco", AssetType::Confiture, 0},
                         {"choco", AssetType::CreamSkin, 1},
                         {"choco", AssetType::CreamSkin, 2}});
    // Of the three cream skins named choco, the second and third each cause an error, giving 2.
    // The confiture is another kind and does not count.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("Duplicated item Name found: choco", Engine::LogLevel::Error));
    // Duplicates are reported but kept, so the count is 3. Lookup by name returns the first one
    // written, with order 5, even though the others have lower numbers.
    EXPECT_EQ(content->GetItemsCount(AssetType::CreamSkin), 3);
    EXPECT_EQ(content->GetItem(AssetType::CreamSkin, "choco")->Info->order, 5);
}

TEST_F(ContentCatalogue, OrderedLookupsSortByOrderAndKeepTheCataloguesRecords) {
    auto content = Make(kMixed);
    const auto infos = content->GetAvailableInfos(AssetType::Valve);
    ASSERT_EQ(infos.size(), 3u);
    EXPECT_EQ(infos[0]->name, "v0");
    EXPECT_EQ(infos[2]->name, "v2");
    // Compares pointers, not contents: the sorted list refers to the catalogue's own records, so a
    // change made through one would show in the other.
    EXPECT_EQ(infos[0], content->GetItem(AssetType::Valve, "v0")->Info);
    const auto receivable = content->GetAvailableInfos(
        AssetType::Valve, [](const ContentItemInfo& info) { return !info.cannotBeReceived; });
    EXPECT_EQ(receivable.size(), 2u);

    // With a predicate that accepts everything, the item with the lowest order number is loaded.
    // No match, or a kind without items, gives an empty result.
    const auto first =
        content->LoadContentItem(AssetType::Valve, [](const ContentItemInfo&) { return true; });
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Info()->name, "v0");
    EXPECT_FALSE(content->LoadContentItem(AssetType::Shape, [](const ContentItemInfo&) { return true; }));
    EXPECT_FALSE(content->LoadContentItem(AssetType::Valve, [](const ContentItemInfo&) { return false; }));

    // Finds the item the checker matches and loads the one after it by order number. After the
    // last, v2, it wraps round to v0; a name that matches nothing gives no item instead of the
    // first one.
    const auto after = [&](const std::string& name) {
        const auto next = content->LoadNextContentItem(AssetType::Valve, ContentManager::NameChecker(name));
        return next ? next->Info()->name : std::string("none");
    };
    EXPECT_EQ(after("v0"), "v1");
    EXPECT_EQ(after("v2"), "v0");
    EXPECT_EQ(after("v9"), "none");
}

TEST_F(ContentCatalogue, LoadsAssetsAndIconsOfTheRightKindOnly) {
    // The last value of ghost is false: the record is in the catalogue, but neither its asset nor
    // its icon can be loaded.
    auto content = Make({{"v0", AssetType::Valve, 0},
                         {"WhiteStar", AssetType::CreamSkin, 0},
                         {"ghost", AssetType::CreamSkin, 1, false, {}, {}, false}});
    const Engine::Ref<ValveAsset> valve = content->LoadContentAsset<ValveAsset>(AssetType::Valve, "v0");
    ASSERT_TRUE(valve);
    EXPECT_EQ(valve->Name, "v0");
    EXPECT_EQ(valve->GetAssetType(), AssetType::Valve);
    // None drops the restriction on kind, and asking for the base type accepts whatever asset is
    // found.
    EXPECT_TRUE(content->LoadContentAsset<ContentAsset>(AssetType::None, "WhiteStar"));
    // The asset exists but is of another class, so the result is an empty reference. Callers need
    // to check it, just as for an unknown name.
    EXPECT_FALSE(content->LoadContentAsset<LevelAsset>(AssetType::Valve, "v0"));
    EXPECT_FALSE(content->LoadContentAsset<ValveAsset>(AssetType::Valve, "v9"));
    EXPECT_FALSE(content->LoadContentAsset<CreamSkinAsset>(AssetType::CreamSkin, "ghost"));
    EXPECT_TRUE(content->LoadContentItemIconRef(AssetType::CreamSkin, "WhiteStar"));
    EXPECT_FALSE(content->LoadContentItemIconRef(AssetType::CreamSkin, "ghost"));
    EXPECT_FALSE(content->LoadContentItemIconRef(AssetType::Valve, "WhiteStar"));
}

TEST_F(ContentCatalogue, RandomItemSkipsExclusionsAndReachesEveryCandidate) {
    auto content = Make({{"a", AssetType::Valve, 3},
                         {"b", AssetType::Valve, 1},
                         {"c", AssetType::Valve, 2, true},
                         {"d", AssetType::Valve, 0},
                         {"e", AssetType::Valve, 4}});
    // A fixed seed makes the draws repeat from run to run, so the counts below do not vary by
    // chance.
    Engine::Random::InitState(7);
    std::map<std::string, int> seen;
    for (int i = 0; i < 300; ++i) {
        // True leaves out items that cannot be received, which removes c, and the list removes e.
        // The unknown name in the list is simply ignored.
        const auto item = content->LoadRandomContentItem(AssetType::Valve, true, {"e", "nothing"});
        ASSERT_TRUE(item);
        ++seen[item->Info()->name];
    }
    EXPECT_EQ(seen.size(), 3u);
    for (const auto& [name, count] : seen) {
        EXPECT_TRUE(name == "a" || name == "b" || name == "d") << name;
        // Three candidates over 300 draws average 100 each; 60 leaves room for chance while still
        // catching a choice that strongly favours one item.
        EXPECT_GT(count, 60) << name;
    }
    std::set<std::string> withUnreceivable;
    for (int i = 0; i < 100; ++i) {
        // False lets c back in, and with the other four excluded it is the sole candidate, so all
        // the draws must return it.
        withUnreceivable.insert(
            content->LoadRandomContentItem(AssetType::Valve, false, {"a", "b", "d", "e"})->Info()->name);
    }
    EXPECT_EQ(withUnreceivable, std::set<std::string>{"c"});
    EXPECT_FALSE(content->LoadRandomContentItem(AssetType::Valve, true, {"a", "b", "d", "e"}));
    EXPECT_FALSE(content->LoadRandomContentItem(AssetType::Shape, false));
}

TEST_F(ContentCatalogue, IndexLoadsFitTheIndexToTheOrderedList) {
    auto content = Make({{"x2", AssetType::Shape, 2, false, {"t"}},
                         {"x0", AssetType::Shape, 0},
                         {"x1", AssetType::Shape, 1, false, {"t"}}});
    struct Case {
        int index;
        ContentManager::Restriction restriction;
        const char* expected;
    };
    // The index counts in sorted order x0, x1, x2, although x2 is written first. Clamp turns -4
    // into 0 and 9 into 2; Mod turns 4 into 4 % 3 = 1 and 3 into 0.
    for (const Case& c :
         {Case{-4, ContentManager::Restriction::Clamp, "x0"},
          Case{1, ContentManager::Restriction::Clamp, "x1"},
          Case{9, ContentManager::Restriction::Clamp, "x2"}, Case{4, ContentManager::Restriction::Mod, "x1"},
          Case{3, ContentManager::Restriction::Mod, "x0"}}) {
        const auto item = content->LoadContentItem(AssetType::Shape, c.index, c.restriction);
        ASSERT_TRUE(item) << c.index;
        EXPECT_EQ(item->Info()->name, c.expected) << c.index;
    }
    // Tags filter before the index is fitted: x1 and x2 remain, so 5 is clamped to 1 and gives x2.
    const auto tagged =
        content->LoadContentItem(AssetType::Shape, 5, ContentManager::Restriction::Clamp, {"t"});
    ASSERT_TRUE(tagged);
    EXPECT_EQ(tagged->Info()->name, "x2");
    EXPECT_FALSE(
        content->LoadContentItem(AssetType::Shape, 0, ContentManager::Restriction::Clamp, {"missing"}));
    // A kind with no items gives an empty result under Mod as well, where the list length would
    // otherwise be a zero divisor.
    EXPECT_FALSE(content->LoadContentItem(AssetType::Valve, 0, ContentManager::Restriction::Mod));
    // Of the two shapes tagged t, x1 is second as written but first by order number, so the
    // expected 1 matches the written order.
    EXPECT_EQ(content->GetItemIndexByAssetTypeAndTags(*content->GetItem(AssetType::Shape, "x1")->Info), 1);
}

TEST_F(ContentCatalogue, MissingLibraryLeavesAnEmptyCatalogue) {
    // Make is skipped on purpose: SetUp has deleted the folder, so the constructor finds no
    // library. It logs the path and leaves the manager usable but empty.
    Engine::Resources::SetRoot(root);
    Engine::LogCapture log;
    ContentManager content(*config);
    EXPECT_TRUE(log.Contains("Cat/Library", Engine::LogLevel::Error));
    EXPECT_EQ(content.GetItemsCount(), 0);
    EXPECT_FALSE(content.LoadRandomContentItem(AssetType::Valve, true));
}

// Both managers work on the same cached library object. Had the second one added its grouping to
// the first's, there would be 6 valves instead of 3.
TEST_F(ContentCatalogue, ASecondCatalogueOverTheCachedLibraryGroupsItOnce) {
    auto first = Make(kMixed);
    ContentManager second(*config);
    EXPECT_EQ(second.GetItemsCount(AssetType::Valve), 3);
    EXPECT_EQ(first->GetItemsCount(AssetType::Valve), 3);
}

TEST(ContentItemPaths, JoinTheLibraryFolderAndDropTheExtension) {
    struct Case {
        const char* library;
        const char* relative;
        const char* item;
    };
    // The part of the library path after its last slash is replaced by the relative path, and a
    // library without a slash adds no folder. An extension is dropped from the file name alone, so
    // the dot in v.1 stays, and so does a trailing dot with nothing after it.
    for (const Case& c : {Case{"content/library", "/valves/choco.asset", "content/valves/choco"},
                          Case{"content/library", "/valves/choco", "content/valves/choco"},
                          Case{"library", "/valves/choco", "/valves/choco"},
                          Case{"a/b/library", "/v.1/choco", "a/b/v.1/choco"},
                          Case{"content/library", "/valves/choco.", "content/valves/choco."}}) {
        EXPECT_EQ(ContentManager::GetItemPath(c.library, c.relative), c.item) << c.relative;
        EXPECT_EQ(ContentManager::GetIconRefPath(c.library, c.relative), std::string(c.item) + "_iconRef")
            << c.relative;
    }
}

TEST(ContentItemInfo, TagsCompareByCountAndMembership) {
    ContentItemInfo info;
    EXPECT_TRUE(info.TryToAddTag("a"));
    EXPECT_TRUE(info.TryToAddTag("b"));
    EXPECT_FALSE(info.TryToAddTag("a"));
    // Order does not matter, but the count does: a, b, b has three entries against two tags and
    // fails, although each of its names is present. The pair a, c has the right count and fails on
    // c.
    EXPECT_TRUE(info.TagEquals({"b", "a"}));
    EXPECT_FALSE(info.TagEquals({"a"}));
    EXPECT_FALSE(info.TagEquals({"a", "c"}));
    EXPECT_FALSE(info.TagEquals({"a", "b", "b"}));

    // The copy has its own tag list, so adding c to it leaves the source at two tags.
    ContentItemInfo copy(info);
    copy.TryToAddTag("c");
    EXPECT_EQ(info.tags.size(), 2u);
    // The pointer constructor accepts null and gives a record without tags; a valid pointer copies
    // the tags.
    EXPECT_TRUE(ContentItemInfo(nullptr).tags.empty());
    EXPECT_EQ(ContentItemInfo(&info).tags, info.tags);
}

TEST(ContentItemsLibrary, SetElementsCopiesEachRecordWithItsPath) {
    auto item = std::make_shared<ContentItem>();
    item->info->name = "v7";
    item->info->assetType = AssetType::Valve;
    ContentItemsLibrary library;
    library.SetElements({{item, "/Valves/v7"}});
    ASSERT_EQ(library.Elements().size(), 1u);
    EXPECT_EQ(library.Elements()[0]->RelativePath, "/Valves/v7");
    EXPECT_EQ(library.Elements()[0]->Info->name, "v7");
    // The library holds its own copy of the record, so later edits to the item's info do not reach
    // it.
    EXPECT_NE(library.Elements()[0]->Info, item->info);
    // SetElements stores the flat list and leaves the grouping by kind empty.
    EXPECT_EQ(library.ItemsByType().Count(), 0);
}

TEST(ContentItemsGroup, WalksTagsAndSubgroupsInOrder) {
    // This test runs without the fixture, so it has to register the types itself before creating
    // instances.
    RegisterContentTypes();
    auto inner = Engine::ScriptableObject::CreateInstance<ContentItemsGroup>();
    inner->AddTag("deep");
    auto middle = Engine::ScriptableObject::CreateInstance<ContentItemsGroup>();
    // The subgroup goes in before the tag, which decides the walk: top, then into middle, where
    // inner's deep comes before mid.
    middle->AddSubgroup(Engine::Ref<ContentItemsGroup>(inner));
    middle->AddTag("mid");
    auto top = Engine::ScriptableObject::CreateInstance<ContentItemsGroup>();
    top->AddTag("top");
    top->AddSubgroup(Engine::Ref<ContentItemsGroup>(middle));

    EXPECT_EQ(top->GetAllTags(false), std::vector<std::string>{"top"});
    EXPECT_EQ(top->GetAllTags(true), (std::vector<std::string>{"top", "deep", "mid"}));
    // Subgroups are listed parent first: middle at 0, then inner at 1.
    EXPECT_EQ(top->GetAllSubgroups(true).size(), 2u);
    EXPECT_EQ(top->GetAllSubgroups(true)[1].Get(), inner.get());
    // False looks at the group's own entries alone; inner and its tag lie two levels down, so they
    // are found just by the recursive form.
    EXPECT_FALSE(top->ContainsTag("deep", false));
    EXPECT_TRUE(top->ContainsTag("deep", true));
    EXPECT_FALSE(top->ContainsSubgroup(*inner, false));
    EXPECT_TRUE(top->ContainsSubgroup(*inner, true));
    EXPECT_TRUE(middle->ContainsSubgroups());
    EXPECT_FALSE(inner->ContainsSubgroups());

    ContentItemsGroup absent;
    // Puts the group in the state where it has no element list at all. Queries then answer false,
    // and AddTag creates the list before it adds to it.
    absent.elements.reset();
    EXPECT_FALSE(absent.ContainsTag("x", true));
    EXPECT_FALSE(absent.ContainsTags(true));
    absent.AddTag("x");
    EXPECT_TRUE(absent.ContainsTag("x", false));
}

}  // namespace
