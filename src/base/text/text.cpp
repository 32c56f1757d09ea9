/*
 * Converts between UTF-8, UTF-16 and UTF-32, and trims, splits, pads and compares UTF-8 text. One
 * decoder and one encoder underlie the conversions: the decoder advances a position through the
 * bytes, and malformed input becomes the replacement character instead of an error. Lengths and
 * widths are counted in UTF-16 units although the storage is UTF-8, so the functions that measure
 * have to decode. Trimming rests on one search for the kept range, and splitting on one loop over
 * separators. No state is kept between calls.
 */
#include "base/text/text.h"

#include <bit>

namespace Orvel {
namespace {

constexpr char32_t FirstSurrogate = 0xD800;
constexpr char32_t FirstLowSurrogate = 0xDC00;
constexpr char32_t LastSurrogate = 0xDFFF;
constexpr char32_t FirstSupplementary = 0x10000;
constexpr char32_t LastCodePoint = 0x10FFFF;

bool IsScalarValue(char32_t codePoint)
{
    return codePoint < FirstSurrogate || (codePoint > LastSurrogate && codePoint <= LastCodePoint);
}

int Utf16Units(char32_t codePoint)
{
    return codePoint < FirstSupplementary ? 1 : 2;
}

/// What is not a scalar value is written as the replacement character.
int Utf8Units(char32_t codePoint)
{
    // The replacement character takes three bytes. This has to agree with `WriteUtf8`, because
    // `ToUtf8` sizes its string by one and fills it by the other.
    if (!IsScalarValue(codePoint))
        return 3;
    // Each comparison that holds adds a byte: U+20AC passes the first two, which makes 3.
    return 1 + (codePoint >= 0x80) + (codePoint >= 0x800) + (codePoint >= FirstSupplementary);
}

/// Answers how many bytes it wrote, at most 4.
int WriteUtf8(char32_t codePoint, char* out)
{
    constexpr uint8_t LeadMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
    if (!IsScalarValue(codePoint))
        codePoint = ReplacementCharacter;
    const int following = Utf8Units(codePoint) - 1;
    // The lead byte holds the length mark and the highest bits, and each following byte six more.
    // U+20AC has two following bytes and becomes E2 82 AC.
    out[0] = static_cast<char>(LeadMarks[following] | codePoint >> (6 * following));
    for (int i = 1; i <= following; ++i)
        out[i] = static_cast<char>(0x80 | (codePoint >> (6 * (following - i)) & 0x3F));
    return following + 1;
}

/// Calls `visit` with each code point, a lone surrogate as it stands.
template <class Visit>
void ForEachCodePoint(std::u16string_view text, Visit visit)
{
    // The top six bits tell the halves of a pair apart. The bounds test lets the caller ask about
    // the unit after the last one.
    const auto isHalf = [&](size_t i, char32_t first) { return i < text.size() && (text[i] & 0xFC00) == first; };
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t codePoint = text[i];
        // Each half carries ten bits: D83D DE00 gives 0xF600, and with 0x10000 added U+1F600. The
        // low half is consumed here, so the loop does not visit it again.
        if (isHalf(i, FirstSurrogate) && isHalf(i + 1, FirstLowSurrogate))
            codePoint = FirstSupplementary + ((codePoint & 0x3FF) << 10 | (text[++i] & 0x3FF));
        visit(codePoint);
    }
}

// Moves `position` by at least one byte even on failure, so loops over a text always end. The
// position must be inside the text on entry.
std::optional<char32_t> TryDecode(std::string_view text, size_t& position)
{
    // By sequence length. A value below its entry was written with more bytes than it needs, as in
    // C0 80 for zero, and is refused.
    constexpr char32_t SmallestOfLength[] = {0, 0, 0x80, 0x800, FirstSupplementary};
    const auto lead = static_cast<uint8_t>(text[position++]);
    // The leading one bits give the length: none for ASCII, one for a continuation byte that has
    // no lead, two to four for a real lead.
    const int length = std::countl_one(lead);
    if (length == 0)
        return lead;
    if (length == 1 || length > 4)
        return std::nullopt;

    char32_t codePoint = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        // The byte that breaks a sequence is not consumed: after E2 82 41 fails, decoding goes on
        // at 41, and the letter survives.
        if (position == text.size() || (text[position] & 0xC0) != 0x80)
            return std::nullopt;
        codePoint = codePoint << 6 | (text[position++] & 0x3F);
    }
    return codePoint >= SmallestOfLength[length] && IsScalarValue(codePoint) ? std::optional(codePoint) : std::nullopt;
}

