#pragma once

#include "base/colour.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel {

/// What the tags around a character say of it.
struct TextStyle {
    std::optional<Color> color;
    /// The size is `sizeScale` times the text's own, plus `sizeOffset`.
    float sizeScale = 1;
    float sizeOffset = 0;
    bool isBold = false;
    bool isItalic = false;

    bool operator==(const TextStyle&) const = default;
};

struct StyledCharacter {
    enum class Kind { Plain, Sprite, Icon };

    char32_t code = 0;
    /// Where it starts in the source, in bytes.
    size_t offset = 0;
    TextStyle style;
    Kind kind = Kind::Plain;
    /// Of a sprite or an icon.
    std::string name;
};

/// Reads `<b>`, `<i>`, `<color=#RRGGBB>` and `<size=24>` (or `120%`, or `+4`) with their closing tags, and `<br>`,
/// `<sprite name="coin">` and `<icon=star>`. Anything else in angle brackets is ordinary text, as is everything when
/// `hasTags` is off. Every kind of line end becomes '\n'.
std::vector<StyledCharacter> ParseRichText(std::string_view text, bool hasTags = true);

/// The text as it reads, without its tags, sprites and icons.
std::string StripRichTags(std::string_view text);

} // namespace Orvel
