/*
 * Covers the group links screens: the models behind banners, card frames and skill tiers, the card
 * list's sort orders, and the state of the donation button. The board tests share a fixture that
 * loads master data, signs the sample player in and applies a guild response, after which the
 * models read the cached boards. The sort by reading uses cards built by hand, so that only the
 * reading can decide. The donation tests replace the limit table with one whose only period has
 * ended.
 */
#include "base/containers/collections.h"
#include "core/settings/sort_filter_data_manager.h"
#include "masterdata/guild/group_links.h"
#include "network/apis/guild/guild.h"
#include "network/entities/guild/group_links_entity.h"
#include "tests/support/api_test.h"
#include "tests/support/engine_test.h"
#include "tests/support/expected_errors.h"
#include "tests/support/master_data.h"
#include "town/guild/grouplinks/group_links_cell_models.h"
#include "town/guild/grouplinks/group_links_fragment_tabs.h"
#include "town/guild/grouplinks/group_links_sort.h"

namespace Orvel::GroupLinks {
namespace {

/// The sample guild's boards, with the skill tiers of the third taken away.
class GroupLinksModels : public ApiTest {
public:
    // Board 1 gets tiers at two and three cards, board 2 a single tier at two cards, and board 3
    // none. The tests on ranks and tier counts rest on exactly these rows.
    GroupLinksModels()
    {
        LoadSampleMasterData(R"(
[GroupLinksSkillMapping]
Id | GroupLinksId>GroupLinks | EffectiveNumberOfCards | MemoriaSkillId>MemoriaSkill
11 | 1 | 2 | 14
12 | 1 | 3 | 15
21 | 2 | 2 | 14
)");
        SignInSamplePlayer();
        ApplySample<GuildInfoRequest>();
    }

