#include "base/json/json.h"
#include "base/json/json_number.h"
#include "base/json/json_text.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <bit>
#include <charconv>

namespace Orvel {
namespace {

using testing::ElementsAre;

std::vector<std::string> hooksRun;

struct Costume {
    std::string name;
    FIELDS(name)

    void OnAfterDeserialize() const { hooksRun.push_back(name); }
};

struct Wardrobe {
    int64_t serial = 0;
    int count = 5;
    float rate = 0;
    bool friend_ = false;
    Ref<Costume> worn;
    std::vector<Ref<Costume>> costumes;
    std::vector<uint32_t> seeds;
    FIELDS(serial, count, rate, friend_, worn, costumes, seeds)

    void OnAfterDeserialize() const { hooksRun.push_back("wardrobe"); }
};

struct Measures {
    double tiny = 1;
    double zero = 1;
    double largest = 0;
    uint64_t id = 0;
    FIELDS(tiny, zero, largest, id)
};

struct Fitting {
    std::string name;
    bool isHooked = false;
    FIELDS(name)

    void OnAfterDeserialize() { isHooked = true; }
};

struct Rack {
    std::vector<Fitting> fittings;
    FIELDS(fittings)
};

struct JsonRecords : testing::Test {
    JsonRecords() { hooksRun.clear(); }
};

TEST_F(JsonRecords, EveryKindOfValueSurvivesARoundTripAndChildrenAreHookedFirst)
{
    const std::string text =
        R"({"serial":9007199254740993,"count":-3,"rate":0.1,"friend":true,"worn":{"name":"星\"\n"},)"
        R"("costumes":[{"name":"a"},{"name":"b"}],"seeds":[4294967295]})";
    EXPECT_EQ(ToJson(*FromJson<Wardrobe>(text)), text);
    EXPECT_THAT(hooksRun, ElementsAre("星\"\n", "a", "b", "wardrobe"));
}

TEST_F(JsonRecords, WhatIsOmittedIsADefaultWhoseHookDoesNotRun)
{
    const Ref<Wardrobe> wardrobe = FromJson<Wardrobe>(R"({"costumes":[null],"seeds":null})");
    EXPECT_EQ(wardrobe->count, 5);
    EXPECT_EQ(wardrobe->worn->name, "");
    EXPECT_EQ(wardrobe->costumes.at(0)->name, "");
    EXPECT_THAT(hooksRun, ElementsAre("wardrobe"));

    const Wardrobe unset;
    EXPECT_EQ(ToJson(unset),
              R"({"serial":0,"count":5,"rate":0,"friend":false,"worn":{"name":""},"costumes":[],"seeds":[]})");
    EXPECT_FALSE(unset.worn);
}

TEST_F(JsonRecords, RecordsHeldByValueInAListAreHookedWhereTheyEndUp)
{
    const auto rack = FromJson<Rack>(R"({"fittings":[{"name":"a"},7,{"name":"b, ]\"}"},{"name":"c"}]})");
    ASSERT_EQ(rack->fittings.size(), 4u);
    EXPECT_EQ(rack->fittings[2].name, "b, ]\"}");
    std::vector<bool> hooked;
    for (const Fitting& fitting : rack->fittings)
        hooked.push_back(fitting.isHooked);
    EXPECT_THAT(hooked, ElementsAre(true, false, true, true));
}

