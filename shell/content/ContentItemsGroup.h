/*
 * Declares a group whose ordered elements are tags or references to other groups, so that groups
 * can nest, and a separate setting that holds one directory. Queries with a `recursively` flag
 * descend into subgroups only when it is set. The fields are public beside the read-only
 * accessors, so elements can also be changed without the adders.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/resources/GraphicAssets.h"
#include "engine/resources/ScriptableObject.h"

// An editor grouping of tags and nested groups.
class ContentItemsGroup : public Engine::ScriptableObject {
public:
    // The kind of an element is not stored but follows from which field is filled. Each adder sets
    // one field and leaves the other empty; a default element is neither a tag nor a subgroup.
    struct Element {
        std::string tag;
        Engine::Ref<ContentItemsGroup> subgroup;

        bool IsSubgroup() const { return static_cast<bool>(subgroup); }
        bool IsTag() const { return !tag.empty(); }
    };

    const std::string& GroupName() const { return groupName; }
    const Engine::Ref<Engine::Texture2D>& Icon() const { return icon; }
    const std::optional<std::vector<Element>>& Elements() const { return elements; }

    void AddTag(const std::string& tag);
    void AddSubgroup(const Engine::Ref<ContentItemsGroup>& subgroup);
    bool ContainsTag(const std::string& tag, bool recursively) const;
    bool ContainsSubgroup(const ContentItemsGroup& subgroup, bool recursively) const;
    bool ContainsTags(bool recursively) const;
    // Looks at this group's own elements only.
    bool ContainsSubgroups() const;
    std::vector<Engine::Ref<ContentItemsGroup>> GetAllSubgroups(bool recursively) const;
    std::vector<std::string> GetAllTags(bool recursively) const;

    std::string groupName;
    Engine::Ref<Engine::Texture2D> icon;
    // May be absent; the adders create it.
    std::optional<std::vector<Element>> elements = std::vector<Element>();
};

// An editor setting: the folder that content items are generated into.
class ContentSource : public Engine::ScriptableObject {
public:
    const std::string& TargetDirectory() const { return targetDirectory; }

    std::string targetDirectory;
};
