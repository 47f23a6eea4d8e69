#pragma once

#include <string>
#include <string_view>

// Word reversal for right-to-left text shown by a label that lays text out left to right.
class TextRtlConverter {
public:
    // The space-separated words in reverse order, each keeping its letters in order; empty text is
    // returned unchanged.
    static std::string SwitchRTL(std::string_view input);
};
