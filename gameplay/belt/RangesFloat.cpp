/*
 * Merges overlapping intervals as they are added, so that summing lengths counts no stretch twice.
 */
#include "gameplay/belt/RangesFloat.h"

#include <cstddef>

// With [0, 1] and [2, 3] stored, adding [0.5, 2.5] starts at index 1, absorbs [2, 3], then [0, 1],
// and stores [0, 3]. Each absorbed range may widen added, so both loops compare against its
// current ends.
void RangesFloat::Add(float min, float max) {
    Range added(min, max);
    size_t index = ranges_.size();
    while (index > 0 && ranges_[index - 1].Min() >= added.Min()) {
        --index;
    }
    while (index < ranges_.size() && ranges_[index].Min() < added.Max()) {
        added.Extend(ranges_[index].Min());
        added.Extend(ranges_[index].Max());
        ranges_.erase(ranges_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    while (index > 0 && ranges_[index - 1].Max() > added.Min()) {
        added.Extend(ranges_[index - 1].Min());
        added.Extend(ranges_[index - 1].Max());
        ranges_.erase(ranges_.begin() + static_cast<std::ptrdiff_t>(index - 1));
        --index;
    }
    ranges_.insert(ranges_.begin() + static_cast<std::ptrdiff_t>(index), added);
}

float RangesFloat::GetSummLength() const {
    float sum = 0.0f;
    for (const Range& range : ranges_) {
        sum += range.Length();
    }
    return sum;
}
