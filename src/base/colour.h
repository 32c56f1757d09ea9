#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Orvel {

/// Red, green, blue and straight alpha, each from 0 to 1.
struct Color {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    /// Transparent black.
    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}

    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
    {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    static constexpr Color Clear() { return {}; }
    static constexpr Color White() { return {1, 1, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f}; }
    static constexpr Color Black() { return {0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0}; }
    static constexpr Color Green() { return {0, 1, 0}; }
    static constexpr Color Blue() { return {0, 0, 1}; }
    static constexpr Color Yellow() { return {1, 1, 0}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    /// "#RRGGBBAA".
    std::string ToString() const;

    constexpr Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    constexpr Color operator-(Color other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    constexpr bool operator==(const Color&) const = default;
};

/// `t` is held between 0 and 1.
Color Lerp(Color from, Color to, float t);

/// Takes "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA", or a basic colour's name such as "red".
std::optional<Color> ParseHtmlColor(std::string_view text);

/// "RRGGBB" and "RRGGBBAA", with no '#'.
std::string ToHtmlStringRGB(Color color);
std::string ToHtmlStringRGBA(Color color);

} // namespace Orvel
