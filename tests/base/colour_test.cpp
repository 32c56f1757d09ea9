#include "base/colour.h"

namespace Orvel {
namespace {

TEST(Color, HtmlCodes)
{
    const std::pair<const char*, const char*> codes[] = {{"#f80", "FF8800FF"},
                                                         {"#f808", "FF880088"},
                                                         {"#12aB56", "12AB56FF"},
                                                         {"#12345678", "12345678"},
                                                         {"Red", "FF0000FF"}};
    for (const auto& [code, bytes] : codes)
        EXPECT_EQ(ToHtmlStringRGBA(ParseHtmlColor(code).value()), bytes);
    for (const char* code : {"", "#", "123456", "#12345", "#12345g", "#-12"})
        EXPECT_FALSE(ParseHtmlColor(code)) << code;
}

} // namespace
} // namespace Orvel
