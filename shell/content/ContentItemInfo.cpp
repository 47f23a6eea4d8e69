/*
 * Refuses repeats when tags are added to a record, matches its tags against a list, and converts a
 * shared record to and from JSON through the registered fields of its type.
 */
#include "shell/content/ContentItemInfo.h"

#include <algorithm>

bool ContentItemInfo::TryToAddTag(const std::string& tag) {
    if (std::find(tags.begin(), tags.end(), tag) != tags.end()) {
        return false;
    }
    tags.push_back(tag);
    return true;
}

// Order does not matter: {a, b} matches {b, a} but not {a}. An empty `equalsTo` matches only a
// record without tags.
bool ContentItemInfo::TagEquals(const std::vector<std::string>& equalsTo) const {
    if (tags.size() != equalsTo.size()) {
        return false;
    }
    return std::all_of(equalsTo.begin(), equalsTo.end(), [this](const std::string& tag) {
        return std::find(tags.begin(), tags.end(), tag) != tags.end();
    });
}

void Engine::FieldCodec<std::shared_ptr<ContentItemInfo>>::Read(const Json& value,
                                                                std::shared_ptr<ContentItemInfo>& out) {
    if (!value.is_object()) {
        Detail::WrongKind("an item record", value);
    }
    // The fields go into a fresh record and `out` is replaced last, so other holders of the old
    // record do not see it change.
    auto info = std::make_shared<ContentItemInfo>();
    Detail::ReadFields(TypeRegistry::Require<ContentItemInfo>(), info.get(), value);
    out = std::move(info);
}

Engine::Json Engine::FieldCodec<std::shared_ptr<ContentItemInfo>>::Write(
    const std::shared_ptr<ContentItemInfo>& value) {
    return value ? Detail::WriteFields(TypeRegistry::Require<ContentItemInfo>(), value.get()) : Json(nullptr);
}
