/*
 * Checks web addresses by their text alone, and escapes query values byte by byte or turns them
 * back.
 */
#include "base/io/url.h"

#include "base/io/crypto.h"
#include "base/text/text.h"

#include <charconv>

namespace Orvel {

bool IsWebUrl(std::string_view url)
{
    constexpr std::string_view SchemeEnd = "://";
    const size_t schemeLength = url.find(SchemeEnd);
    const std::string scheme = ToLower(url.substr(0, schemeLength));
    // Without "://" the whole text counts as the scheme, so a bare "http" passes the name test and
    // only the npos test refuses it.
    if (schemeLength == std::string_view::npos || (scheme != "http" && scheme != "https"))
        return false;
    const std::string_view rest = url.substr(schemeLength + SchemeEnd.size());
    return !rest.empty() && rest.find_first_of("/\\?#:@") != 0 &&
           std::none_of(rest.begin(), rest.end(), [](unsigned char c) { return c == ' ' || std::iscntrl(c); });
}

std::string UrlEscape(std::string_view text)
{
    // '%' and '+' belong here because UrlUnescape gives both a meaning: "a+b c" becomes "a%2bb+c".
    constexpr std::string_view Reserved = "@&;:<>=?'/\\!#%+$,{}|^[]\"`";
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == ' ')
            escaped += '+';
        else if (byte < ' ' || byte > '~' || Reserved.find(c) != std::string_view::npos)
            escaped += "%" + ToHex({&c, 1});
        else
            escaped += c;
    }
    return escaped;
}

std::string UrlUnescape(std::string_view text)
{
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        const char* digits = text.data() + i + 1;
        uint8_t byte = 0;
        // Both digits must parse: "%4g" stops after one, so its percent sign is kept.
        if (text[i] == '%' && i + 2 < text.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            bytes += static_cast<char>(byte);
            i += 2;
        } else {
            bytes += text[i] == '+' ? ' ' : text[i];
        }
    }
    // Converted only once complete, since one character may span several escapes, as in "%c3%a9".
    return ToUtf8(ToUtf32(bytes));
}

} // namespace Orvel