/// Where the part that is left after trimming both ends begins and ends.
struct Kept {
    size_t begin;
    size_t end;
};

Kept FindKept(std::string_view text, const std::function<bool(char32_t)>& strips)
{
    // When everything is stripped this stays as it is, and both cuts, from `begin` and up to
    // `end`, give an empty text.
    Kept kept{text.size(), 0};
    for (size_t position = 0; position < text.size();) {
        const size_t start = position;
        // The first character that is kept fixes `begin`, while `end` moves on with every later
        // one.
        if (!strips(DecodeUtf8(text, position)))
            kept = {std::min(kept.begin, start), position};
    }
    return kept;
}

/// A byte that is a whole character, and not white space. Most texts begin and end with one, and need no decoding.
bool IsKeptAscii(char byte)
{
    return static_cast<unsigned char>(byte) < 0x80 && !IsWhiteSpace(static_cast<char32_t>(byte));
}

Kept FindKept(std::string_view text, std::string_view characters)
{
    // An ASCII byte is always a whole character, and no byte of a longer one is ASCII, so the bytes can be searched
    // as they are. Numbers and tags are trimmed of such sets at every line that is formatted.
    if (std::ranges::all_of(characters, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        const size_t first = text.find_first_not_of(characters);
        return first == text.npos ? Kept{text.size(), 0} : Kept{first, text.find_last_not_of(characters) + 1};
    }
    // Whole characters have to be compared here. Searching bytes for U+00A0, which is C2 A0, would
    // also cut into U+00A9, which is C2 A9.
    const std::u32string stripped = ToUtf32(characters);
    return FindKept(text, [&](char32_t c) { return stripped.find(c) != std::u32string::npos; });
}

std::string ShiftLetters(std::string_view text, char from, char to)
{
    std::string shifted(text);
    for (char& c : shifted) {
        // Covers the 26 ASCII letters. Bytes of longer characters lie outside the range, so UTF-8
        // stays intact.
        if (c >= from && c <= from + ('z' - 'a'))
            c = static_cast<char>(c - from + to);
    }
    return shifted;
}

std::string Padding(std::string_view text, int width, char padding)
{
    // A width of zero or less skips the measuring, and a text that is already wide enough gets no
    // padding.
    return std::string(width > 0 ? std::max(0, width - Utf16Length(text)) : 0, padding);
}

} // namespace

char32_t DecodeUtf8(std::string_view text, size_t& position)
{
    return TryDecode(text, position).value_or(ReplacementCharacter);
}

void AppendUtf8(std::string& text, char32_t codePoint)
{
    char bytes[4];
    text.append(bytes, WriteUtf8(codePoint, bytes));
}

bool IsValidUtf8(std::string_view text)
{
    for (size_t position = 0; position < text.size();) {
        if (!TryDecode(text, position))
            return false;
    }
    return true;
}

std::u32string ToUtf32(std::string_view text)
{
    std::u32string result;
    for (size_t position = 0; position < text.size();)
        result += DecodeUtf8(text, position);
    return result;
}

std::u16string ToUtf16(std::string_view text)
{
    std::u16string result;
    for (const char32_t codePoint : ToUtf32(text)) {
        if (codePoint < FirstSupplementary) {
            result += static_cast<char16_t>(codePoint);
        } else {
            result += static_cast<char16_t>(FirstSurrogate + ((codePoint - FirstSupplementary) >> 10));
            // No subtraction is needed for the low half, since 0x10000 has its lower ten bits
            // clear.
            result += static_cast<char16_t>(FirstLowSurrogate + (codePoint & 0x3FF));
        }
    }
    return result;
}

std::string ToUtf8(std::u16string_view text)
{
    // Measured first, so that the text is written into a string of its own size with no growing.
    size_t length = 0;
    ForEachCodePoint(text, [&](char32_t codePoint) { length += Utf8Units(codePoint); });
    std::string result(length, '\0');
    char* out = result.data();
    ForEachCodePoint(text, [&](char32_t codePoint) { out += WriteUtf8(codePoint, out); });
    return result;
}

std::string ToUtf8(std::u32string_view text)
{
    std::string result;
    for (const char32_t codePoint : text)
        AppendUtf8(result, codePoint);
    return result;
}

int Utf16Length(std::string_view text)
{
    int length = 0;
    for (size_t position = 0; position < text.size();)
        length += Utf16Units(DecodeUtf8(text, position));
    return length;
}

