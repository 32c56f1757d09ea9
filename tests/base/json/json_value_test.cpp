/*
 * Pins down how a JSON value reads, changes and writes its text. The cases send text through
 * Parse, or build a value by indexing into a null one, and compare what ToJson, a typed getter or
 * equality gives back. Unreadable text and a getter of the wrong kind both end in JsonError.
 */
#include "base/json/json_value.h"

#include "base/json/json.h"

#include <algorithm>

namespace Orvel {
namespace {

TEST(JsonValue, KeepsOrderAndEveryDigit)
{
    // 9007199254740993 is 2^53 + 1 and 18446744073709551615 is 2^64 - 1. A double holds neither,
    // so integers must keep a form of their own for the text to come back unchanged.
    const std::string text =
        R"({"z":[1,-9007199254740993,18446744073709551615,0.5],"a":{"on":true,"none":null},"text":"葵\n\"x\""})";
    EXPECT_EQ(JsonValue::Parse(text).ToJson(), text);
    EXPECT_EQ(JsonValue::Parse(text)["z"].At(1).Long(), -9007199254740993);
}

TEST(JsonValue, GrowsFromNullAndCopiesDeeply)
{
    JsonValue value;
    value["items"].Items().push_back(JsonValue::Object{{"id", 7}, {"count", 1}});
    const JsonValue before = value;

    (*value["items"].FindItem("id", 7))["count"] = 2;
    // The source lies inside the target, so the assignment must secure the child before it lets
    // the old object go.
    value = value["items"];

    EXPECT_EQ(value.ToJson(), R"([{"id":7,"count":2}])");
    // Equality ignores the order of members and takes 1 and 1.0 as equal. The count is still 1
    // here, so the copy shares nothing with the value changed after it.
    EXPECT_EQ(before, JsonValue::Parse(R"({"items":[{"count":1.0,"id":7}]})"));
    EXPECT_TRUE(before["absent"]["deeper"].IsNull());
}

TEST(JsonValue, ReadsEveryNumberExactlyOrRefusesIt)
{
    const struct {
        std::string_view text;
        double value;
    } reals[] = {
        {"1.4777777777788e-338", 0.0},
        {"-1e-400", -0.0},
        {"0e-30", 0.0},
        {"0E40", 0.0},
        {"0e88", 0.0},
        {"0.1", 0.1},
        {"2.2250738585072011e-308", 2.2250738585072011e-308},
        {"4.9e-324", 4.9e-324},
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"0.0000000000000000000000000001e-280", 1e-308},
    };
    for (const auto& [text, value] : reals) {
        const JsonValue number = JsonValue::Parse(fmt::format("[{}]", text)).At(0);
        EXPECT_EQ(number.Double(), value) << text;
        // -0.0 compares equal to 0.0, so only the sign bit shows that -1e-400 kept its sign.
        EXPECT_EQ(std::signbit(number.Double()), std::signbit(value)) << text;
    }
    EXPECT_EQ(JsonValue::Parse(R"({"a":[1,1.4777777777788e-338,"x"]})").ToJson(), R"({"a":[1,0.0,"x"]})");
    EXPECT_EQ(JsonValue::Parse("-9223372036854775808").Long(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(JsonValue::Parse("18446744073709551615"), JsonValue(std::numeric_limits<uint64_t>::max()));
    EXPECT_EQ(JsonValue::Parse("9007199254740993").Long(), 9007199254740993);

    // A number too large for a double throws, where one too small becomes zero. [0e400] is refused
    // although its value is zero, while 0e88 above is read.
    for (const char* text : {"1.7976931348623159e308", "1e400", "[0e400]", "-1e309"})
        EXPECT_THROW(JsonValue::Parse(text), JsonError) << text;
}

TEST(JsonValue, NestsAsDeepAs128)
{
    const auto nested = [](int depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); };
    EXPECT_NO_THROW(JsonValue::Parse(nested(128)));
    EXPECT_THROW(JsonValue::Parse(nested(129)), JsonError);
}

TEST(JsonValue, WritesEveryControlCharacterEscaped)
{
    for (char control = 1; control < 0x20; ++control) {
        const std::string text = "a" + std::string(40, control);
        JsonValue object;
        object[text] = text;
        const std::string written = object.ToJson();
        EXPECT_EQ(std::ranges::count_if(written, [](char c) { return static_cast<unsigned char>(c) < 0x20; }), 0)
            << int(control);
        EXPECT_EQ(JsonValue::Parse(written)[text].String(), text) << int(control);
        EXPECT_THROW(JsonValue::Parse(R"({"a":")" + text + R"("})"), JsonError) << int(control);
    }
}

TEST(JsonValue, RefusesBadTextAndWrongKinds)
{
    // The length of 4 keeps the NUL and the x in the string; a reader that stopped at the NUL
    // would accept the {} before it.
    for (const std::string& text : {std::string(), std::string("{"), std::string("{} x"), std::string("{}\0x", 4),
                                    std::string(5000, '[') + std::string(5000, ']')})
        EXPECT_THROW(JsonValue::Parse(text), JsonError) << text.substr(0, 10);
    EXPECT_THROW(JsonValue("1").Int(), JsonError);
    EXPECT_THROW(JsonValue(int64_t{1} << 31).Int(), JsonError);
    EXPECT_THROW(JsonValue(1e30).Long(), JsonError);
    EXPECT_THROW(JsonValue(1).Find("key"), JsonError);
}

} // namespace
} // namespace Orvel
