#pragma once

#include <optional>
#include <string>

#include "engine/core/Json.h"

namespace Creamline {

// The account's line for an analytics event of the economy: a lottery card, a chest opened, an item
// received, coins earned or spent (a purchase, a payout), a rating. None for other events.
std::optional<std::string> EconomyAccountLine(const std::string& event, const Engine::Json& params);

}  // namespace Creamline
