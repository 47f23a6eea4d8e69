/*
 * Builds small content catalogues on disk so that tests can load them through the ordinary
 * resource path. A test describes its items as FixtureItem values and hands them to
 * CatalogueWriter, which writes a library listing every item and, for items that should have
 * files, the item document, its template and its icon reference. KindName and ComponentOf turn an
 * item's kind into the folder name and component type used in those documents, and TestFolder
 * supplies a separate root for the running test.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/TypeInfo.h"
#include "shell/content/ContentAsset.h"

namespace CatalogueTest {

using AssetType = ContentAsset::AssetType;

// Reads the name from the type registry, so AssetType has to be registered, with a name for this
// value, before a catalogue is written.
inline std::string KindName(AssetType type) {
    return *Engine::TypeRegistry::Require<AssetType>().EnumName(static_cast<int64_t>(type));
}

// The content behaviour class of each kind.
inline std::string ComponentOf(AssetType type) {
    switch (type) {
        case AssetType::Level:
            return "LevelAsset";
        case AssetType::Valve:
            return "ValveAsset";
        case AssetType::CreamSkin:
            return "CreamSkinAsset";
        case AssetType::Shape:
            return "Shape";
        case AssetType::Confiture:
            return "ConfitureAsset";
        case AssetType::InteriorObject:
            return "InteriorObjectAsset";
        case AssetType::None:
            break;
    }
    // Reached for None and for a value outside the enum, so such an item still gets a component in
    // its template.
    return "ContentAsset";
}

// One item of a fixture catalogue: its record, and whether its files exist.
struct FixtureItem {
    std::string name;
    AssetType type;
    int order = 0;
    bool cannotBeReceived = false;
    std::vector<std::string> tags = {};
    std::string subCategory = {};
    // When false, the item stays listed in the library but nothing is written at its path, which
    // gives a test a record with no asset behind it.
    bool hasFiles = true;
};

// Writes a catalogue under <root>/Resources: the library at "Cat/Library", each item at
// "Cat/Items/<kind>/<name>" with its template and icon reference beside it.
class CatalogueWriter {
public:
    static constexpr const char* kLibraryPath = "Cat/Library";

    explicit CatalogueWriter(std::filesystem::path root) : root_(std::move(root)) {}

    // Takes a path without extension: "Cat/Library" becomes <root>/Resources/Cat/Library.json. An
    // existing file is replaced, and the temporary stream closes at the end of its statement, so
    // the text is on disk before the next step.
    void Write(const std::string& path, const Engine::Json& document) const {
        const std::filesystem::path file = root_ / "Resources" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << document.dump(2);
    }

    void WriteCatalogue(const std::vector<FixtureItem>& items) const {
        Engine::Json elements = Engine::Json::array();
        for (const FixtureItem& item : items) {
            // Starts with a slash because the library stores it that way; "Cat" is put directly in
            // front to form the item's own path.
            const std::string relative = "/Items/" + KindName(item.type) + "/" + item.name;
            elements.push_back({{"RelativePath", relative}, {"Info", InfoJson(item)}});
            if (item.hasFiles) {
                WriteItem("Cat" + relative, item);
            }
        }
        Write(kLibraryPath, {{"type", "ContentItemsLibrary"}, {"fields", {{"elements", elements}}}});
    }

private:
    // Used for both the library entry and the item document, so the two copies of a record agree.
    static Engine::Json InfoJson(const FixtureItem& item) {
        return {{"name", item.name},
                {"cannotBeReceived", item.cannotBeReceived},
                {"priceOverride", 0},
                {"assetType", KindName(item.type)},
                {"tags", item.tags},
                {"order", item.order},
                {"subCategory", item.subCategory}};
    }

    void WriteItem(const std::string& path, const FixtureItem& item) const {
        const Engine::Json component = {
            {"id", 2}, {"type", ComponentOf(item.type)}, {"fields", {{"Name", item.name}}}};
        const Engine::Json root = {{"id", 1}, {"components", Engine::Json::array({component})}};
        // The item document below points at this template by the same path, so the suffix must
        // change in both places.
        Write(path + "_template", {{"type", "Engine.GameObject"}, {"objects", Engine::Json::array({root})}});
        Write(path, {{"type", "ContentItem"},
                     {"fields", {{"info", InfoJson(item)}, {"asset", {{"asset", path + "_template"}}}}}});
        Write(path + "_iconRef", {{"type", "ContentItemIconRef"}, {"fields", Engine::Json::object()}});
    }

    std::filesystem::path root_;
};

// A folder of its own for the running test, under the system's temporary folder.
inline std::filesystem::path TestFolder(const std::string& area) {
    // Null outside a running test, so call this from a test body or fixture SetUp. The folder is
    // only named here, neither created nor emptied.
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::temp_directory_path() / area /
           (std::string(test->test_suite_name()) + "." + test->name());
}

}  // namespace CatalogueTest