TEST_F(JsonRecords, AListOfReferencesOrValuesHoldsWhatItReadEvenWhenTheTextIsCutWithinIt)
{
    for (int length = 0; length <= 5; ++length) {
        std::string costumes;
        std::string seeds;
        for (int i = 0; i < length; ++i) {
            costumes += fmt::format("{}{{\"name\":\"{}\"}}", i ? "," : "", i);
            seeds += fmt::format("{}{}", i ? "," : "", i + 1);
        }
        const auto wardrobe = FromJson<Wardrobe>(fmt::format(R"({{"costumes":[{}],"seeds":[{}]}})", costumes, seeds));
        ASSERT_EQ(wardrobe->costumes.size(), static_cast<size_t>(length));
        ASSERT_EQ(wardrobe->seeds.size(), static_cast<size_t>(length));
        for (int i = 0; i < length; ++i) {
            EXPECT_EQ(wardrobe->costumes[i]->name, std::to_string(i));
            EXPECT_EQ(wardrobe->seeds[i], static_cast<uint32_t>(i + 1));
        }
    }

    Wardrobe cut;
    EXPECT_THROW(FromJsonOverwrite(R"({"costumes":[{"name":"a"},{"name":"b"},{"name":"c"})", cut), JsonError);
    EXPECT_THROW(FromJsonOverwrite(R"({"seeds":[1,2,3)", cut), JsonError);
    ASSERT_EQ(cut.costumes.size(), 3u);
    EXPECT_EQ(cut.costumes[2]->name, "c");
    EXPECT_THAT(cut.seeds, ElementsAre(1u, 2u, 3u));
}

TEST_F(JsonRecords, AKeyThatComesAgainReplacesWhatItReadAndOnlyTheLastIsHooked)
{
    const auto wardrobe =
        FromJson<Wardrobe>(R"({"worn":{"name":"a"},"costumes":[{"name":"b"}],"worn":{"name":"c"},"costumes":[]})");
    EXPECT_EQ(wardrobe->worn->name, "c");
    EXPECT_TRUE(wardrobe->costumes.empty());
    EXPECT_THAT(hooksRun, ElementsAre("c", "wardrobe"));
}

TEST_F(JsonRecords, UnknownKeysAndUnfitValuesArePassedOverAndReported)
{
    std::vector<std::string> skipped;
    SetSkippedJsonKeyHandler([&](std::string_view key) { skipped.emplace_back(key); });
    const auto wardrobe = FromJson<Wardrobe>(R"({"extra":[1],"count":3000000000,"worn":7,"serial":12.9})");
    SetSkippedJsonKeyHandler(nullptr);

    EXPECT_THAT(skipped, ElementsAre("Wardrobe.extra", "Wardrobe.count", "Wardrobe.worn"));
    EXPECT_EQ(wardrobe->count, 5);
    EXPECT_EQ(wardrobe->serial, 12);
    EXPECT_TRUE(wardrobe->worn);
}

TEST_F(JsonRecords, NumbersAreReadExactly)
{
    const auto measures = FromJson<Measures>(
        R"({"tiny":1.4777777777788e-338,"zero":0E40,"largest":1.7976931348623157e308,"id":18446744073709551615})");
    EXPECT_EQ(measures->tiny, 0);
    EXPECT_EQ(measures->zero, 0);
    EXPECT_EQ(measures->largest, std::numeric_limits<double>::max());
    EXPECT_EQ(measures->id, std::numeric_limits<uint64_t>::max());
    EXPECT_THROW(FromJson<Measures>(R"({"largest":1.7976931348623159e308})"), JsonError);
    // A zero that keeps its sign, or a negative number too small for a double, is written as the zero it reads as.
    const std::string written = ToJson(*FromJson<Measures>(R"({"tiny":-1e-400,"zero":-0.0})"));
    EXPECT_EQ(written, R"({"tiny":0,"zero":0,"largest":0,"id":0})");
    EXPECT_EQ(ToJson(*FromJson<Measures>(written)), written);
}

TEST(JsonNumbers, TheQuickWaysAgreeWithTheLongOne)
{
    // Up to 18 digits, or 15 with a fraction, a number is read by the quick ways; past them, the long one takes it.
    const std::string_view cases[] = {
        "0",
        "-0",
        "7",
        "-42",
        "999999999999999999",
        "-999999999999999999",
        "1000000000000000000",
        "-9223372036854775808",
        "18446744073709551615",
        "0.0",
        "-0.0",
        "1.25",
        "0.1",
        "0.3",
        "4.35",
        "-0.000000000000001",
        "123456789012.345",
        "3.14159265358979",
        "3.141592653589793",
        "0.30000000000000004",
        "1e2",
        "2.5E-3",
    };
    const auto parse = [](std::string_view text, auto number) {
        std::from_chars(text.data(), text.data() + text.size(), number);
        return JsonNumber(number);
    };
    for (const std::string_view text : cases) {
        const std::optional<JsonNumber> number = ReadJsonNumber(text);
        ASSERT_TRUE(number) << text;
        if (text.find_first_of(".eE") != std::string_view::npos)
            EXPECT_EQ(std::bit_cast<uint64_t>(std::get<double>(*number)),
                      std::bit_cast<uint64_t>(std::get<double>(parse(text, 0.0))))
                << text;
        else if (text.starts_with('-') || text.size() < 20)
            EXPECT_EQ(*number, parse(text, int64_t{})) << text;
        else
            EXPECT_EQ(*number, parse(text, uint64_t{})) << text;
    }
}

