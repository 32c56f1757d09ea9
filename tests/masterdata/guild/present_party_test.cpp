/*
 * Checks how a present party turns points into ranks, presents into points, and members into
 * names, avatars, reactions and rewards. The rank and missing-avatar tests load tables of their
 * own, the bonus test sets a row by hand, and the others read the sample data. Several cases pin
 * down fallbacks, where an error is logged and a null or empty value is returned.
 */
#include "base/containers/collections.h"
#include "masterdata/guild/present_party.h"
#include "masterdata/units/avatar.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"

namespace Orvel {
namespace {

TEST(PresentPartyTables, PointsClimbTheRanksUntilTheFirstThatIsOutOfReach)
{
    LoadMasterData(R"(
        [PresentParty]
        Id
        1
        2
        [PresentPartyRank]
        PresentPartyId | Rank | TotalPoint
        1              | 4    | 150
        1              | 1    | 10
        1              | 2    | 100
        1              | 3    | 300
    )");
    const auto party = Table<PresentPartyData>().FirstOrDefault(1);
    // Ranks are climbed in the order of Rank, not of the rows. With 299 points rank 4 would be
    // affordable at 150, but rank 3 at 300 blocks the way, so the answer stays 2; at 300 both open
    // and it jumps to 4. Rank 1 is given even below its own 10 points.
    for (const auto& [points, rank] : {std::pair{0, 1}, {99, 1}, {100, 2}, {299, 2}, {300, 4}}) {
        EXPECT_EQ(party->PointToRank(points)->Rank, rank) << points;
        EXPECT_EQ(party->PointToRank(points)->IsMaxRank(), rank == 4) << points;
    }

    // Party 2 has no rank rows, so there is not even a lowest rank to give: the result is null and
    // an error is logged.
    const ExpectedErrors errors("no rank");
    EXPECT_FALSE(Table<PresentPartyData>().FirstOrDefault(2)->PointToRank(100));
}

TEST(PresentPartyTables, BonusIsTruncatedInSinglePrecision)
{
    PresentPartyPresentData present;
    present.Point = 100;
    EXPECT_EQ(present.PointUnit(false, 5), 100);
    // The float nearest to 1.05 lies just below it, so 100 points come to slightly under 105 and
    // are cut to 104. Double precision or rounding would give 105. Below, 3 points with 50 percent
    // make 4.5 and are cut to 4.
    EXPECT_EQ(present.PointUnit(true, 5), 104);
    present.Point = 3;
    EXPECT_EQ(present.PointUnit(true, 50), 4);
}

TEST(PresentPartyTables, EventCharacterStandsInForTheMember)
{
    LoadSampleMasterData();
    const auto members = Table<PresentPartyData>().FirstOrDefault(1)->Members();
    const auto aoi = members.front();
    const auto santa = FirstOrDefault(members, [](const auto& member) { return member->Id == 12; });

    EXPECT_EQ(aoi->Name(), "Aoi Kirisawa");
    EXPECT_EQ(aoi->Reactions(PresentPartyReactionType::present_received).size(), 2);
    EXPECT_EQ(aoi->Reactions(PresentPartyReactionType::rank_up).size(), 1);

    EXPECT_EQ(santa->Name(), "Santa Luna");
    EXPECT_EQ(santa->Generation(), 0);
    EXPECT_EQ(santa->MainUnitAvatar()->Id, 1121);
    // The pick is random, so this holds on every run only if each rank-up reaction of the member
    // belongs to character 901.
    EXPECT_EQ(RandomChoice(santa->Reactions(PresentPartyReactionType::rank_up))->CharacterId, 901);
}

TEST(PresentPartyTables, MissingUnitIsSoughtAgainButAMissingAvatarIsNot)
{
    LoadMasterData(R"(
        [PresentPartyMember]
        Id | CharacterId | UnitType
        1  | 1           | strength
        2  | 1           | agility
        [MainUnit]
        Id  | CharacterId | UnitType
        101 | 1           | strength
    )");
    const ExpectedErrors noGroup("unit Id (101)");
    const ExpectedErrors noUnit("character Id (1)");
    // Member 1 has unit 101 but no avatar for it, and member 2 has no unit of its type. The second
    // pass shows what is remembered: the avatar's absence is logged once, the unit's on each use.
    // This relies on both passes getting the same row object from the table.
    for (int use = 0; use < 2; ++use) {
        EXPECT_FALSE(Table<PresentPartyMemberData>().FirstOrDefault(1)->MainUnitAvatar());
        EXPECT_EQ(Table<PresentPartyMemberData>().FirstOrDefault(2)->Name(), "");
    }
    EXPECT_EQ(noGroup.Count(), 1);
    EXPECT_EQ(noUnit.Count(), 2);
}

TEST(PresentPartyTables, RankPaysTheCommonItemsAndThoseOfTheChosenMember)
{
    LoadSampleMasterData();
    const auto rank = Table<PresentPartyRankData>().FirstOrDefault(5);
    // The common item comes first, then the one for member 3. A member without items of its own,
    // such as 99, still gets the common one.
    EXPECT_EQ(Select(rank->Rewards(3), &IReward::GetItemId), (std::vector{0, 4003}));
    EXPECT_EQ(rank->Rewards(99).size(), 1);
}

} // namespace
} // namespace Orvel
