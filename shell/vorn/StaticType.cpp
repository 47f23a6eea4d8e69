/*
 * Turns the registry's service kinds and message numbers into text, with one switch per enum. Each
 * enumerator returns its own spelling, and a value matching no case leaves the switch and is
 * written as its decimal number, so neither overload reports a failure.
 */
#include "shell/vorn/StaticType.h"

namespace Vorn {

std::string ToString(StaticType type) {
    switch (type) {
        case StaticType::UI:
            return "UI";
        case StaticType::Localization:
            return "Localization";
        case StaticType::StaticPattern:
            return "StaticPattern";
        case StaticType::DevelopmentInfo:
            return "DevelopmentInfo";
        case StaticType::Files:
            return "Files";
        case StaticType::Analytics:
            return "Analytics";
        case StaticType::AnalyticsAppsFlyer:
            return "AnalyticsAppsFlyer";
        case StaticType::AnalyticsAppMetrica:
            return "AnalyticsAppMetrica";
        case StaticType::AnalyticsFacebook:
            return "AnalyticsFacebook";
        case StaticType::CheatController:
            return "CheatController";
    }
    // An enum with a fixed underlying type can hold any int32_t, so a cast number need not name a
    // member: 7 matches no case and gives "7".
    return std::to_string(static_cast<int32_t>(type));
}

std::string ToString(Message message) {
    switch (message) {
        case Message::Cheat:
            return "Cheat";
        case Message::TranslateAll:
            return "TranslateAll";
        case Message::ProfileLoaded:
            return "ProfileLoaded";
        case Message::DestroyStatic:
            return "DestroyStatic";
        case Message::StaticInicialized:
            return "StaticInicialized";
    }
    return std::to_string(static_cast<int32_t>(message));
}

}  // namespace Vorn