TEST_F(JsonRecords, ControlCharactersAreEscapedOnTheWayOutAndRefusedBareOnTheWayIn)
{
    // A run of each, long enough to fill whole blocks of sixteen bytes wherever the text lies.
    for (char control = 1; control < 0x20; ++control) {
        const std::string run(40, control);
        Costume costume;
        costume.name = "a" + run;
        const std::string written = ToJson(costume);
        EXPECT_EQ(std::ranges::count_if(written, [](char c) { return static_cast<unsigned char>(c) < 0x20; }), 0)
            << int(control);
        EXPECT_EQ(FromJson<Costume>(written)->name, costume.name) << int(control);
        for (size_t lead = 0; lead < 16; ++lead)
            EXPECT_THROW(FromJson<Costume>(R"({"name":")" + std::string(lead, 'a') + run + R"("})"), JsonError)
                << int(control) << " after " << lead;
    }
}

TEST(JsonText, StringsAreEscapedAsJsonAsksAndNoFurther)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", R"("")"},
        {"plain / 星 \x7f", "\"plain / 星 \x7f\""},
        {"\"\\", R"("\"\\")"},
        {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {std::string("\0\x01\x0b\x1a\x1f", 5), R"("\u0000\u0001\u000B\u001A\u001F")"},
    };
    for (const auto& [text, written] : cases) {
        std::string to = "[";
        AppendJsonString(to, text);
        EXPECT_EQ(to, "[" + written) << written;
    }
}

TEST(JsonText, TheFirstBareControlCharacterIsFoundWhereverItLies)
{
    // The spaces that JSON allows, in and beyond the blocks that are looked at whole.
    std::string text(150, ' ');
    for (size_t i = 0; i < text.size(); i += 7)
        text[i] = "\t\n\r"[i % 3];
    EXPECT_EQ(FindBareControlCharacter(text), std::string_view::npos);
    for (const size_t at : {0, 1, 63, 64, 65, 127, 128, 149}) {
        for (const char control : {'\0', '\x01', '\x1a', '\x1f'}) {
            std::string bad = text;
            bad[at] = control;
            bad[std::min<size_t>(at + 3, 149)] = '\x1c';
            EXPECT_EQ(FindBareControlCharacter(bad), at) << int(control) << " at " << at;
        }
    }
}

TEST_F(JsonRecords, NestsAsDeepAs128)
{
    // The record is the first level.
    const auto nested = [](int depth) {
        return R"({"extra":)" + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
    };
    EXPECT_NO_THROW(FromJson<Wardrobe>(nested(128)));
    EXPECT_THROW(FromJson<Wardrobe>(nested(129)), JsonError);
}

TEST_F(JsonRecords, BadTextIsAnErrorBeforeAnyHookRuns)
{
    const std::string cases[] = {
        "",
        "[]",
        "{} {}",
        std::string("{}\0}", 4),
        "{\x1c}",
        R"({"worn":{"name":"a"},"count":)",
        R"({"rate":1e999})",
        R"({"extra":)" + std::string(10'000, '[') + std::string(10'000, ']') + "}",
    };
    for (const std::string& text : cases)
        EXPECT_THROW(FromJson<Wardrobe>(text), JsonError) << text.substr(0, 40);
    EXPECT_THAT(hooksRun, ElementsAre());
}

} // namespace
} // namespace Orvel
