#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Orvel {

// The readers and writers look at control characters themselves, whatever the parser and the writer are built to do:
// their scans of sixteen bytes at a time take 0x1A to 0x1F for plain text.

/// Where the first byte below 0x20 that JSON never takes bare lies, or npos. Outside a string only the space, the tab,
/// the line feed and the carriage return may stand; within a string no byte below 0x20 may, and the parser refuses
/// those three there itself.
size_t FindBareControlCharacter(std::string_view text);
/// The same, while copying the text to `to`, which has room for it; where there is such a byte, only what comes before
/// it need have been copied.
size_t CopyFindingBareControlCharacter(std::string_view text, char* to);

/// Appends a string's JSON form, in quotes: the quote, the backslash and every byte below 0x20 escaped, the rest as it
/// stands.
void AppendJsonString(std::string& to, std::string_view text);

} // namespace Orvel
