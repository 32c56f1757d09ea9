/*
 * Checks the bag of named values through its typed reads, its query text and the parsing of such a
 * text. What Parse or Set stores decides which reads succeed, because Get hands out a value as the
 * kind it was stored as, with enumerations and int as the exception.
 */
#include "view/properties.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using testing::ElementsAre;
using Texts = std::vector<std::string>;

enum class Shelf { Top = 2 };

Properties Parsed(std::string_view query)
{
    Properties bag;
    bag.Parse(query);
    return bag;
}

TEST(Properties, ReadingConvertsNothingButEnumerations)
{
    Properties bag;
    bag.Set("text", "literal");
    bag.Set("long", int64_t(1));
    bag.Set("shelf", Shelf::Top);
    bag.Set("nothing", nullptr);

    EXPECT_EQ(bag.Get<std::string>("text"), "literal");
    EXPECT_EQ(bag.Get<int>("shelf"), 2);
    EXPECT_EQ(Parsed("k=2").Get<Shelf>("k"), Shelf::Top);
    // The 1 would fit an int, but it was stored as int64_t and is not narrowed.
    EXPECT_THROW(bag.Get<int>("long"), InvalidCastError);
    EXPECT_THROW(Parsed("k=1").Get<bool>("k"), InvalidCastError);

    EXPECT_EQ(bag.Get<std::string>("absent", "fallback"), "fallback");
    // The fallback is for a missing key only. A stored null counts as present: it reads as an
    // empty optional, and as an error where the type cannot be empty.
    EXPECT_EQ(bag.Get<std::optional<std::string>>("nothing", "fallback"), std::nullopt);
    EXPECT_THROW(bag.Get<float>("nothing"), InvalidCastError);
}

TEST(Properties, TheQueryTextHasOnlyNumbersAndTextsInDictionaryOrder)
{
    Properties bag;
    bag.Set("C", Texts{"a+b", "c"});
    bag.Set("b", "a b+[星]");
    bag.Set("A", -5);
    bag.Set("d", std::vector<int>());
    bag.Set("flag", true);
    bag.Set("shelf", Shelf::Top);
    bag.Set("long", int64_t(7));
    // Keys are ordered without regard to case, and the bool, the enumeration and the int64_t are
    // left out. A lone text is escaped, with a space as "+" and the star as its three UTF-8 bytes;
    // texts in a list are written as they are.
    EXPECT_EQ(bag.ToString(), "A=-5&b=a+b%2b%5b%e6%98%9f%5d&C=[a+b,c]&d=[]");
}

TEST(Properties, AQueryValueTakesTheNarrowestKindThatFits)
{
    EXPECT_EQ(Parsed("k=+7+&k2=1").Get<int>("k"), 7);
    // Too large for an int (at most 2147483647), a single number stays text, whereas in a list it
    // makes the elements int64_t.
    EXPECT_EQ(Parsed("k=9999999999").Get<std::string>("k"), "9999999999");
    EXPECT_EQ(Parsed("k=[]").Get<std::string>("k"), "[]");
    // The first element settles the kind of the list: after 1, the "x" is dropped, while a list
    // that begins with "x" keeps its 1 as text.
    EXPECT_THAT(Parsed("k=[1,x,2]").Get<std::vector<int>>("k"), ElementsAre(1, 2));
    EXPECT_THAT(Parsed("k=[9999999999,1]").Get<std::vector<int64_t>>("k"), ElementsAre(9'999'999'999, 1));
    EXPECT_THAT(Parsed("k=[x, 1]").Get<Texts>("k"), ElementsAre("x", "1"));
    EXPECT_EQ(Parsed("k=1&k=2&stray").ToString(), "k=2");
}

} // namespace
} // namespace Orvel
