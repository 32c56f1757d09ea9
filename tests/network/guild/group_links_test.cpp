/*
 * Checks how the guild's boards follow the server's answers: which cards fill a board, which tier
 * they reach, and which effects and badges come of it. Cards arrive by opening or by borrowing,
 * and both count towards a board's tiers. Effects pile up in a queue on the entity until a test
 * takes them, while badges also remember what the player has looked at.
 */
#include "base/containers/collections.h"
#include "engine/reactive/broker.h"
#include "messages/guild_messages.h"
#include "network/apis/guild/group_links.h"
#include "network/apis/guild/group_links_gacha.h"
#include "network/apis/guild/guild.h"
#include "network/entities/guild/group_links_entity.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"

namespace Orvel {
namespace {

using testing::ElementsAre;

/// Board 1 has cards 1 to 4 and board 2 cards 5 to 8, with tiers at two, three and four cards. The player owns 1, 2, 5
/// and 9, has fragments of 6, and borrows 3.
class GroupLinksApi : public ApiTest {
public:
    // The guild information supplies the boards described above, so it is applied before the
    // entity is used.
    GroupLinksApi()
    {
        SignInSamplePlayer();
        ApplySample<GuildInfoRequest>();
        boards = EntityRepository::Get<GroupLinksEntity>();
    }

    // Opens a card by way of a lottery answer, at level 1 and as of now.
    void Open(int cardId)
    {
        Apply<GroupLinksGachaExecuteResponse>(fmt::format(
            R"({{"opened_group_links_cards": [{{"group_links_card_id": {}, "level": 1, "open_at": "$now"}}]}})",
            cardId));
    }

    // Swaps the queue for an empty one, so each call lists only what was queued since the one
    // before. The Id shown is the card's for a new card and the board's for a tier.
    std::vector<std::string> TakeEffects()
    {
        return Select(std::exchange(boards->GroupLinksEffectInfo, {}), [](const auto& queued) {
            const IGroupLinksEffect& effect = *queued;
            return fmt::format("{} {}", TypeName(typeid(effect)), effect.Id);
        });
    }

    std::vector<int> CardsOn(int boardId)
    {
        return Select(boards->GetGroupLinksCache(boardId)->GroupLinksFrameCards,
                      &GroupLinksFrameCard::GroupLinksCardId);
    }

    Ref<GroupLinksEntity> boards;
};

TEST_F(GroupLinksApi, ABoardCountsOpenAndBorrowedCardsTowardsItsTiers)
{
    const auto first = boards->GetGroupLinksCache(1);
    // The borrowed card 3 stands before the player's own 1 and 2. Three cards reach the second
    // tier, and the next needs four.
    EXPECT_THAT(CardsOn(1), ElementsAre(3, 1, 2));
    EXPECT_EQ(first->TotalFrameSetCardLevel(), 6);
    EXPECT_EQ(first->CurrentActivationSkill.Rank, 2);
    EXPECT_EQ(first->NextActivationSkill.Skill->EffectiveNumberOfCards, 4);
    EXPECT_FALSE(first->IsCompleteCards);

    EXPECT_THAT(CardsOn(2), ElementsAre(5));
    // Card 5 alone is one short of the first tier.
    EXPECT_FALSE(boards->GetGroupLinksCache(2)->CurrentActivationSkill.IsValid());
}

TEST_F(GroupLinksApi, OpeningCardsQueuesWhatEachOneAchieves)
{
    // Board 2 starts with card 5. Card 6 makes two and releases the first tier, card 7 makes three
    // and raises it, and card 8 makes four, which raises it again and completes the board.
    Open(6);
    EXPECT_THAT(TakeEffects(), ElementsAre("GetCardGroupLinksEffect 6", "ReleaseSkillGroupLinksEffect 2"));
    Open(7);
    EXPECT_THAT(TakeEffects(), ElementsAre("GetCardGroupLinksEffect 7", "RankupSkillGroupLinksEffect 2"));
    Open(8);
    EXPECT_THAT(TakeEffects(), ElementsAre("GetCardGroupLinksEffect 8", "RankupSkillGroupLinksEffect 2",
                                           "CompleteSkillGroupLinksEffect 2"));

    Open(3);
    EXPECT_THAT(TakeEffects(), ElementsAre("GetCardGroupLinksEffect 3")) << "the borrowed copy already fills its frame";
    // Card 3 is now both owned and borrowed, which is what this badge points out.
    EXPECT_TRUE(boards->BadgeInfo.BorrowCardBadge.IsMatchCondition(3));
}

TEST_F(GroupLinksApi, ACardNotYetOpenedDoesNotCountTowardsTheTierThatANewCardReaches)
{
    // Board 2 holds card 5 and the unopened card 6: card 7 brings it to two cards, its first tier.
    Open(7);
    EXPECT_THAT(TakeEffects(), ElementsAre("GetCardGroupLinksEffect 7", "ReleaseSkillGroupLinksEffect 2"));
}

TEST_F(GroupLinksApi, ABoardBorrowsOneCardAtATime)
{
    // One answer carries both the card that comes in and the one that goes back. Effects must be
    // judged on the outcome: counted step by step, a drop to two cards and a return to three would
    // queue a tier that was already reached.
    Apply<GroupLinksSetMemberCardResponse>(R"({
        "borrowing_card": {"group_links_id": 1, "group_links_card_id": 4, "player_id": "player-tomo", "world_id": 1},
        "returned_borrowing_card": {"group_links_id": 1, "group_links_card_id": 3}})");
    EXPECT_THAT(CardsOn(1), ElementsAre(4, 1, 2));
    EXPECT_TRUE(boards->IsBorrowingPlayer(1, 4, "player-tomo", 1));
    EXPECT_THAT(TakeEffects(), ElementsAre()) << "card 3 went back as card 4 came in: still three cards, one tier";

