/*
 * Builds and queries a tree in which a group's elements are tags or references to other groups.
 * The queries walk the elements in list order, treat an absent list as empty and, when asked to
 * recurse, go depth first into each subgroup. Visited groups are not remembered, so the groups
 * must form no cycle, and a group reachable by two paths is listed twice by the recursive getters.
 */
#include "shell/content/ContentItemsGroup.h"

void ContentItemsGroup::AddTag(const std::string& tag) {
    if (!elements) {
        elements.emplace();
    }
    elements->push_back(Element{tag, {}});
}

void ContentItemsGroup::AddSubgroup(const Engine::Ref<ContentItemsGroup>& subgroup) {
    if (!elements) {
        elements.emplace();
    }
    elements->push_back(Element{{}, subgroup});
}

bool ContentItemsGroup::ContainsTag(const std::string& tag, bool recursively) const {
    if (!elements) {
        return false;
    }
    for (const Element& element : *elements) {
        // The IsTag test keeps an empty search string from matching subgroup elements, whose own
        // tag is empty.
        if (element.IsTag() && element.tag == tag) {
            return true;
        }
        if (recursively && element.IsSubgroup() && element.subgroup->ContainsTag(tag, true)) {
            return true;
        }
    }
    return false;
}

bool ContentItemsGroup::ContainsSubgroup(const ContentItemsGroup& subgroup, bool recursively) const {
    if (!elements) {
        return false;
    }
    for (const Element& element : *elements) {
        if (!element.IsSubgroup()) {
            continue;
        }
        // Groups are compared by address, so another group with equal contents does not match. The
        // group being asked is not compared itself, only what it holds.
        if (element.subgroup.Get() == &subgroup ||
            (recursively && element.subgroup->ContainsSubgroup(subgroup, true))) {
            return true;
        }
    }
    return false;
}

bool ContentItemsGroup::ContainsTags(bool recursively) const {
    if (!elements) {
        return false;
    }
    for (const Element& element : *elements) {
        if (element.IsTag() ||
            (recursively && element.IsSubgroup() && element.subgroup->ContainsTags(true))) {
            return true;
        }
    }
    return false;
}

bool ContentItemsGroup::ContainsSubgroups() const {
    if (!elements) {
        return false;
    }
    for (const Element& element : *elements) {
        if (element.IsSubgroup()) {
            return true;
        }
    }
    return false;
}

std::vector<Engine::Ref<ContentItemsGroup>> ContentItemsGroup::GetAllSubgroups(bool recursively) const {
    std::vector<Engine::Ref<ContentItemsGroup>> result;
    if (!elements) {
        return result;
    }
    for (const Element& element : *elements) {
        if (!element.IsSubgroup()) {
            continue;
        }
        // A subgroup comes before its own nested groups: for elements A (holding B) and C the
        // recursive result is A, B, C.
        result.push_back(element.subgroup);
        if (recursively) {
            // The call returns a new list, so moving references out of it leaves the subgroup
            // untouched.
            for (Engine::Ref<ContentItemsGroup>& nested : element.subgroup->GetAllSubgroups(true)) {
                result.push_back(std::move(nested));
            }
        }
    }
    return result;
}

std::vector<std::string> ContentItemsGroup::GetAllTags(bool recursively) const {
    std::vector<std::string> result;
    if (!elements) {
        return result;
    }
    for (const Element& element : *elements) {
        if (!element.IsSubgroup()) {
            result.push_back(element.tag);
        } else if (recursively) {
            // Nested tags take the place of their subgroup: for x, a subgroup holding y, then z,
            // the result is x, y, z, or x, z without recursion.
            for (std::string& tag : element.subgroup->GetAllTags(true)) {
                result.push_back(std::move(tag));
            }
        }
    }
    return result;
}
