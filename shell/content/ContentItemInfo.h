#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "shell/content/ContentAsset.h"

// The description of one content item in the catalogue. The catalogue holds one record per item and
// hands out shared pointers to it, so records are compared by identity.
class ContentItemInfo {
public:
    ContentItemInfo() = default;
    // A copy with its own tag list; an absent record gives an empty one.
    explicit ContentItemInfo(const ContentItemInfo* other) {
        if (other != nullptr) {
            *this = *other;
        }
    }

    const std::string& Name() const { return name; }
    bool CannotBeReceived() const { return cannotBeReceived; }
    int32_t PriceOverride() const { return priceOverride; }
    ContentAsset::AssetType AssetType() const { return assetType; }
    const std::vector<std::string>& Tags() const { return tags; }
    int32_t Order() const { return order; }
    const std::string& SubCategory() const { return subCategory; }

    // Adds the tag unless the record has it already; true when added.
    bool TryToAddTag(const std::string& tag);
    // True when the record has exactly as many tags as `equalsTo` and each of them is among its tags.
    bool TagEquals(const std::vector<std::string>& equalsTo) const;

    std::string name;
    bool cannotBeReceived = false;
    // Above 0: the stars price of unlocking this item as the next shape.
    int32_t priceOverride = 0;
    ContentAsset::AssetType assetType = ContentAsset::AssetType::None;
    std::vector<std::string> tags;
    int32_t order = 0;
    std::string subCategory;
};

// A record held by shared pointer is read and written inline, as a JSON object.
template <>
struct Engine::FieldCodec<std::shared_ptr<ContentItemInfo>> {
    static void Read(const Json& value, std::shared_ptr<ContentItemInfo>& out);
    static Json Write(const std::shared_ptr<ContentItemInfo>& value);
};
