/*
 * Turns marked-up text into a flat list of characters, each carrying its full style, so that later
 * steps need know nothing of tags. One pass runs over the bytes: a tag that can be read changes
 * the parser's open styles or adds a character, and whatever is left is decoded as UTF-8. Colours
 * and sizes are stacks whose top applies, while bold and italic are depths. Stripping the tags
 * runs the same parser and keeps the plain characters, so the two agree on what a tag is.
 */
#include "engine/text/rich_text.h"

#include "base/numbers/numeric.h"
#include "base/text/text.h"

namespace Orvel {
namespace {

/// Stands for a sprite or an icon.
constexpr char32_t ObjectCharacter = U'\uFFFC';

struct Size {
    float scale;
    float offset;
};

// Fits three forms into scale and offset: "120%" gives {1.2, 0}, "+4" gives {1, 4} and "24" gives
// {0, 24}, which ignores the text's own size.
std::optional<Size> ParseSize(std::string_view value)
{
    constexpr float Largest = 10000;
    const bool isPercentage = value.ends_with('%');
    const auto number = TryParseUtils::TryParseToFloat(value.substr(0, value.size() - isPercentage));
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too.
    if (!number || !(std::abs(*number) <= Largest))
        return std::nullopt;
    if (isPercentage)
        return Size{*number / 100, 0};
    const bool isRelative = value.starts_with('+') || value.starts_with('-');
    return Size{isRelative ? 1.0f : 0.0f, *number};
}

class Parser {
public:
    std::vector<StyledCharacter> Parse(std::string_view text, bool hasTags)
    {
        characters.reserve(text.size());
        for (size_t position = 0; position < text.size();) {
            // Set before the tag is read, so that a character added by a tag points at its '<'.
            offset = position;
            if (hasTags && text[position] == '<') {
                // Stopping at a second '<' leaves the first as text: in "1 < 2 <b>", the bold tag
                // is still found.
                const size_t end = text.find_first_of("<>", position + 1);
                if (end != text.npos && text[end] == '>' && ReadTag(text.substr(position + 1, end - position - 1))) {
                    position = end + 1;
                    continue;
                }
            }
            // Steps over the '\r' of a pair, so that the two bytes give one '\n'.
            if (text.substr(position).starts_with("\r\n"))
                ++position;
            const char32_t code = DecodeUtf8(text, position);
            Add(code == U'\r' ? U'\n' : code);
        }
        return std::move(characters);
    }

private:
    bool ReadTag(std::string_view tag)
    {
        const size_t equals = tag.find('=');
        const std::string name = ToLower(tag.substr(0, equals));
        return equals == tag.npos ? ReadBareTag(name) : ReadValueTag(name, Trim(tag.substr(equals + 1), "\"' "));
    }

    bool ReadBareTag(std::string_view name)
    {
        // Held at zero, or a stray closing tag would cancel the next opening one.
        if (name == "b" || name == "/b")
            boldDepth = std::max(boldDepth + (name == "b" ? 1 : -1), 0);
        else if (name == "i" || name == "/i")
            italicDepth = std::max(italicDepth + (name == "i" ? 1 : -1), 0);
        else if (name == "/color")
            Close(colors);
        else if (name == "/size")
            Close(sizes);
        else if (name == "br")
            Add(U'\n');
        else
            return false;
        return true;
    }

    bool ReadValueTag(std::string_view name, const std::string& value)
    {
        if (name == "color")
            return Open(colors, ParseHtmlColor(value));
        if (name == "size")
            return Open(sizes, ParseSize(value));
        if (name == "sprite" || name == "sprite name")
            Add(ObjectCharacter, StyledCharacter::Kind::Sprite, value);
        else if (name == "icon")
            Add(ObjectCharacter, StyledCharacter::Kind::Icon, value);
        else
            return false;
        return true;
    }

    // A value that could not be read opens nothing, and the false makes `Parse` keep the tag as
    // text.
    template <class T>
    static bool Open(std::vector<T>& stack, const std::optional<T>& value)
    {
        if (value)
            stack.push_back(*value);
        return value.has_value();
    }

    template <class T>
    static void Close(std::vector<T>& stack)
    {
        if (!stack.empty())
            stack.pop_back();
    }

    void Add(char32_t code, StyledCharacter::Kind kind = StyledCharacter::Kind::Plain, std::string name = {})
    {
        // Nested sizes replace each other and do not multiply: "+4" inside "120%" gives {1, 4}.
        const Size size = sizes.empty() ? Size{1, 0} : sizes.back();
        const TextStyle style{colors.empty() ? std::nullopt : std::optional(colors.back()), size.scale, size.offset,
                              boldDepth > 0, italicDepth > 0};
        characters.push_back({code, offset, style, kind, std::move(name)});
    }

    std::vector<StyledCharacter> characters;
    size_t offset = 0;
    std::vector<Color> colors;
    std::vector<Size> sizes;
    int boldDepth = 0;
    int italicDepth = 0;
};

} // namespace

std::vector<StyledCharacter> ParseRichText(std::string_view text, bool hasTags)
{
    return Parser().Parse(text, hasTags);
}

std::string StripRichTags(std::string_view text)
{
    std::string plain;
    for (const StyledCharacter& character : ParseRichText(text)) {
        // A `<br>` is plain, so it stays as a line end.
        if (character.kind == StyledCharacter::Kind::Plain)
            AppendUtf8(plain, character.code);
    }
    return plain;
}

} // namespace Orvel
