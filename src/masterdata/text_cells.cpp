/*
 * Turns a table's text cell into the string it stands for, taking off outer quotes before
 * resolving backslashes.
 */
#include "masterdata/text_cells.h"

namespace Orvel {

std::string UnescapeCell(std::string_view text)
{
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (text.size() >= 2 && text.starts_with('"') && text.ends_with('"'))
        text = text.substr(1, text.size() - 2);
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (text[i] == '\\' && i + 1 < text.size())
            result += text[++i] == 'n' ? '\n' : text[i];
        else
            result += text[i];
    }
    return result;
}

} // namespace Orvel