    Apply<GroupLinksSetMyCardResponse>(
        R"({"returned_borrowing_card": {"group_links_id": 1, "group_links_card_id": 4}})");
    EXPECT_THAT(CardsOn(1), ElementsAre(1, 2));
}

TEST_F(GroupLinksApi, TakingBackACardLeavesTheSameCardOnOtherBoards)
{
    // Puts card 3 on board 2 as well and card 10 on board 3, while board 1 still borrows its own
    // card 3.
    Apply<GroupLinksSetMemberCardResponse>(R"({
        "borrowing_card": {"group_links_id": 2, "group_links_card_id": 3, "player_id": "player-tomo", "world_id": 1}})");
    Apply<GroupLinksSetMemberCardResponse>(R"({
        "borrowing_card": {"group_links_id": 3, "group_links_card_id": 10, "player_id": "player-tomo", "world_id": 1}})");

    // A return is matched by board and card together. Matching by card alone would also take card
    // 3 from board 2.
    Apply<GroupLinksSetMyCardResponse>(
        R"({"returned_borrowing_card": {"group_links_id": 1, "group_links_card_id": 3}})");
    EXPECT_THAT(CardsOn(1), ElementsAre(1, 2));
    EXPECT_THAT(CardsOn(2), ElementsAre(3, 5));
    EXPECT_THAT(CardsOn(3), ElementsAre(10, 9));

    // The subscription is tied to this lifetime, which has to last until the count is checked.
    const Lifetime screen;
    int published = 0;
    Broker::Receive<UpdateGroupLinksEntity>().Subscribe(screen, [&] { ++published; });
    Apply<GroupLinksSetMyCardResponse>(
        R"({"returned_borrowing_card": {"group_links_id": 1, "group_links_card_id": 3}})");
    EXPECT_EQ(published, 0) << "nothing was borrowed there any more";
    EXPECT_THAT(CardsOn(2), ElementsAre(3, 5));
}

TEST_F(GroupLinksApi, LaterInformationTakesBackCardsButLendsNone)
{
    // Card 3 is taken back from board 1, but the loan of card 7 to board 2 in the same answer is
    // ignored.
    ApplySample<GuildInfoRequest>(R"({"group_links": {"modifies": {
        "returned_borrowing_cards": [{"group_links_id": 1, "group_links_card_id": 3}],
        "borrowing_cards": [{"group_links_id": 2, "group_links_card_id": 7}]}}})");

    EXPECT_THAT(CardsOn(1), ElementsAre(1, 2));
    EXPECT_THAT(CardsOn(2), ElementsAre(5));
    EXPECT_TRUE(boards->ShouldReturnedCardToast);
    // Asks a newly built condition, so the answer can't rest on state kept in the entity's own
    // badge.
    EXPECT_TRUE(BorrowCardBadgeCondition().IsMatchCondition(3)) << "it is on the device";
}

TEST_F(GroupLinksApi, BadgesFollowFragmentsAndRequests)
{
    GroupLinksBadgeInfo& badges = boards->BadgeInfo;
    EXPECT_TRUE(badges.EnhanceBadge.IsMatchCondition(2));
    // With no fragments left, card 2 can't be enhanced, and the entity asks for fresh guild
    // information.
    boards->UpdateFragment(2, 0);
    EXPECT_FALSE(badges.EnhanceBadge.IsOn());
    EXPECT_TRUE(boards->ShouldRequestGuildInfo);

    EXPECT_TRUE(badges.RequestContributeBadge.IsOn());
    // Once looked at, the badge must stay out when the same information arrives again.
    badges.RequestContributeBadge.CheckLooked();
    ApplySample<GuildInfoRequest>();
    EXPECT_FALSE(badges.RequestContributeBadge.IsOn());

    boards->Update(2, "", true);
    EXPECT_TRUE(badges.RequestReceiveBadge.IsOn());
    badges.RequestReceiveBadge.CheckLooked();
    // Repeating the update for card 2 does not light the badge again after it was looked at.
    boards->Update(2, "", true);
    EXPECT_FALSE(badges.RequestReceiveBadge.IsOn());

    Apply<GroupLinksRequestFragmentResponse>(R"({"group_links_card_id": 5, "end_at": "$now+8h"})");
    EXPECT_EQ(boards->NextRequestableTimeSpan(), TimeSpan(8, 0, 0));
    const ExpectedErrors errors{"tomorrow"};
    // An end time that can't be read is logged and counts as no wait. The badge lights again, as
    // having looked at card 2's request does not cover card 5.
    boards->Update(5, "tomorrow", true);
    EXPECT_EQ(boards->NextRequestableTimeSpan(), TimeSpan::Zero());
    EXPECT_TRUE(badges.RequestReceiveBadge.IsOn());
}

} // namespace
} // namespace Orvel
