#pragma once

#include <memory>
#include <string>

namespace Engine {

// The number conventions of a culture. A default-constructed record is the invariant culture; tests
// build others by changing its members.
struct Culture {
    std::string name;
    std::string numberDecimalSeparator = ".";
    std::string numberGroupSeparator = ",";
    int numberGroupSize = 3;
    // Decimal places of "N" and "F" when the format gives none.
    int numberDecimalDigits = 2;
    std::string negativeSign = "-";
    std::string positiveSign = "+";
    std::string nanSymbol = "NaN";
    std::string positiveInfinitySymbol = "Infinity";
    std::string negativeInfinitySymbol = "-Infinity";

    static const Culture& Invariant();
    // The culture that formatting and parsing use when given none: the invariant culture unless replaced.
    // The record stays valid for as long as the pointer is held, even if the current culture changes.
    static std::shared_ptr<const Culture> Current();
    static void SetCurrent(Culture culture);
};

// Makes a culture current for its lifetime, then restores the one before it (for tests).
class ScopedCulture {
public:
    explicit ScopedCulture(Culture culture);
    ~ScopedCulture();
    ScopedCulture(const ScopedCulture&) = delete;
    ScopedCulture& operator=(const ScopedCulture&) = delete;

private:
    std::shared_ptr<const Culture> previous_;
};

}  // namespace Engine
