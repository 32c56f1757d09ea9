/*
 * Checks how photos resolve their members, colour and publisher, and which tracks may play on the
 * home screen at a fixed time. Both tests load linked tables in which a reference of 0 means none
 * and a reference to 9 leads nowhere.
 */
#include "base/containers/collections.h"
#include "masterdata/tables/media/photos.h"
#include "masterdata/tables/media/sounds.h"
#include "masterdata/units/character.h"
#include "tests/support/expected_errors.h"
#include "tests/support/fixed_time.h"
#include "tests/support/master_data.h"

namespace Orvel {
namespace {

TEST(Photos, KnowTheirMembersAndTheirPublisher)
{
    LoadMasterData(R"(
        [Character]
        Id
        3
        5
        7

        [Copyright]
        Id | Publisher
        1  | Prism Monthly

        [Photo]
        Id | CopyrightId
        1  | 1
        2  | 0
        3  | 9

        [PhotoRelatedCharacter]
        Id | PhotoId | CharacterId
        1  | 1       | 7
        2  | 1       | 3
        3  | 1       | 7
        4  | 2       | 5

        [ArchivePhoto]
        Id | Color
        1  | #FF0000
        2  | sparkly
    )");
    const auto photos = Table<PhotoData>().All();
    // Photo 1 is related to 7, 3 and 7 again; the result drops the repeat and comes in order of
    // character id.
    EXPECT_EQ(Select(photos[0]->Characters(), &CharacterData::Id), (std::vector{3, 7}));
    EXPECT_TRUE(photos[1]->IsIncludeCharcter(Table<CharacterData>().All()));
    // Photo 2 shows member 5, while photo 1 shows 3 and 7, so they share nobody.
    EXPECT_FALSE(photos[1]->IsIncludeCharcter(photos[0]->Characters()));
    EXPECT_TRUE(IsOpenArchiveCharacter(3));
    EXPECT_FALSE(IsOpenArchiveCharacter(4));
    // A colour that can't be read, such as sparkly, becomes white.
    EXPECT_EQ(Select(Table<ArchivePhotoData>(), &ArchivePhotoData::EffectColor),
              (std::vector{Color::Red(), Color::White()}));

    EXPECT_EQ(photos[0]->Publisher(), "Prism Monthly");
    EXPECT_EQ(photos[1]->Publisher(), "");
    const ExpectedErrors missing("Id[9]");
    EXPECT_EQ(photos[2]->Publisher(), "");
}

TEST(HomeMusic, AnExchangePeriodTakesThePlaceOfTheRowsOwn)
{
    // This is the very second at which exchange 1 ends, and the end still counts as inside;
    // exchange 2 ended one second before.
    const FixedTime time("2024-04-01 12:00");
    LoadMasterData(R"(
        [ExchangeBgm]
        Id | EndAt
        1  | 2024-04-01 12:00:00
        2  | 2024-04-01 11:59:59

        [SwitchBgm]
        Id | CanHomePlay | ExchangeBgmId | EndAt
        1  | true        | 0             |
        2  | false       | 0             |
        3  | true        | 0             | 2020-01-01 00:00:00
        4  | true        | 1             | 2020-01-01 00:00:00
        5  | true        | 2             |
        6  | true        | 9             |
    )");
    const ExpectedErrors missing("Id[9]");
    // Row 4 plays although its own end is long past, because exchange 1 still runs. Row 5 has no
    // end of its own but falls with exchange 2, and row 6 falls because exchange 9 has no row.
    EXPECT_EQ(Select(Table<SwitchBgmData>().Where(std::mem_fn(&SwitchBgmData::IsHomePlayTarget)), &SwitchBgmData::Id),
              (std::vector{1, 4}));
}

} // namespace
} // namespace Orvel
