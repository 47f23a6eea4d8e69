#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

// The delivery box of the finish, which takes one of its authored colour pairs for its box and its tape.
class FinalAnimatedBox : public Engine::Behaviour {
public:
    struct BoxColor {
        Engine::Color Box;
        Engine::Color Tape;

        bool operator==(const BoxColor&) const = default;
    };
    enum class BoxType : int32_t { Unknown = 0, Common = 1, Plastic = 2, Metall = 3, Soap = 4, FastFood = 5 };

    static constexpr const char* kColorProperty = "_MainColor";

    // Colours the box and the tape with a random entry and returns it; none, changing nothing, without entries.
    std::optional<BoxColor> ApplyRandomColors();
    // Gives every mesh and skinned mesh renderer in the objects and their children the colour, on its own
    // material.
    static void ApplyColors(const std::vector<Engine::Ref<Engine::GameObject>>& objects, Engine::Color color);

    std::vector<BoxColor> FinalBoxColors;
    std::vector<Engine::Ref<Engine::GameObject>> BoxObjects;
    std::vector<Engine::Ref<Engine::GameObject>> TapeObjects;
    BoxType TypeOfBox = BoxType::Unknown;
};
