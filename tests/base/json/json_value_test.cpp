#include "base/json/json_value.h"

#include "base/json/json.h"

namespace Orvel {
namespace {

TEST(JsonValue, KeepsOrderAndEveryDigit)
{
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
    value = value["items"];

    EXPECT_EQ(value.ToJson(), R"([{"id":7,"count":2}])");
    EXPECT_EQ(before, JsonValue::Parse(R"({"items":[{"count":1.0,"id":7}]})"));
    EXPECT_TRUE(before["absent"]["deeper"].IsNull());
}

TEST(JsonValue, RefusesBadTextAndWrongKinds)
{
    for (const std::string& text :
         {std::string(), std::string("{"), std::string("{} x"), std::string(5000, '[') + std::string(5000, ']')})
        EXPECT_THROW(JsonValue::Parse(text), JsonError) << text.substr(0, 10);
    EXPECT_THROW(JsonValue("1").Int(), JsonError);
    EXPECT_THROW(JsonValue(int64_t{1} << 31).Int(), JsonError);
    EXPECT_THROW(JsonValue(1e30).Long(), JsonError);
    EXPECT_THROW(JsonValue(1).Find("key"), JsonError);
}

} // namespace
} // namespace Orvel
