/*
 * Answers catalogue lookups from a flat element list and from a map that groups the same elements
 * by kind. SegregateTypes builds the map from the list, so it has to run after the elements are
 * loaded or replaced; until then lookups of a specific kind still answer from the previous map,
 * while lookups for None and by name read the list itself. Both hold the same shared elements, so
 * a change to a record shows through either.
 */
#include "shell/content/ContentItemsLibrary.h"

#include <unordered_set>

#include "engine/core/Log.h"
#include "shell/content/ContentItem.h"

void ContentItemsLibrary::SegregateTypes() {
    // The library asset is cached, so a second catalogue over it must not group it twice.
    itemsByType = {};
    for (const Element& element : elements) {
        // Copies the pointer, not the element. The record is read without a test, so every element
        // must have one.
        itemsByType[element->Info->assetType].push_back(element);
    }
    // Names only need to be unique within a kind; a repeat is reported and both stay.
    for (const auto& [assetType, items] : itemsByType) {
        std::unordered_set<std::string> seen;
        for (const Element& element : items) {
            // The insert fails when the name is already there, so three items of one name log two
            // errors.
            if (!seen.insert(element->Info->name).second) {
                Engine::Log::Error("Duplicated item Name found: " + element->Info->name);
            }
        }
    }
}

std::vector<ContentItemsLibrary::Element> ContentItemsLibrary::GetItems(
    ContentAsset::AssetType assetType) const {
    // None stands for every kind here, so it is answered from the full list and not looked up in
    // the map.
    if (assetType == ContentAsset::AssetType::None) {
        return elements;
    }
    if (const std::vector<Element>* items = itemsByType.Find(assetType)) {
        return *items;
    }
    return {};
}

std::vector<ContentItemsLibrary::Element> ContentItemsLibrary::GetItems(
    ContentAsset::AssetType assetType, const std::vector<std::string>& tags) const {
    std::vector<Element> result;
    // GetItems returned a new list, so its pointers can be moved out without emptying the
    // library's own.
    for (Element& element : GetItems(assetType)) {
        // The tags must match as a whole: an element tagged {a, b} is not found by {a}, and an
        // empty list finds only untagged elements.
        if (element->Info->TagEquals(tags)) {
            result.push_back(std::move(element));
        }
    }
    return result;
}

int32_t ContentItemsLibrary::GetCount(ContentAsset::AssetType assetType) const {
    if (assetType == ContentAsset::AssetType::None) {
        return GetCount();
    }
    // Reads the size in place, which spares the copy that GetItems would make.
    const std::vector<Element>* items = itemsByType.Find(assetType);
    return items != nullptr ? static_cast<int32_t>(items->size()) : 0;
}

ContentAsset::AssetType ContentItemsLibrary::GetItemsType(std::string_view itemName) const {
    if (itemName.empty()) {
        return ContentAsset::AssetType::None;
    }
    for (const Element& element : elements) {
        if (element->Info->name == itemName) {
            return element->Info->assetType;
        }
    }
    return ContentAsset::AssetType::None;
}

void ContentItemsLibrary::SetElements(
    const std::vector<std::pair<std::shared_ptr<ContentItem>, std::string>>& items) {
    std::vector<Element> replaced;
    // The new list is complete before it replaces the old one, so an exception on the way leaves
    // the old elements in place.
    replaced.reserve(items.size());
    for (const auto& [item, relativePath] : items) {
        replaced.push_back(std::make_shared<ContentItemsCollectionElement>(relativePath, *item->Info()));
    }
    elements = std::move(replaced);
}

void Engine::FieldCodec<std::shared_ptr<ContentItemsLibrary::ContentItemsCollectionElement>>::Read(
    const Json& value, std::shared_ptr<ContentItemsLibrary::ContentItemsCollectionElement>& out) {
    if (!value.is_object()) {
        Detail::WrongKind("a library element", value);
    }
    auto element = std::make_shared<ContentItemsLibrary::ContentItemsCollectionElement>();
    Detail::ReadFields(TypeRegistry::Require<ContentItemsLibrary::ContentItemsCollectionElement>(),
                       element.get(), value);
    out = std::move(element);
}

Engine::Json Engine::FieldCodec<std::shared_ptr<ContentItemsLibrary::ContentItemsCollectionElement>>::Write(
    const std::shared_ptr<ContentItemsLibrary::ContentItemsCollectionElement>& value) {
    return value
               ? Detail::WriteFields(
                     TypeRegistry::Require<ContentItemsLibrary::ContentItemsCollectionElement>(), value.get())
               : Json(nullptr);
}
