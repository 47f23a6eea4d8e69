#pragma once

#include <cstdint>
#include <string>

namespace Vorn {

// The kinds of services of the game's static registry. The numbers are part of the saved scenes.
enum class StaticType : int32_t {
    UI = 0,
    Localization = 10,
    StaticPattern = 23,
    DevelopmentInfo = 41,
    Files = 61,
    Analytics = 601,
    AnalyticsAppsFlyer = 602,
    AnalyticsAppMetrica = 603,
    AnalyticsFacebook = 604,
    CheatController = 904,
};

// The numbers of the registry's messages.
enum class Message : int32_t {
    Cheat = 12,
    TranslateAll = 37,
    ProfileLoaded = 163,
    DestroyStatic = 164,
    StaticInicialized = 50002,
};

// The member's name, or its number for a value that names no member.
[[nodiscard]] std::string ToString(StaticType type);
[[nodiscard]] std::string ToString(Message message);

}  // namespace Vorn
