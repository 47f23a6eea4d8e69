/*
 * Chooses content by its description in the library and loads only the item or icon reference that
 * was chosen. The constructor loads the library and groups it by kind, which the later lookups by
 * kind rely on. A loader picks an element by checker, by index or at random, and a resource path
 * is then built from the library's folder and the element's relative path. Two orders are in use:
 * plain lookups and the index getters follow the library list, while loads by checker or index
 * follow the records' order, so a position in one need not be the same position in the other.
 */
#include "shell/content/ContentManager.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "shell/configs/GlobalConfig.h"

namespace {

using AssetType = ContentAsset::AssetType;
using Element = ContentManager::Element;

// The sort is stable, so equal orders keep their library order: A, B, C with orders 2, 1, 1 become
// B, C, A.
void SortInOrder(std::vector<Element>& elements) {
    std::stable_sort(elements.begin(), elements.end(),
                     [](const Element& a, const Element& b) { return a->Info->order < b->Info->order; });
}

// Rejects an empty checker before any search, so the error does not depend on whether the kind has
// items to try it on.
const ContentManager::InfoChecker& Required(const ContentManager::InfoChecker& checker) {
    if (!checker) {
        throw Engine::ArgumentNullException("checker");
    }
    return checker;
}

}  // namespace

ContentManager::ContentManager(const GlobalConfig& config) : libraryPath_(config.GetContentLibraryPath()) {
    library_ = Engine::Resources::Load<ContentItemsLibrary>(libraryPath_);
    if (!library_) {
        Engine::Log::Error("The content library '" + libraryPath_ +
                           "' was not found; the catalogue is empty");
        // An empty library stands in for the missing one, so the other methods can use `library_`
        // without testing it.
        library_ = Engine::ScriptableObject::CreateInstance<ContentItemsLibrary>();
    }
    // Has to follow the load, because lookups of a specific kind read the map built here.
    library_->SegregateTypes();
}

const std::vector<Element>& ContentManager::Kind(AssetType assetType) const {
    // Gives a kind without elements something to refer to, since the method returns a reference to
    // spare a copy.
    static const std::vector<Element> none;
    if (assetType == AssetType::None) {
        return library_->Elements();
    }
    const std::vector<Element>* items = library_->ItemsByType().Find(assetType);
    return items != nullptr ? *items : none;
}

std::vector<Element> ContentManager::SortedItems(AssetType assetType) const {
    // Sorting a copy keeps the library's own order, which GetItem and the index getters depend on.
    std::vector<Element> items = Kind(assetType);
    SortInOrder(items);
    return items;
}

std::vector<Element> ContentManager::GetItems(AssetType assetType) const {
    return library_->GetItems(assetType);
}

int32_t ContentManager::GetItemsCount() const {
    return library_->GetCount();
}

int32_t ContentManager::GetItemsCount(AssetType assetType) const {
    return library_->GetCount(assetType);
}

AssetType ContentManager::GetItemsType(std::string_view itemName) const {
    return library_->GetItemsType(itemName);
}

Element ContentManager::GetItem(AssetType assetType, std::string_view name) const {
    for (const Element& element : Kind(assetType)) {
        if (element->Info->name == name) {
            return element;
        }
    }
    return nullptr;
}

std::vector<Element> ContentManager::GetItemsOfSubcategory(AssetType assetType,
                                                           std::string_view subcategory) const {
    std::vector<Element> result;
    for (const Element& element : Kind(assetType)) {
        if (element->Info->subCategory == subcategory) {
            result.push_back(element);
        }
    }
    return result;
}

std::vector<std::shared_ptr<ContentItemInfo>> ContentManager::GetAvailableInfos(
    AssetType assetType, const InfoChecker& filter) const {
    std::vector<std::shared_ptr<ContentItemInfo>> result;
    for (const Element& element : SortedItems(assetType)) {
        // The filter is optional here, unlike the checkers of the loaders: without one, every
        // record of the kind is returned.
        if (!filter || filter(*element->Info)) {
            result.push_back(element->Info);
        }
    }
    return result;
}

std::shared_ptr<ContentItem> ContentManager::LoadContentItem(AssetType assetType,
                                                             const InfoChecker& checker) const {
    Required(checker);
    for (const Element& element : SortedItems(assetType)) {
        if (checker(*element->Info)) {
            // The first accepted element decides the result: whatever its load gives is returned,
            // and later matches are not tried.
            return LoadItem(*element);
        }
    }
    return nullptr;
}

std::shared_ptr<ContentItemIconRef> ContentManager::LoadContentItemIconRef(AssetType assetType,
                                                                           const InfoChecker& checker) const {
    Required(checker);
    for (const Element& element : SortedItems(assetType)) {
        if (checker(*element->Info)) {
            // Loads the small icon asset stored beside the item, not the item itself.
            return Engine::Resources::Load<ContentItemIconRef>(
                GetIconRefPath(libraryPath_, element->RelativePath));
        }
    }
    return nullptr;
}

std::shared_ptr<ContentItemIconRef> ContentManager::LoadContentItemIconRef(AssetType assetType,
                                                                           const std::string& name) const {
    return LoadContentItemIconRef(assetType, NameChecker(name));
}

