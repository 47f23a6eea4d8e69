#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/runtime/Application.h"

// The platform's enumeration of languages, in the platform's numbering: what the device reports as its
// language, and what the game's translation tables are keyed by.
using DeviceLanguage = Engine::SystemLanguage;

namespace Vorn {

// Every member name of DeviceLanguage with its value, in the enumeration's order (Hungarian and its old
// spelling Hugarian share 18; the first is the value's name).
[[nodiscard]] std::span<const std::pair<std::string_view, DeviceLanguage>> DeviceLanguageMembers();
// The member's name, or the number for a value that names no member.
[[nodiscard]] std::string ToString(DeviceLanguage language);
// The member of that name or number, ignoring case; none for any other text.
[[nodiscard]] std::optional<DeviceLanguage> ParseDeviceLanguage(std::string_view text);

}  // namespace Vorn
