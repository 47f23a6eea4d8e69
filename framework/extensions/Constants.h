/*
 * Supplies fixed colour tags and placeholder names as compile-time views of string literals, so
 * they need no start-up initialisation and stay valid for the whole run.
 */
#pragma once

#include <string_view>

namespace Modules::General {

// Text constants of the framework.
struct Constants {
    // Colour tags of the in-house text markup: "^C" and a colour as RRGGBBAA.
    struct TextColorTags {
        // Alpha comes last, as in Color32Extension::ToHex but unlike ToUInt: 666666FF is 102 in r,
        // g and b with alpha 255.
        static constexpr std::string_view GRAY = "^C666666FF";
        static constexpr std::string_view GREEN = "^C64B804FF";
        static constexpr std::string_view BLUE = "^C0EB0EAFF";
        static constexpr std::string_view YELLOW = "^CFFFF00FF";
        static constexpr std::string_view LIGHT_GRAY = "^CBBBBBBFF";
        // Differs from GREEN in its RGB digits too, not just in alpha (AA, 170 of 255).
        static constexpr std::string_view LIGHT_GREEN = "^C439A04AA";
        // The RGB of GRAY at alpha AA, not that of LIGHT_GRAY.
        static constexpr std::string_view LIGHT_GRAY_SECOND_VERSION = "^C666666AA";
        static constexpr std::string_view LIGHT_BLUE_SECOND_VERSION = "^C0EB0EAAA";
        static constexpr std::string_view PERKS_DESK_GRAY = "^C5778A6FF";
        static constexpr std::string_view WHITE = "^CFFFFFFFF";
    };

    // Placeholders that localized texts carry.
    struct LocalizationTags {
        // Both percent signs belong to the value, so a replacement consumes them too.
        static constexpr std::string_view LINE = "%tag_line%";
        static constexpr std::string_view COMMA = "%tag_comma%";
        static constexpr std::string_view USER = "%tag_user%";
        static constexpr std::string_view TARGET = "%tag_target%";
        static constexpr std::string_view TYPE = "%tag_type%";
        static constexpr std::string_view KEY = "%tag_key%";
        static constexpr std::string_view NUMBER = "%tag_number%";
        static constexpr std::string_view START_COLOR = "%tag_start_color%";
        static constexpr std::string_view END_COLOR = "%tag_end_color%";
    };
};

}  // namespace Modules::General
