#pragma once

#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

// The read-only collection abstractions under which the service container hands out every
// service of a kind, and the typed array that implements them.
template <class T>
class IEnumerable : public virtual Object {
public:
    virtual const std::vector<std::shared_ptr<T>>& Items() const = 0;
    auto begin() const { return Items().begin(); }
    auto end() const { return Items().end(); }
};

template <class T>
class IReadOnlyCollection : public virtual IEnumerable<T> {
public:
    int32_t Count() const { return static_cast<int32_t>(this->Items().size()); }
};

template <class T>
class IReadOnlyList : public virtual IReadOnlyCollection<T> {
public:
    const std::shared_ptr<T>& operator[](size_t i) const { return this->Items().at(i); }
};

template <class T>
class Array final : public virtual IReadOnlyList<T> {
public:
    Array() = default;
    explicit Array(std::vector<std::shared_ptr<T>> items) : items_(std::move(items)) {}
    const std::vector<std::shared_ptr<T>>& Items() const override { return items_; }
    int32_t Length() const { return static_cast<int32_t>(items_.size()); }

private:
    std::vector<std::shared_ptr<T>> items_;
};

}  // namespace Engine
