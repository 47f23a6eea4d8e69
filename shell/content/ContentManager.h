#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "shell/content/ContentAsset.h"
#include "shell/content/ContentItem.h"
#include "shell/content/ContentItemInfo.h"
#include "shell/content/ContentItemsLibrary.h"

class GlobalConfig;

// The content catalogue: loads the library once, answers lookups on the item descriptions without
// loading anything, and loads single items and icon references on demand. It keeps no reference to
// what it loads: each caller owns its items and unloads them. Main thread only.
//
// "In order" below means sorted by the records' order, ascending, on a copy of the kind's list.
class ContentManager {
public:
    using Element = ContentItemsLibrary::Element;
    using InfoChecker = std::function<bool(const ContentItemInfo&)>;

    // How an index is fitted to a list.
    enum class Restriction : int32_t { Clamp = 0, Mod = 1 };

    // Loads the library at the config's content library path; a missing library logs an error and
    // leaves the catalogue empty.
    explicit ContentManager(const GlobalConfig& config);

    const std::shared_ptr<ContentItemsLibrary>& library() const { return library_; }

    // A new list of the kind's elements in library order (every element for None).
    std::vector<Element> GetItems(ContentAsset::AssetType assetType) const;
    int32_t GetItemsCount() const;
    int32_t GetItemsCount(ContentAsset::AssetType assetType) const;
    // The kind of the first element of that name over all kinds; None for an empty name or no match.
    ContentAsset::AssetType GetItemsType(std::string_view itemName) const;
    // The first element of the kind with that name, in library order, or none.
    Element GetItem(ContentAsset::AssetType assetType, std::string_view name) const;
    std::vector<Element> GetItemsOfSubcategory(ContentAsset::AssetType assetType,
                                               std::string_view subcategory) const;
    // The kind's records in order, those the filter accepts when one is given. The records are the
    // catalogue's own, for reading only.
    std::vector<std::shared_ptr<ContentItemInfo>> GetAvailableInfos(ContentAsset::AssetType assetType,
                                                                    const InfoChecker& filter = {}) const;

    // In order, the first item whose record the checker accepts, loaded; none when none is accepted.
    std::shared_ptr<ContentItem> LoadContentItem(ContentAsset::AssetType assetType,
                                                 const InfoChecker& checker) const;
    // The asset of that item when it is a T; none otherwise.
    template <class T>
    Engine::Ref<T> LoadContentAsset(ContentAsset::AssetType assetType, const InfoChecker& checker) const {
        const std::shared_ptr<ContentItem> item = LoadContentItem(assetType, checker);
        return item ? Engine::Ref<T>::Cast(item->Asset()) : Engine::Ref<T>();
    }
    template <class T>
    Engine::Ref<T> LoadContentAsset(ContentAsset::AssetType assetType, const std::string& name) const {
        return LoadContentAsset<T>(assetType, NameChecker(name));
    }
    std::shared_ptr<ContentItemIconRef> LoadContentItemIconRef(ContentAsset::AssetType assetType,
                                                               const InfoChecker& checker) const;
    std::shared_ptr<ContentItemIconRef> LoadContentItemIconRef(ContentAsset::AssetType assetType,
                                                               const std::string& name) const;
    // A uniformly random item of the kind, without the excluded names and, when asked, without the
    // items that cannot be received; none when nothing remains.
    std::shared_ptr<ContentItem> LoadRandomContentItem(
        ContentAsset::AssetType assetType, bool excludeCanNotBeReceived,
        const std::vector<std::string>& excludeNames = {}) const;
    // In order, the item after the first one the checker accepts (after the last comes the first).
    std::shared_ptr<ContentItem> LoadNextContentItem(ContentAsset::AssetType assetType,
                                                     const InfoChecker& checker) const;
    std::shared_ptr<ContentItem> LoadContentItem(ContentAsset::AssetType assetType, int32_t index,
                                                 Restriction restriction) const;
    // The same over the kind's elements whose record TagEquals(tags).
    std::shared_ptr<ContentItem> LoadContentItem(ContentAsset::AssetType assetType, int32_t index,
                                                 Restriction restriction,
                                                 const std::vector<std::string>& tags) const;
    // Sorts the list in order (in place) and loads the element at the fitted index; none for an empty list.
    std::shared_ptr<ContentItem> LoadItem(std::vector<Element>& elements, int32_t index,
                                          Restriction restriction) const;
    std::shared_ptr<ContentItem> LoadItem(
        const ContentItemsLibrary::ContentItemsCollectionElement& itemDescription) const;

    // Position, in library order within the item's kind, of the first element with its name; -1 when absent.
    int32_t GetItemIndexByAssetType(const ContentItemInfo& item) const;
    // The same among the kind's elements whose record TagEquals the item's tags.
    int32_t GetItemIndexByAssetTypeAndTags(const ContentItemInfo& item) const;

    // Where an element's item and icon reference are: the library's folder followed by the relative path,
    // without the file extension of its last segment; the icon reference adds "_iconRef".
    static std::string GetItemPath(std::string_view libraryPath, std::string_view relativePath);
    static std::string GetIconRefPath(std::string_view libraryPath, std::string_view relativePath);

    static InfoChecker NameChecker(const std::string& name);

private:
    // The kind's own list in library order (every element for None).
    const std::vector<Element>& Kind(ContentAsset::AssetType assetType) const;
    // The kind's elements in order.
    std::vector<Element> SortedItems(ContentAsset::AssetType assetType) const;

    std::string libraryPath_;
    std::shared_ptr<ContentItemsLibrary> library_;
};
