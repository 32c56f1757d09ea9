#include "masterdata/tables/media/photos.h"
#include "tests/support/game_flow.h"
#include "town/archive/og_stills.h"

namespace Orvel {
namespace {

class ArchiveOgStillsFlow : public GameFlow {
public:
    void SetUp() override { game.StartInTown(); }

    static Rows<CharacterData> Members(std::initializer_list<int> ids)
    {
        Rows<CharacterData> members;
        for (const int id : ids)
            members.push_back(Table<CharacterData>().FirstOrDefault(id));
        return members;
    }
};

// The rules do not ask who the members are: Akane's four avatar stills stand in for a former member's.
TEST_F(ArchiveOgStillsFlow, AMembersStillsAreGroupedInRowsOfThreeAndTheFirstOwnedIsPicked)
{
    const auto rows = Archive::CreateOgRows(Members({8}), 3);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Name, "Akane Hibino");
    EXPECT_FALSE(rows[0].IsChunk);
    EXPECT_TRUE(rows[1].IsChunk);
    EXPECT_EQ(rows[0].Stills.size(), 3u);
    EXPECT_EQ(rows[1].Stills.size(), 1u);
    EXPECT_EQ(rows[1].Stills[0].Still->Number, "10") << "numbers sort as text";
    // She is no former member, so the album counts none of them as owned.
    EXPECT_EQ(Archive::InitialOgSelection(rows, 8), 15) << "nothing owned: the very first";
    EXPECT_EQ(Archive::InitialOgSelection({}, 8), std::nullopt);

    auto owned = rows;
    owned[0].Stills[1].IsPossession = true;
    owned[1].Stills[0].IsPossession = true;
    EXPECT_EQ(Archive::InitialOgSelection(owned, 8), 16);
    EXPECT_EQ(Archive::InitialOgSelection(owned, 0), 16);

    // Only her first row counts: with nothing owned there, the list starts at its top, not at her later owned still.
    owned[0].Stills[1].IsPossession = false;
    owned.insert(owned.begin(), {false, "Aoi Kirisawa", {rows[0].Stills[2]}, 1});
    EXPECT_EQ(Archive::InitialOgSelection(owned, 8), 17);
    EXPECT_EQ(Archive::InitialOgSelection(owned, 0), 18) << "without a row of hers, the first owned of all rows";
    EXPECT_TRUE(Archive::CreateOgRows(Members({1}), 3).empty()) << "Aoi has no avatar stills";
}

} // namespace
} // namespace Orvel
