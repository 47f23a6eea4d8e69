#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "engine/resources/ScriptableObject.h"
#include "shell/content/ContentAsset.h"
#include "shell/content/ContentItemInfo.h"

class ContentItem;

// The catalogue asset: every content item by its resource path relative to the library's folder and
// its description.
class ContentItemsLibrary : public Engine::ScriptableObject {
public:
    class ContentItemsCollectionElement {
    public:
        ContentItemsCollectionElement() = default;
        // Stores its own copy of the record.
        ContentItemsCollectionElement(std::string relativePath, const ContentItemInfo& info)
            : RelativePath(std::move(relativePath)), Info(std::make_shared<ContentItemInfo>(info)) {}

        // Begins with a separator; the file extension is optional.
        std::string RelativePath;
        std::shared_ptr<ContentItemInfo> Info = std::make_shared<ContentItemInfo>();
    };
    using Element = std::shared_ptr<ContentItemsCollectionElement>;

    const std::vector<Element>& Elements() const { return elements; }
    // The elements grouped by kind, in library order; built by SegregateTypes, not stored.
    const Engine::OrderedMap<ContentAsset::AssetType, std::vector<Element>>& ItemsByType() const {
        return itemsByType;
    }

    // Groups the elements by kind and logs an error for each repeated name within a kind.
    void SegregateTypes();
    // A new list: every element for None, else the kind's elements; empty for a kind without any.
    std::vector<Element> GetItems(ContentAsset::AssetType assetType) const;
    // The elements of GetItems(assetType) whose record TagEquals(tags).
    std::vector<Element> GetItems(ContentAsset::AssetType assetType,
                                  const std::vector<std::string>& tags) const;
    int32_t GetCount() const { return static_cast<int32_t>(elements.size()); }
    int32_t GetCount(ContentAsset::AssetType assetType) const;
    // The kind of the first element of that name over all kinds; None for an empty name or no match.
    ContentAsset::AssetType GetItemsType(std::string_view itemName) const;
    // Replaces the elements with one per item, in order, each with the path and a copy of the item's
    // record. The grouping is not rebuilt.
    void SetElements(const std::vector<std::pair<std::shared_ptr<ContentItem>, std::string>>& items);

    std::vector<Element> elements;

private:
    Engine::OrderedMap<ContentAsset::AssetType, std::vector<Element>> itemsByType;
};

template <>
struct Engine::FieldCodec<std::shared_ptr<ContentItemsLibrary::ContentItemsCollectionElement>> {
    static void Read(const Json& value,
                     std::shared_ptr<ContentItemsLibrary::ContentItemsCollectionElement>& out);
    static Json Write(const std::shared_ptr<ContentItemsLibrary::ContentItemsCollectionElement>& value);
};
