#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

// Sets TZ (a POSIX rule such as "CET-1CEST,M3.5.0,M10.5.0/3") for the lifetime of the object and puts
// the previous value back afterwards; tzset() makes the C library read it each time.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* current = std::getenv("TZ")) {
            previous_ = current;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> previous_;
};

// Central European rules: UTC+1, and UTC+2 from the last Sunday of March 02:00 to the last Sunday of
// October 03:00. In 2021 the clocks went forward on March 28 and back on October 31.
inline constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
// US Eastern rules: UTC-5, and UTC-4 from the second Sunday of March to the first Sunday of November.
inline constexpr const char* kUsEastern = "EST5EDT,M3.2.0,M11.1.0";
