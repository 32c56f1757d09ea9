/*
 * Converts colours to and from HTML notation and blends them. A name is looked up as a hex code,
 * so both kinds of input end in the same digit parser, and bad input gives an empty optional.
 * Output clamps and rounds each float channel to a byte.
 */
#include "base/colour.h"

#include "base/numbers/numeric.h"
#include "base/text/text.h"

#include <charconv>

namespace Orvel {
namespace {

constexpr std::pair<std::string_view, std::string_view> NamedColors[] = {
    {"aqua", "#00FFFF"},    {"black", "#000000"},    {"blue", "#0000FF"},      {"brown", "#A52A2A"},
    {"cyan", "#00FFFF"},    {"darkblue", "#0000A0"}, {"fuchsia", "#FF00FF"},   {"gray", "#808080"},
    {"green", "#008000"},   {"grey", "#808080"},     {"lightblue", "#ADD8E6"}, {"lime", "#00FF00"},
    {"magenta", "#FF00FF"}, {"maroon", "#800000"},   {"navy", "#000080"},      {"olive", "#808000"},
    {"orange", "#FFA500"},  {"purple", "#800080"},   {"red", "#FF0000"},       {"silver", "#C0C0C0"},
    {"teal", "#008080"},    {"white", "#FFFFFF"},    {"yellow", "#FFFF00"},
};

std::optional<Color> ParseHexDigits(std::string_view digits)
{
    // Up to four digits means one per channel, otherwise two. The length must then fit three or
    // four channels exactly, so 0, 5 or 7 digits are refused.
    const size_t width = digits.size() <= 4 ? 1 : 2;
    if (digits.size() != 3 * width && digits.size() != 4 * width)
        return std::nullopt;
    uint8_t channels[] = {0, 0, 0, 255};
    for (size_t i = 0; i < digits.size() / width; ++i) {
        const char* first = digits.data() + i * width;
        // A sign, space or other non-hex character stops the parse short of the full width.
        if (std::from_chars(first, first + width, channels[i], 16).ptr != first + width)
            return std::nullopt;
        // Repeats a single digit: F is 15, and 15 * 0x11 = 255, the same as FF.
        channels[i] *= width == 1 ? 0x11 : 1;
    }
    return Color::FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

int ToByte(float channel)
{
    // Clamping first keeps the result within two hex digits.
    return RoundToInt(Clamp01(channel) * 255);
}

} // namespace

std::string Color::ToString() const
{
    return "#" + ToHtmlStringRGBA(*this);
}

Color Lerp(Color from, Color to, float t)
{
    return from + (to - from) * Clamp01(t);
}

std::optional<Color> ParseHtmlColor(std::string_view text)
{
    if (text.starts_with('#'))
        return ParseHexDigits(text.substr(1));
    for (const auto& [name, code] : NamedColors) {
        // The codes in the table start with '#', so this recurses only once.
        if (EqualsIgnoreCase(text, name))
            return ParseHtmlColor(code);
    }
    return std::nullopt;
}

std::string ToHtmlStringRGB(Color color)
{
    return fmt::format("{:02X}{:02X}{:02X}", ToByte(color.r), ToByte(color.g), ToByte(color.b));
}

std::string ToHtmlStringRGBA(Color color)
{
    return fmt::format("{}{:02X}", ToHtmlStringRGB(color), ToByte(color.a));
}

} // namespace Orvel