    // The row found is dereferenced at once, so the id has to be present in the table.
    static GroupLinksBannerCellModel Banner(int boardId)
    {
        return {*Table<GroupLinksData>().FirstOrDefault(boardId), {}};
    }
};

TEST_F(GroupLinksModels, ABannerShowsTheTierInEffectOrElseTheNext)
{
    const GroupLinksBannerCellModel first = Banner(1);
    EXPECT_EQ(first.SetCardsNum, 3);
    EXPECT_EQ(first.MaxCardsNum, 4);
    EXPECT_TRUE(first.HasActivationSkill);
    EXPECT_TRUE(first.IsBorrow);
    // Three cards are set, so the tiers needing two and three are both met and the higher one is
    // shown.
    const ShownGroupLinksSkill reached(*first.GroupLinks);
    EXPECT_EQ(reached.Rank, 2) << "the last of the two tiers, reached at three cards";
    EXPECT_EQ(reached.TierCount, 2);
    EXPECT_TRUE(reached.IsReached());

    const GroupLinksBannerCellModel second = Banner(2);
    EXPECT_FALSE(second.HasActivationSkill);
    EXPECT_FALSE(second.IsBorrow);
    // Board 2 has not met its only tier. The rank stays 0, yet the description is filled from the
    // next skill, so a text being present does not mean a tier is reached.
    const ShownGroupLinksSkill next(*second.GroupLinks);
    EXPECT_EQ(next.Rank, 0);
    EXPECT_FALSE(next.IsReached());
    EXPECT_EQ(next.Description, second.GroupLinks->NextActivationSkill.Skill->SkillDescriptionLong());
    EXPECT_FALSE(next.Description.empty());
}

TEST_F(GroupLinksModels, ABoardWithoutTiersShowsNoneReached)
{
    // With no tier in effect and none to come, the model falls back to an empty text and zeros.
    const ShownGroupLinksSkill none(*Banner(3).GroupLinks);
    EXPECT_TRUE(none.Description.empty());
    EXPECT_EQ(none.Rank, 0);
    EXPECT_EQ(none.TierCount, 0);
    EXPECT_FALSE(none.IsReached());
}

TEST_F(GroupLinksModels, AFrameInTheDetailShowsTheCardThatStandsInIt)
{
    // Level and quantity come from different places: the level belongs to the copy standing in the
    // frame, the quantity to what the player holds, so a borrowed card can have level 3 and
    // quantity 0.
    const DetailCardListCellModel borrowed(1, 3);
    EXPECT_TRUE(borrowed.IsSet);
    EXPECT_TRUE(borrowed.IsBorrow);
    EXPECT_EQ(borrowed.CurrentLevel, 3) << "the borrowed copy's level";
    EXPECT_EQ(borrowed.Quantity, 0) << "the player holds no copy of it";

    const DetailCardListCellModel own(1, 2);
    EXPECT_FALSE(own.IsBorrow);
    EXPECT_EQ(own.Quantity, 30);

    // A frame without a card still knows which card belongs there: the name and highest level are
    // filled in while the current level is 0.
    const DetailCardListCellModel missing(1, 4);
    EXPECT_FALSE(missing.IsSet);
    EXPECT_EQ(missing.CurrentLevel, 0);
    EXPECT_EQ(missing.MaxLevel, 5);
    EXPECT_EQ(missing.CardName, "Yuzu's Snapshot");
}

TEST_F(GroupLinksModels, TheTierInEffectComesFirstThenThoseNotReached)
{
    const auto board = EntityRepository::Get<GroupLinksEntity>()->GetGroupLinksCache(1);
    const std::vector<DetailSkillListCellModel> tiers = SortedTiers(*board);
    // An assertion that ends the test, because the lines below index both elements.
    ASSERT_EQ(tiers.size(), 2u);
    EXPECT_EQ(tiers[0].Rank, 2);
    EXPECT_TRUE(tiers[0].IsActivation);
    // Three cards open both tiers, but only the highest one opened is active. Rank 1 therefore
    // reads as opened and not active, and it follows rank 2 although its row comes first in the
    // table.
    EXPECT_EQ(tiers[1].Rank, 1);
    EXPECT_TRUE(tiers[1].IsOpened);
    EXPECT_FALSE(tiers[1].IsActivation);
}

TEST_F(GroupLinksModels, TheCardListSortsOpenedCardsFirstThenByItsKeys)
{
    const auto boards = EntityRepository::Get<GroupLinksEntity>();
    // This card gets nothing but an id, with no opening time set. It goes in first, so it can only
    // end up last if the sort moves it there.
    const auto unopened = New<GroupLinksPlayerGroupLinksCard>();
    unopened->group_links_card_id = 6;
    std::vector<GroupLinksCardListCellModel> cards{GroupLinksCardListCellModel(unopened)};
    for (const int id : {2, 9, 1, 5})
        cards.emplace_back(boards->GetPlayerGroupLinksCard(id));
    const auto idsOf = [](const std::vector<GroupLinksCardListCellModel>& sorted) {
        return Select(sorted, [](const auto& model) { return model.PlayerCard->group_links_card_id; });
    };
    using enum GroupLinksSort::SortType;
    // Card 6 closes each expected list, ascending or descending, so being opened is compared
    // before the chosen key and ignores the direction. Card 2 stands ahead of 1 and 9 by level but
    // behind both by rarity, which shows that level only breaks ties there.
    const struct {
        GroupLinksSort::SortType type;
        bool isAscending;
        std::vector<int> ids;
    } cases[] = {
        {RegistrationDate, false, {9, 5, 2, 1, 6}},
        {RegistrationDate, true, {1, 2, 5, 9, 6}},
        {Get, false, {1, 2, 5, 9, 6}}, // opened at one moment: by number, whatever the direction
        {Level, false, {5, 2, 1, 9, 6}},
        {Rarity, false, {5, 1, 9, 2, 6}}, // the highest level first among equal rarities
    };
    for (const auto& each : cases) {
        SortData sort("TownGroupLinksCardList", each.isAscending, ToInt(each.type));
        EXPECT_EQ(idsOf(GroupLinksSort::ExecuteSort(cards, sort)), each.ids) << ToString(each.type);
    }
}

class GroupLinksCardSort : public EngineTest {};

TEST_F(GroupLinksCardSort, ReadingsOfOneGenerationGoAsADictionaryOrdersThem)
{
    // Byte by byte, capitals and hiragana would come before small letters and katakana.
    LoadMasterData(R"(
[GroupLinksCard]
Id | Order | CharacterId
1 | 1 | 1
2 | 2 | 2
3 | 3 | 3
4 | 4 | 4

[Character]
Id | Phonetic | Generation
1 | Banana | 1
2 | あき | 1
3 | apple | 1
4 | アカ | 1
)");
    std::vector<GroupLinksCardListCellModel> cards;
    for (const int id : {1, 2, 3, 4}) {
        const auto card = New<GroupLinksPlayerGroupLinksCard>();
        card->group_links_card_id = id;
        // A shared opening time makes all four cards count as opened and keeps that time from
        // deciding their order.
        card->open_at = "2026-01-01T00:00:00+09:00";
        cards.emplace_back(card);
    }
    // Byte order would give 1, 3, 2, 4, whereas the dictionary gives 3, 1, 4, 2: case and kana
    // type give way to the letters, so アカ precedes あき because か precedes き.
    for (const bool isAscending : {true, false}) {
        SortData sort("TownGroupLinksCardList", isAscending, ToInt(GroupLinksSort::SortType::Generation));
        auto ids = Select(GroupLinksSort::ExecuteSort(cards, sort),
                          [](const auto& model) { return model.PlayerCard->group_links_card_id; });
        // The generations are equal and the readings all differ, so the descending list has to be
        // the exact mirror of the ascending one. Turning it round lets both directions share one
        // expectation.
        if (!isAscending)
            std::ranges::reverse(ids);
        EXPECT_EQ(ids, (std::vector<int>{3, 1, 4, 2})) << "apple, Banana, アカ, あき";
    }
}

/// The sample's donations, with the one limit long over.
class GroupLinksDonations : public ApiTest {
public:
    // The only limit's period ended in February 2020, so no limit is in force for a test that asks
    // for the current one.
    GroupLinksDonations()
    {
        LoadSampleMasterData(R"(
[GroupLinksDonationLimitSetting]
Id | Priority | StartAt | EndAt | DonatedTotalLimit | PlayerDonationLimit
1 | 0 | 2020-01-01 00:00:00 | 2020-02-01 00:00:00 | 10 | 3
)");
    }
};

TEST_F(GroupLinksDonations, ARequestIsFullOnceThePlayerHasGivenHisLimitAndShortWithNothingToGive)
{
    const auto request = New<GroupLinksGuildMemberRequest>();
    request->group_links_card_id = 2;
    request->denom = 10;
    request->numer = 4;
    request->end_at = "2030-06-05T18:00:00+09:00";
    // The limit is compared before the stock. With a limit of 0, a player who has given nothing
    // has already reached it, so the state is FullDenom even with five copies held. Shortage needs
    // room under the limit and no copy to give.
    const struct {
        int given;
        int held;
        int limit;
        ContributeButtonState state;
    } cases[] = {
        {0, 5, 3, ContributeButtonState::CanContribute},
        {3, 5, 3, ContributeButtonState::FullDenom},
        {0, 0, 3, ContributeButtonState::Shortage},
        {0, 5, 0, ContributeButtonState::FullDenom}, // no limit in force: nothing may be given
    };
    for (const auto& each : cases) {
        // One request serves all cases. Only the player's own count changes, and it is set before
        // the cell model is built from the request.
        request->player_donated_count = each.given;
        EXPECT_EQ(ContributeStateOf(ContributeCellModel(request, each.held, each.limit)), each.state)
            << each.given << " " << each.held << " " << each.limit;
    }
}

TEST_F(GroupLinksDonations, WithNoLimitInForceTheLimitIsNoneAndSaysSo)
{
    // Declared before the call so that the logged error is caught and counted. The missing limit
    // is reported once and comes back as 0, the value for which the button allows no donation.
    const ExpectedErrors none("No donation limit setting");
    EXPECT_EQ(GetPlayerDonationLimit(), 0);
    EXPECT_EQ(none.Count(), 1u);
}

} // namespace
} // namespace Orvel::GroupLinks
