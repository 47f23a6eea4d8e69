/*
 * Keeps the values in a tree of nodes and the listeners in one flat list matched by the full path
 * string, so listeners exist independently of the nodes and outlive a removed value. Reads and
 * removals stop at the first missing node, while Put creates it. SetValue joins the two halves: it
 * checks the old value's type, stores the new value, then calls the listeners.
 */
#include "framework/state/DataState.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Modules::General {
namespace {

// Walks the segments of a path but the last, from `node` through `step` (a node and a segment name give
// the next node, or nullptr to stop). Returns the last node reached, with the last segment in `last`, or
// nullptr when a step stopped.
template <class Node, class Step>
Node* WalkPath(Node* node, std::string_view path, std::string_view& last, Step step) {
    // For "a.b.c" the steps are "a" and "b" and the last segment is "c". A path without a dot
    // takes no step, so its value lies at the starting node, under an empty name if the path is
    // empty. The segments are views into the path and live only as long as its text.
    size_t start = 0;
    for (size_t dot = path.find('.'); dot != std::string_view::npos; dot = path.find('.', start)) {
        node = step(*node, path.substr(start, dot - start));
        if (node == nullptr) {
            return nullptr;
        }
        start = dot + 1;
    }
    last = path.substr(start);
    return node;
}

}  // namespace

void DataState::StateLeaf::Remove(std::string_view valueName) {
    std::string_view last;
    StateLeaf* node = Walk(valueName, last);
    // A path that names only a node changes nothing: with just "a.b" set, removing "a" finds no
    // value "a" and returns below, and "a.b" stays. Once "a" has a value too, removing it also
    // drops the node "a" with everything under it.
    if (node == nullptr) {
        return;
    }
    const auto found = node->values.find(last);
    if (found == node->values.end()) {
        return;
    }
    node->values.erase(found);
    if (const auto child = node->leaves.find(last); child != node->leaves.end()) {
        node->leaves.erase(child);
    }
}

std::shared_ptr<DataState::StateLeaf> DataState::StateLeaf::GetLeaf(std::string_view leafName) const {
    const auto found = leaves.find(leafName);
    return found != leaves.end() ? found->second : nullptr;
}

void DataState::StateLeaf::AddLeaf(std::string leafName, std::shared_ptr<StateLeaf> leaf) {
    if (leaves.contains(leafName)) {
        return;
    }
    // The link up is weak because the parent owns its children through shared pointers; a shared
    // link back would form a cycle that never frees either node.
    leaf->SetParent(weak_from_this());
    leaves.emplace(std::move(leafName), std::move(leaf));
}

void DataState::StateLeaf::SetParent(std::weak_ptr<StateLeaf> parent) {
    this->parent = std::move(parent);
}

const BoxedValue* DataState::StateLeaf::Find(std::string_view valueName) const {
    std::string_view last;
    const StateLeaf* node = Walk(valueName, last);
    if (node == nullptr) {
        return nullptr;
    }
    // The returned pointer stays valid until the value is erased, since map entries do not move. A
    // later Put at the same path changes the value it points to.
    const auto found = node->values.find(last);
    return found != node->values.end() ? &found->second : nullptr;
}

void DataState::StateLeaf::Put(std::string_view valueName, BoxedValue value) {
    std::string_view last;
    StateLeaf* node = WalkPath(this, valueName, last, [](StateLeaf& parent, std::string_view segment) {
        std::shared_ptr<StateLeaf> child = parent.GetLeaf(segment);
        if (child == nullptr) {
            child = std::make_shared<StateLeaf>();
            parent.AddLeaf(std::string(segment), child);
        }
        // The parent's map shares ownership of the child by now, so the raw pointer outlives the
        // local one. This step never returns null, which is why the result of the walk is used
        // unchecked.
        return child.get();
    });
    node->values.insert_or_assign(std::string(last), std::move(value));
}

DataState::StateLeaf* DataState::StateLeaf::Walk(std::string_view valueName, std::string_view& last) {
    return const_cast<StateLeaf*>(std::as_const(*this).Walk(valueName, last));
}

const DataState::StateLeaf* DataState::StateLeaf::Walk(std::string_view valueName,
                                                       std::string_view& last) const {
    return WalkPath(this, valueName, last,
                    [](const StateLeaf& parent, std::string_view segment) -> const StateLeaf* {
                        const auto child = parent.leaves.find(segment);
                        return child != parent.leaves.end() ? child->second.get() : nullptr;
                    });
}

void DataState::AddListener(std::string valueName, StateListener::Callback callback) {
    listeners.emplace_back(currentGroup, std::move(valueName), std::move(callback));
}

void DataState::RemoveListener(std::string_view valueName) {
    const auto found = std::find_if(
        listeners.begin(), listeners.end(),
        [valueName](const StateListener& listener) { return listener.ListenValue() == valueName; });
    if (found != listeners.end()) {
        listeners.erase(found);
    }
}

std::vector<DataState::StateListener> DataState::GetListeners(std::string_view valueName) const {
    std::vector<StateListener> found;
    std::copy_if(listeners.begin(), listeners.end(), std::back_inserter(found),
                 [valueName](const StateListener& listener) { return listener.ListenValue() == valueName; });
    return found;
}

void DataState::Stop(std::string_view groupName) {
    std::erase_if(listeners,
                  [groupName](const StateListener& listener) { return listener.GroupName() == groupName; });
}

bool DataState::TryGetValue(std::string_view valueName, const BoxedValue::Type& type,
                            BoxedValue& value) const {
    const BoxedValue* found = leaf->Find(valueName);
    if (found == nullptr) {
        value = BoxedValue();
        return false;
    }
    // The check throws before the output is assigned, so a type mismatch leaves the caller's value
    // untouched, whereas a missing path resets it to none.
    type.check(*found);
    value = *found;
    return true;
}

void DataState::SetValue(std::string_view valueName, const BoxedValue& value, const BoxedValue::Type& type) {
    BoxedValue old;
    // This read is also the type guard: it throws on a value of another type before Put can
    // replace it. A first set of an int to 5 finds nothing, so the listeners are told 0 and 5.
    if (!TryGetValue(valueName, type, old)) {
        old = type.zero();
    }
    leaf->Put(valueName, value);
    // The loop runs over a copy, so a callback may add or remove listeners. One removed by an
    // earlier callback is still told this time, and one added is not.
    for (const StateListener& listener : GetListeners(valueName)) {
        listener.UpdateCallback()(old, value);
    }
}

}  // namespace Modules::General
