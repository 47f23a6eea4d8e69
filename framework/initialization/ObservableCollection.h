#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"

namespace Modules::General {

enum class NotifyCollectionChangedAction : int32_t { Add = 0, Remove = 1 };

// One change of an observable collection: the item added or removed and where it was.
template <class T>
struct NotifyCollectionChangedEventArgs {
    NotifyCollectionChangedAction Action = NotifyCollectionChangedAction::Add;
    std::shared_ptr<T> Item;
    int32_t Index = -1;
};

// A list of objects that tells its subscribers of every item added or removed, after the change. It
// has no lock of its own: its owner guards it.
template <class T>
class ObservableCollection {
public:
    using ChangeArgs = NotifyCollectionChangedEventArgs<T>;

    ObservableCollection() = default;
    ObservableCollection(const ObservableCollection&) = delete;
    ObservableCollection& operator=(const ObservableCollection&) = delete;

    Engine::Event<const ObservableCollection&, const ChangeArgs&> CollectionChanged;

    void Add(std::shared_ptr<T> item) {
        items.push_back(item);
        CollectionChanged.Invoke(*this, ChangeArgs{NotifyCollectionChangedAction::Add, std::move(item),
                                                   static_cast<int32_t>(items.size() - 1)});
    }

    // Removes the first occurrence; false, and no notification, when the item is not there.
    bool Remove(const std::shared_ptr<T>& item) {
        const auto found = std::find(items.begin(), items.end(), item);
        if (found == items.end()) {
            return false;
        }
        const auto index = static_cast<int32_t>(found - items.begin());
        std::shared_ptr<T> removed = std::move(*found);
        items.erase(found);
        CollectionChanged.Invoke(
            *this, ChangeArgs{NotifyCollectionChangedAction::Remove, std::move(removed), index});
        return true;
    }

    [[nodiscard]] bool Contains(const std::shared_ptr<T>& item) const {
        return std::find(items.begin(), items.end(), item) != items.end();
    }
    [[nodiscard]] int32_t Count() const { return static_cast<int32_t>(items.size()); }
    [[nodiscard]] const std::vector<std::shared_ptr<T>>& Items() const { return items; }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

private:
    std::vector<std::shared_ptr<T>> items;
};

}  // namespace Modules::General
