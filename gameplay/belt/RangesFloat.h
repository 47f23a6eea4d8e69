#pragma once

#include <vector>

// A sorted set of float intervals with no two overlapping: the stretches of a chunk that got cream.
// Intervals that only touch stay apart; their lengths add up the same.
class RangesFloat {
public:
    class Range {
    public:
        Range(float min, float max) : min_(min), max_(max) {}

        float Min() const { return min_; }
        float Max() const { return max_; }
        float Length() const { return max_ - min_; }
        // Widens the range to take in v.
        void Extend(float v) {
            if (v < min_) {
                min_ = v;
            }
            if (v > max_) {
                max_ = v;
            }
        }

    private:
        float min_;
        float max_;
    };

    // Inserts [min, max] after the last range with a smaller Min, then swallows the ranges after it that
    // start strictly before its end and the ranges before it that end strictly after its start.
    void Add(float min, float max);
    float GetSummLength() const;
    const std::vector<Range>& ranges() const { return ranges_; }

private:
    std::vector<Range> ranges_;
};
