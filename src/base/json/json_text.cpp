/*
 * Finds control characters that may not stand bare in JSON text, and writes strings in escaped
 * form. Both searches run one scan template, so the plain one and the copying one agree on what
 * counts as a hit. The escaper stands apart and shares no state with them.
 */
#include "base/json/json_text.h"

#include <cstring>

namespace Orvel {
namespace {

bool IsBareControlCharacter(char byte)
{
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass for a control
    // character.
    const auto code = static_cast<unsigned char>(byte);
    return code < 0x20 && code != '\t' && code != '\n' && code != '\r';
}

/// Looks at whole blocks without a branch for each byte, which the compiler makes vector instructions of; a text mostly
/// has no such byte at all. With `to`, copies each block on the way.
template <bool IsCopied>
size_t ScanForBareControlCharacter(std::string_view text, [[maybe_unused]] char* to)
{
    constexpr size_t Block = 64;
    const char* const from = text.data();
    size_t at = 0;
    for (; at + Block <= text.size(); at += Block) {
        bool isFound = false;
        for (size_t i = 0; i < Block; ++i)
            isFound |= IsBareControlCharacter(from[at + i]);
        // Leaves the block to the loop below, which finds the exact place: for a hit at 70, the
        // first block passes and the second is walked from 64.
        if (isFound)
            break;
        if constexpr (IsCopied)
            std::memcpy(to + at, from + at, Block);
    }
    for (; at < text.size(); ++at) {
        if (IsBareControlCharacter(from[at]))
            return at;
        if constexpr (IsCopied)
            to[at] = from[at];
    }
    return std::string_view::npos;
}

} // namespace

size_t FindBareControlCharacter(std::string_view text)
{
    return ScanForBareControlCharacter<false>(text, nullptr);
}

size_t CopyFindingBareControlCharacter(std::string_view text, char* to)
{
    return ScanForBareControlCharacter<true>(text, to);
}

void AppendJsonString(std::string& to, std::string_view text)
{
    static constexpr std::string_view Digits = "0123456789ABCDEF";
    to += '"';
    size_t plain = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto code = static_cast<unsigned char>(text[i]);
        if (code >= 0x20 && code != '"' && code != '\\')
            continue;
        // Copies the run since the last escape in one piece: for a"b the quote at 1 appends a, and
        // plain moves to 2 for the closing append.
        to.append(text, plain, i - plain);
        plain = i + 1;
        switch (code) {
        case '"': to += "\\\""; break;
        case '\\': to += "\\\\"; break;
        case '\b': to += "\\b"; break;
        case '\t': to += "\\t"; break;
        case '\n': to += "\\n"; break;
        case '\f': to += "\\f"; break;
        case '\r': to += "\\r"; break;
        default:
            to += "\\u00";
            to += Digits[code >> 4];
            to += Digits[code & 0xF];
        }
    }
    to.append(text, plain);
    to += '"';
}

} // namespace Orvel
