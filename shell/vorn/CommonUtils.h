#pragma once

#include <cstdint>
#include <vector>

namespace Vorn {

class CommonUtils {
public:
    // How two lists relate when compared element by element from the start.
    enum class ElementsEntry : int32_t {
        None = 0,
        FirstIsAPartOfSecond = 1,
        SecondIsAPartOfFirst = 2,
        Equals = 3
    };

    CommonUtils() = delete;

    template <class T>
    [[nodiscard]] static bool Equals(const T& a, const T& b) {
        return a == b;
    }

    // None at the first difference; Equals for lists of the same length that match throughout (two empty
    // lists included); otherwise which one is a proper prefix of the other.
    template <class T>
    [[nodiscard]] static ElementsEntry GetListsElementsEntry(const std::vector<T>& first,
                                                             const std::vector<T>& second) {
        for (size_t i = 0;; ++i) {
            const bool firstEnded = i == first.size();
            const bool secondEnded = i == second.size();
            if (firstEnded || secondEnded) {
                return firstEnded && secondEnded ? ElementsEntry::Equals
                       : firstEnded              ? ElementsEntry::FirstIsAPartOfSecond
                                                 : ElementsEntry::SecondIsAPartOfFirst;
            }
            if (!Equals(first[i], second[i])) {
                return ElementsEntry::None;
            }
        }
    }
};

}  // namespace Vorn
