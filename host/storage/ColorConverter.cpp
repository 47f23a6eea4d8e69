/*
 * Converts colours between the engine's own JSON form and an object with named float channels.
 * Both directions pass through a float Engine::Color, and the requested type decides only which
 * engine codec is used on the engine's side.
 */
#include "host/storage/ColorConverter.h"

#include <array>
#include <cmath>

#include "engine/math/Color.h"
#include "engine/math/MathCodecs.h"

namespace Modules::Tessel::Serialization {

using Engine::Json;

namespace {

// The float channels of a colour value of either type, in the engine's form (r, g, b, a).
Engine::Color ToColor(std::type_index type, const Json& value) {
    // An 8-bit colour is read with its own codec and widened to floats on return, so a channel of
    // 51 becomes 51 / 255 = 0.2.
    if (type == typeid(Engine::Color32)) {
        Engine::Color32 bytes;
        Engine::FieldCodec<Engine::Color32>::Read(value, bytes);
        return bytes;
    }
    Engine::Color color;
    Engine::FieldCodec<Engine::Color>::Read(value, color);
    return color;
}

}  // namespace

bool ColorConverter::CanConvert(std::type_index type) const {
    return type == typeid(Engine::Color) || type == typeid(Engine::Color32);
}

Json ColorConverter::Write(std::type_index type, const Json& value) const {
    const Engine::Color color = ToColor(type, value);
    Json out = Json::object();
    out["a"] = color.a;
    out["r"] = color.r;
    out["g"] = color.g;
    out["b"] = color.b;
    return out;
}

Json ColorConverter::Read(std::type_index type, const Json& stored) const {
    // Channels absent from the stored object keep this zero, alpha included: {"r": 1} reads as (1,
    // 0, 0, 0), fully transparent.
    Engine::Color color(0.0f, 0.0f, 0.0f, 0.0f);
    if (!stored.is_null()) {
        if (!stored.is_object()) {
            Engine::Detail::WrongKind("an object of colour components", stored);
        }
        const std::array<std::pair<const char*, float*>, 4> channels{
            {{"r", &color.r}, {"g", &color.g}, {"b", &color.b}, {"a", &color.a}}};
        // Channels are looked up by name, so their order in the object is irrelevant and other
        // keys are ignored.
        for (const auto& [name, channel] : channels) {
            if (const auto found = stored.find(name); found != stored.end()) {
                try {
                    Engine::FieldCodec<float>::Read(*found, *channel);
                } catch (const Engine::SerializationError& error) {
                    // Passes the channel's name on with the error, so that it tells which
                    // component was bad.
                    throw error.Within(name);
                }
            }
        }
    }
    if (type == typeid(Engine::Color32)) {
        return Json(Engine::FieldCodec<Engine::Color32>::Write(Engine::Color32(color)));
    }
    return Json(Engine::FieldCodec<Engine::Color>::Write(color));
}

}  // namespace Modules::Tessel::Serialization
