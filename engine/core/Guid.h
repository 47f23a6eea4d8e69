#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// A 128-bit identifier. The bytes are kept in the order their hexadecimal digits are written.
class Guid {
public:
    using Bytes = std::array<uint8_t, 16>;

    constexpr Guid() = default;
    constexpr explicit Guid(const Bytes& bytes) : bytes_(bytes) {}

    static constexpr Guid Empty() { return Guid(); }
    // A random (version 4) identifier from the operating system's entropy, not the game's seeded source.
    static Guid NewGuid();

    // Accepts 32 hexadecimal digits in either case, alone ("N"), grouped 8-4-4-4-12 with hyphens ("D"),
    // or that grouping inside braces ("B") or parentheses ("P"); surrounding white space is ignored.
    static std::optional<Guid> TryParse(std::string_view text);
    // As TryParse, throwing FormatException.
    static Guid Parse(std::string_view text);

    constexpr const Bytes& ToByteArray() const { return bytes_; }
    // xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx in lower case.
    std::string ToString() const;

    constexpr auto operator<=>(const Guid&) const = default;

private:
    Bytes bytes_{};
};

}  // namespace Engine

template <>
struct std::hash<Engine::Guid> {
    size_t operator()(const Engine::Guid& guid) const noexcept;
};
