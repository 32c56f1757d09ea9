/*
 * Checks how PackReader turns bytes into rows, using small table types declared here and bytes
 * written by hand. Read<T> describes the type as a table, lets the reader fill a TableStorage and
 * checks that every byte was used; the tests then cast the untyped rows back to T. Numbers are
 * little-endian, and texts are UTF-16 preceded by their length in bytes. Damaged input has to end
 * in a MasterDataError.
 */
#include "masterdata/pack_reader.h"

#include "base/time/date_time.h"

#include <gmock/gmock.h>

namespace Orvel {
namespace {

using namespace std::string_view_literals;
using testing::HasSubstr;
using testing::ThrowsMessage;

NAMED_ENUM(Metal, none = 99, gold = 1);

// The order in FIELDS is the order of the values in the bytes, so OneTrophy has to change together
// with it.
struct TrophyData : MasterRow {
    static constexpr std::string_view TableName = "xls:///award/*trophy.xlsx#trophy";
    int Id = 0;
    Metal Kind{};
    int64_t Serial = 0;
    float Rate = 0;
    bool IsShown = false;
    std::string Name;
    DateTime StartAt;
    FIELDS(Id, Kind, Serial, Rate, IsShown, Name, StartAt)
};

// Key makes this a table looked up by text. The key is not among the FIELDS, since it is stored in
// front of each row.
struct CaptionData : MasterRow {
    static constexpr std::string_view TableName = "xls:///*caption.xlsx#caption";
    using Key = std::string;
    std::string Text;
    FIELDS(Text)
};

struct OpeningData : MasterRow {
    static constexpr std::string_view TableName = "xls:///*opening.xlsx#opening";
    DateTime StartAt;
    FIELDS(StartAt)
};

template <class T>
TableStorage Read(std::string_view bytes)
{
    PackReader reader({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    TableStorage storage = reader.ReadTable(DescribeTable<T>("Sample"), nullptr);
    EXPECT_EQ(reader.Position(), bytes.size());
    return storage;
}

// One row, field by field after the count. Zero bytes before a digit are written \000, because a
// shorter escape would take the digit into itself. The sv suffix keeps the embedded zeros, at
// which a plain C string would end.
constexpr std::string_view OneTrophy = "\1\0\0\0"
                                       "\xFE\xFF\xFF\xFF"
                                       "\7\0\0\0"
                                       "\1\0\0\0\1\0\0\0"
                                       "\0\0\xC0\x3F"
                                       "\2"
                                       "\x09\0\0\0a\0\x1F\x66\x3C\xD8\xA4\xDF!"
                                       "\x10\0\0\0002\0000\0002\0004\0/\0004\0/\0001\0"sv;

TEST(PackReader, ReadsEachEncodingFromHandWrittenBytes)
{
    const TableStorage storage = Read<TrophyData>(OneTrophy);
    ASSERT_EQ(storage.size, 1u);
    const auto& row = *static_cast<const TrophyData*>(storage.rows.get());
    EXPECT_EQ(row.Id, -2);
    // 7 is neither of Metal's named values; the number is kept as it is and not refused.
    EXPECT_EQ(row.Kind, Metal(7));
    EXPECT_EQ(row.Serial, 4'294'967'297);
    EXPECT_EQ(row.Rate, 1.5f);
    // The byte is 2: a value other than 1 can also mean true.
    EXPECT_TRUE(row.IsShown);
    // Nine bytes make an odd length: two for a, two for the star, four for the microphone's
    // surrogate pair, and a lone last byte that becomes U+FFFD.
    EXPECT_EQ(row.Name, "a星🎤\uFFFD");
    EXPECT_EQ(row.StartAt, DateTime(2024, 4, 1));
}

TEST(PackReader, AKeyComesBeforeItsRowAndANegativeCountIsNoEntries)
{
    const TableStorage storage = Read<CaptionData>("\2\0\0\0"
                                                   "\2\0\0\0k\0"
                                                   "\0\0\0\0"
                                                   "\2\0\0\0K\0"
                                                   "\2\0\0\0v\0"sv);
    // Keys differ by case: k has an empty text and K has v. FindKey gives the position of the row
    // in storage.
    EXPECT_EQ(static_cast<const CaptionData*>(storage.rows.get())[FindKey(storage, "K").value()].Text, "v");
    EXPECT_EQ(FindKey(storage, "v"), std::nullopt);
    EXPECT_EQ(Read<CaptionData>("\xFF\xFF\xFF\xFF").size, 0u);
}

TEST(PackReader, ADateReadsAsItsTextWouldInEveryForm)
{
    const std::string_view texts[] = {
        "2024-04-01 05:00:00", "0001-01-01 00:00:00", "2024-02-29 23:59:59", "2023-02-29 00:00:00",
        "2024-04-01 24:00:00", "2024-04-01 05:60:00", "2024-13-01 05:00:00", "0000-01-01 00:00:00",
        "2024-04-01T05:00:00", "2024/04/01 05:00:00", "2024-04-01 05:00:0x",
    };
    for (const std::string_view text : texts) {
        std::string bytes("\1\0\0\0"sv);
        // Two bytes for each character, as these texts are plain ASCII widened to UTF-16.
        const int32_t length = static_cast<int32_t>(2 * text.size());
        bytes.append(reinterpret_cast<const char*>(&length), sizeof length);
        for (const char unit : text)
            bytes.append({unit, '\0'});

        // The list does not say which texts are valid dates. DateTime::TryParse decides, and the
        // reader must agree with it in both directions.
        if (const std::optional<DateTime> date = DateTime::TryParse(text))
            EXPECT_EQ(static_cast<const OpeningData*>(Read<OpeningData>(bytes).rows.get())->StartAt, *date) << text;
        else
            EXPECT_THROW(Read<OpeningData>(bytes), MasterDataError) << text;
    }
}

TEST(PackReader, DamageIsRefusedBeforeAnythingLargeIsMade)
{
    // A count or length of 2147483647 is followed by at most a few bytes, so it must be refused by
    // comparing it with what is left.
    const std::pair<std::string_view, const char*> cases[] = {
        {"\xFF\xFF\xFF\x7F"sv, "cannot hold 2147483647 rows"},
        {"\1\0\0\0"
         "\xFF\xFF\xFF\x7F"
         "\0\0\0\0"sv,
         "ends too soon"},
        {"\1\0\0\0"
         "\xFF\xFF\xFF\xFF"
         "\0\0\0\0"sv,
         "-1 bytes long"},
        {"\2\0\0\0"
         "\2\0\0\0k\0"
         "\0\0\0\0"
         "\2\0\0\0k\0"
         "\0\0\0\0"sv,
         "Sample: the key k is repeated"},
    };
    for (const auto& [bytes, message] : cases)
        EXPECT_THAT([&] { Read<CaptionData>(bytes); }, ThrowsMessage<MasterDataError>(HasSubstr(message)));

    // A count of -1 means an empty table only where rows have keys; here it is an error.
    EXPECT_THROW(Read<TrophyData>("\xFF\xFF\xFF\xFF"), MasterDataError);
    // Replaces the last character, turning 2024/4/1 into 2024/4/x at the same length, so only the
    // date itself is wrong.
    EXPECT_THROW(Read<TrophyData>(std::string(OneTrophy.substr(0, OneTrophy.size() - 2)).append("x\0"sv)),
                 MasterDataError);
    // Cuts the row at every possible length, including zero, so that each field is once the one
    // that ends too soon.
    for (size_t length = 0; length < OneTrophy.size(); ++length)
        EXPECT_THROW(Read<TrophyData>(OneTrophy.substr(0, length)), MasterDataError) << length;
}

TEST(PackReader, ATablesOwnFileFollowsFromItsSheet)
{
    // The folder comes from the path before the asterisk. Without one it is caption, from the
    // sheet's address, and a folder passed in goes before both.
    EXPECT_EQ(DescribeTable<TrophyData>("Trophy").FileName(), "award/Trophy.bytes");
    EXPECT_EQ(DescribeTable<CaptionData>("Caption").FileName(), "caption/Caption.bytes");
    EXPECT_EQ(DescribeTable<CaptionData>("Caption", "other").FileName(), "other/Caption.bytes");
}

} // namespace
} // namespace Orvel