std::string Utf16Substring(std::string_view text, int start, int length)
{
    std::string result;
    // Wide enough that `unit - start` cannot overflow, whatever `start` is.
    int64_t unit = 0;
    for (const char32_t codePoint : ToUtf32(text)) {
        const bool hasStarted = unit >= start;
        unit += Utf16Units(codePoint);
        // A character counts only if it begins at or after `start` and ends within `length`. With
        // a letter, an emoji and a letter, start 1 and length 1 give nothing, as the emoji ends
        // two units on; start 2 skips the emoji, because it began at 1.
        if (hasStarted && unit - start <= length)
            AppendUtf8(result, codePoint);
    }
    return result;
}

bool IsWhiteSpace(char32_t codePoint)
{
    constexpr std::u32string_view Spaces = U" \t\n\v\f\r\x85\u00A0\u1680\u2028\u2029\u202F\u205F\u3000";
    return (codePoint >= 0x2000 && codePoint <= 0x200A) || Spaces.find(codePoint) != std::u32string_view::npos;
}

bool IsBlank(std::string_view text)
{
    // A kept character would end at byte 1 or later, so an end of 0 means there was none.
    return FindKept(text, IsWhiteSpace).end == 0;
}

std::string Trim(std::string_view text)
{
    return TrimStart(TrimEnd(text));
}

std::string TrimStart(std::string_view text)
{
    if (text.empty() || IsKeptAscii(text.front()))
        return std::string(text);
    return std::string(text.substr(FindKept(text, IsWhiteSpace).begin));
}

std::string TrimEnd(std::string_view text)
{
    if (text.empty() || IsKeptAscii(text.back()))
        return std::string(text);
    return std::string(text.substr(0, FindKept(text, IsWhiteSpace).end));
}

std::string Trim(std::string_view text, std::string_view characters)
{
    return TrimStart(TrimEnd(text, characters), characters);
}

std::string TrimStart(std::string_view text, std::string_view characters)
{
    return std::string(text.substr(FindKept(text, characters).begin));
}

std::string TrimEnd(std::string_view text, std::string_view characters)
{
    return std::string(text.substr(0, FindKept(text, characters).end));
}

std::vector<std::string> Split(std::string_view text, char separator, SplitOptions options)
{
    return SplitAny(text, {std::string_view(&separator, 1)}, options);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, SplitOptions options)
{
    return SplitAny(text, {separator}, options);
}

std::vector<std::string> SplitAny(std::string_view text, std::initializer_list<std::string_view> separators,
                                  SplitOptions options)
{
    std::vector<std::string> parts;
    for (;;) {
        // The earliest separator, and of those that begin there, the first listed.
        size_t at = std::string_view::npos;
        size_t length = 0;
        for (const std::string_view separator : separators) {
            // An empty separator would be found at the front each time, and the loop would never
            // advance.
            const size_t found = separator.empty() ? std::string_view::npos : text.find(separator);
            // The strict comparison leaves a tie with the separator listed earlier.
            if (found < at) {
                at = found;
                length = separator.size();
            }
        }
        parts.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos)
            break;
        text.remove_prefix(at + length);
    }
    // Empty parts go only after the split, so an empty text then gives no parts at all. Parts made
    // of spaces stay.
    if (options == SplitOptions::RemoveEmptyEntries)
        std::erase(parts, "");
    return parts;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to)
{
    std::string result;
    // The search goes on behind each match, so inserted text is not searched: replacing "aa" by
    // "a" in "aaa" gives "aa". An empty `from` leaves the text unchanged.
    while (!from.empty()) {
        const size_t found = text.find(from);
        if (found == std::string_view::npos)
            break;
        result.append(text.substr(0, found)).append(to);
        text.remove_prefix(found + from.size());
    }
    return result.append(text);
}

std::string ToLower(std::string_view text)
{
    return ShiftLetters(text, 'A', 'a');
}

std::string ToUpper(std::string_view text)
{
    return ShiftLetters(text, 'a', 'A');
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && ToLower(a) == ToLower(b);
}

std::string PadLeft(std::string_view text, int width, char padding)
{
    return Padding(text, width, padding).append(text);
}

std::string PadRight(std::string_view text, int width, char padding)
{
    return std::string(text) + Padding(text, width, padding);
}

int CompareOrdinal(std::string_view a, std::string_view b)
{
    // Comparing the UTF-8 bytes would order some texts differently: U+1F600 sorts before U+FF21
    // here, as its first unit is D83D, but after it by bytes.
    return ToUtf16(a).compare(ToUtf16(b));
}

std::string ToNoBreakingSpace(std::string_view text)
{
    // The new character still counts as white space, so `Trim` strips it from the ends.
    return Replace(text, " ", "\u00A0");
}

} // namespace Orvel
