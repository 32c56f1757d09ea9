#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel {

/// What every decoder here gives in place of a malformed sequence.
constexpr char32_t ReplacementCharacter = U'\uFFFD';

/// The code point at `position`, which must lie inside the text and is moved past it.
char32_t DecodeUtf8(std::string_view text, size_t& position);
void AppendUtf8(std::string& text, char32_t codePoint);
bool IsValidUtf8(std::string_view text);

std::u16string ToUtf16(std::string_view text);
std::u32string ToUtf32(std::string_view text);
std::string ToUtf8(std::u16string_view text);
std::string ToUtf8(std::u32string_view text);

/// The length that limits are stated in: an emoji counts as two.
int Utf16Length(std::string_view text);
/// Counts in UTF-16 units, and stops at the end of the text. A character that would be cut in half is left out.
std::string Utf16Substring(std::string_view text, int start, int length = INT32_MAX);

/// Unicode white space, which includes U+00A0 and U+3000.
bool IsWhiteSpace(char32_t codePoint);
/// Empty, or nothing but white space.
bool IsBlank(std::string_view text);

std::string Trim(std::string_view text);
std::string TrimStart(std::string_view text);
std::string TrimEnd(std::string_view text);
/// These strip any of the given characters instead of white space.
std::string Trim(std::string_view text, std::string_view characters);
std::string TrimStart(std::string_view text, std::string_view characters);
std::string TrimEnd(std::string_view text, std::string_view characters);

enum class SplitOptions { None, RemoveEmptyEntries };

/// An empty text has one part, which is empty.
std::vector<std::string> Split(std::string_view text, char separator, SplitOptions options = SplitOptions::None);
std::vector<std::string> Split(std::string_view text, std::string_view separator,
                               SplitOptions options = SplitOptions::None);
/// Where several separators match at one place, the first listed wins.
std::vector<std::string> SplitAny(std::string_view text, std::initializer_list<std::string_view> separators,
                                  SplitOptions options = SplitOptions::None);

/// Every occurrence.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

inline bool ContainsText(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

/// These know the case of ASCII letters only.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

/// To a width in UTF-16 units.
std::string PadLeft(std::string_view text, int width, char padding = ' ');
std::string PadRight(std::string_view text, int width, char padding = ' ');

/// Negative, zero or positive, by UTF-16 code units.
int CompareOrdinal(std::string_view a, std::string_view b);

/// Keeps a label from wrapping at its spaces.
std::string ToNoBreakingSpace(std::string_view text);

} // namespace Orvel
