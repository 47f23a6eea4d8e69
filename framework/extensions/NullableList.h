#pragma once

#include <ranges>
#include <type_traits>

namespace Modules::General {

// Something that may hold a container or hold nothing: a pointer, std::shared_ptr, std::unique_ptr or
// std::optional. The helpers that treat an unset list like an empty one accept these as well as a
// container itself.
template <class L>
concept NullableList = !std::ranges::range<L> && requires(const L& holder) {
    static_cast<bool>(holder);
    { *holder } -> std::ranges::range;
};

// The container an argument stands for, or nullptr when it is an unset holder.
template <class L>
const auto* ListOrNull(const L& list) {
    if constexpr (NullableList<L>) {
        using Container = std::remove_cvref_t<decltype(*list)>;
        return list ? static_cast<const Container*>(&*list) : nullptr;
    } else {
        return &list;
    }
}

// The element type of a container or of the container a holder points to.
template <class L>
using ListItem = typename std::remove_cvref_t<decltype(*ListOrNull(std::declval<const L&>()))>::value_type;

// True for an unset holder and for an empty container.
template <class L>
bool IsUnsetOrEmpty(const L& list) {
    const auto* items = ListOrNull(list);
    return items == nullptr || std::ranges::empty(*items);
}

}  // namespace Modules::General
