/*
 * Turns one analytics event, a name and its JSON parameters, into a readable line by testing the
 * name against fixed ones in turn. Parameters go through Text, so a missing key or a number still
 * gives printable text. An event that matches no branch, or parameters that are not an object,
 * gives nullopt.
 */
#include "app/creamline/EconomyAccount.h"

namespace Creamline {

namespace {

// A missing key reads as an empty string; a value that is not a string is dumped as JSON, so the
// number 3 becomes "3".
std::string Text(const Engine::Json& params, const char* key) {
    const auto found = params.find(key);
    if (found == params.end()) {
        return "";
    }
    return found->is_string() ? found->get<std::string>() : found->dump();
}

}  // namespace

std::optional<std::string> EconomyAccountLine(const std::string& event, const Engine::Json& params) {
    if (!params.is_object()) {
        return std::nullopt;
    }
    if (event == "open_lootbox") {
        const std::string box = Text(params, "lootbox_id");
        const std::string what = box == "lottery" ? "lottery card " + Text(params, "lootbox_count")
                                 : box == "single" ? std::string("single chest")
                                                   : "chest (" + box + ")";
        return what + " opened: " + Text(params, "reward");
    }
    if (event == "soft_currency") {
        const std::string value = Text(params, "value");
        // The sign moves into the wording: "-150" prints as "coins spent: 150", "150" as "coins
        // earned: 150".
        const bool spent = !value.empty() && value[0] == '-';
        return std::string(spent ? "coins spent: " : "coins earned: ") + (spent ? value.substr(1) : value) + " (" +
               Text(params, "category") + ", " + Text(params, "item_id") + ")";
    }
    // An item that was already owned falls through to nullopt.
    if (event == "customize" && Text(params, "reason") != "owned") {
        return "item received: " + Text(params, "item_id") + " (" + Text(params, "category") + ", " +
               Text(params, "reason") + ")";
    }
    if (event == "piggy_bank") {
        return "piggy bank: " + Text(params, "action");
    }
    if (event == "rate_us") {
        return "rating given: " + Text(params, "rate_result") + " stars";
    }
    return std::nullopt;
}

}  // namespace Creamline