std::shared_ptr<ContentItem> ContentManager::LoadRandomContentItem(
    AssetType assetType, bool excludeCanNotBeReceived, const std::vector<std::string>& excludeNames) const {
    std::vector<Element> candidates;
    for (const Element& element : Kind(assetType)) {
        const ContentItemInfo& info = *element->Info;
        const bool excluded =
            std::find(excludeNames.begin(), excludeNames.end(), info.name) != excludeNames.end();
        // An item that cannot be received is left out only when the caller asks for it; an
        // excluded name is always left out.
        if (!excluded && !(excludeCanNotBeReceived && info.cannotBeReceived)) {
            candidates.push_back(element);
        }
    }
    // Leaves before the draw, as an empty list has no index to pick.
    if (candidates.empty()) {
        return nullptr;
    }
    const int32_t index = Engine::Random::Range(0, static_cast<int32_t>(candidates.size()));
    // LoadItem sorts the candidates before it applies the index, which does not matter for an
    // index drawn at random.
    return LoadItem(candidates, index, Restriction::Clamp);
}

std::shared_ptr<ContentItem> ContentManager::LoadNextContentItem(AssetType assetType,
                                                                 const InfoChecker& checker) const {
    Required(checker);
    const std::vector<Element> items = SortedItems(assetType);
    for (size_t i = 0; i < items.size(); ++i) {
        if (checker(*items[i]->Info)) {
            // The modulo wraps the end: of three items, a match at 2 gives (2 + 1) % 3 = 0, the
            // first. A kind with one item gives that same item again.
            return LoadItem(*items[(i + 1) % items.size()]);
        }
    }
    return nullptr;
}

std::shared_ptr<ContentItem> ContentManager::LoadContentItem(AssetType assetType, int32_t index,
                                                             Restriction restriction) const {
    // A list of its own, because LoadItem sorts the list it is given in place.
    std::vector<Element> items = GetItems(assetType);
    return LoadItem(items, index, restriction);
}

std::shared_ptr<ContentItem> ContentManager::LoadContentItem(AssetType assetType, int32_t index,
                                                             Restriction restriction,
                                                             const std::vector<std::string>& tags) const {
    // The index counts within the elements that match the tags, not within the whole kind.
    std::vector<Element> items = library_->GetItems(assetType, tags);
    return LoadItem(items, index, restriction);
}

std::shared_ptr<ContentItem> ContentManager::LoadItem(std::vector<Element>& elements, int32_t index,
                                                      Restriction restriction) const {
    // Must come before the fitting below: with a count of 0, Clamp would get an upper bound under
    // its lower one and Mod would divide by zero.
    if (elements.empty()) {
        return nullptr;
    }
    const auto count = static_cast<int32_t>(elements.size());
    // With 5 elements, index 7 becomes 4 under Clamp and 2 under Mod, and index -1 becomes 0 under
    // Clamp and 4 under Mod. The remainder of a negative index is negative in C++ (-1 % 5 is -1),
    // so the count is added and the remainder taken again.
    const int32_t fitted = restriction == Restriction::Clamp ? std::clamp(index, 0, count - 1)
                                                             : ((index % count) + count) % count;
    SortInOrder(elements);
    return LoadItem(*elements[static_cast<size_t>(fitted)]);
}

std::shared_ptr<ContentItem> ContentManager::LoadItem(
    const ContentItemsLibrary::ContentItemsCollectionElement& itemDescription) const {
    return Engine::Resources::Load<ContentItem>(GetItemPath(libraryPath_, itemDescription.RelativePath));
}

int32_t ContentManager::GetItemIndexByAssetType(const ContentItemInfo& item) const {
    // For an item of kind None this is the full list, so the position then counts over all kinds.
    const std::vector<Element>& items = Kind(item.assetType);
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i]->Info->name == item.name) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

int32_t ContentManager::GetItemIndexByAssetTypeAndTags(const ContentItemInfo& item) const {
    // Uses the item's own tags, so the position is among elements tagged like it and can be lower
    // than its position within the kind.
    const std::vector<Element> items = library_->GetItems(item.assetType, item.tags);
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i]->Info->name == item.name) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// For example, "configs/library.asset" and "/shapes/cake.prefab" give "configs/shapes/cake". A
// library path without a slash has no folder, and the relative path is then used alone.
std::string ContentManager::GetItemPath(std::string_view libraryPath, std::string_view relativePath) {
    const size_t slash = libraryPath.rfind('/');
    std::string path(slash == std::string_view::npos ? std::string_view() : libraryPath.substr(0, slash));
    // No separator is put in between, so the relative path has to bring its own.
    path += relativePath;
    const size_t segment = path.rfind('/');
    const size_t dot = path.rfind('.');
    // The dot must lie in the last segment, so "/v1.2/cake" keeps its folder name whole. A dot at
    // the very end starts no extension and stays.
    if (dot != std::string::npos && (segment == std::string::npos || dot > segment) &&
        dot + 1 < path.size()) {
        path.erase(dot);
    }
    return path;
}

std::string ContentManager::GetIconRefPath(std::string_view libraryPath, std::string_view relativePath) {
    // The postfix goes on after the extension is removed: "/shapes/cake.prefab" ends as
    // "/shapes/cake_iconRef".
    return GetItemPath(libraryPath, relativePath) + ContentItemIconRef::FILE_NAME_POSTFIX;
}

ContentManager::InfoChecker ContentManager::NameChecker(const std::string& name) {
    // Captures the name by value, so the checker stays usable after the caller's string is gone.
    return [name](const ContentItemInfo& info) { return info.name == name; };
}
