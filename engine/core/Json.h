#pragma once

#include <nlohmann/json.hpp>

namespace Engine {

// The JSON value of the engine and the game. Objects keep the order in which their keys were written,
// so that serialized records come out with their fields in declaration order, as stored files and
// peers expect; parsing keeps the file's order.
using Json = nlohmann::ordered_json;

}  // namespace Engine
