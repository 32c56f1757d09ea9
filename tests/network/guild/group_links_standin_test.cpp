#include "network/apis/guild/group_links.h"
#include "network/apis/guild/guild.h"
#include "network/entities/guild/group_links_entity.h"
#include "network/entity_repository.h"
#include "tests/support/session_flow.h"

namespace Orvel {
namespace {

/// The board's actions as the stand-in plays them, with the refusals of the master data.
class GroupLinksStandIn : public SessionFlow {
protected:
    void SetUp() override
    {
        RefreshSession();
        SignInSamplePlayer();
        ASSERT_TRUE(Send(GuildInfoRequest())->Response());
    }

    static GroupLinksEnhanceCardRequest Enhance(int cardId, int beforeLevel)
    {
        GroupLinksEnhanceCardRequest request;
        request.group_links_card_id = cardId;
        request.before_level = beforeLevel;
        return request;
    }

    static GroupLinksSetMemberCardRequest Borrow(std::string playerId, int frameId)
    {
        GroupLinksSetMemberCardRequest request;
        request.borrowing_player_id = std::move(playerId);
        request.borrowing_world_id = 1;
        request.group_links_frame_id = frameId;
        return request;
    }
};

TEST_F(GroupLinksStandIn, AnEnhancementSpendsTheNextLevelsFragmentsAndRefusesAStaleLevel)
{
    EXPECT_EQ(Send(Enhance(2, 1))->ErrorCode(), "Orvel.GroupLinks.MismatchBeforeEnhancementLevelError");
    const auto raised = Send(Enhance(2, 2));
    ASSERT_TRUE(raised->Response());
    EXPECT_EQ(raised->Response()->new_level, 3);
    EXPECT_EQ(EntityRepository::Get<GroupLinksEntity>()->GetPlayerGroupLinksCard(2)->fragment_quantity, 5);
    EXPECT_EQ(Send(Enhance(2, 3))->ErrorCode(), "Orvel.GroupLinks.NotEnoughFragmentError");
    EXPECT_EQ(Send(Enhance(5, 5))->ErrorCode(), "Orvel.GroupLinks.AlreadyMaximumLevelError");
    EXPECT_EQ(Send(Enhance(6, 0))->ErrorCode(), "Orvel.GroupLinks.FailureEnhanceNotOpenCardError");
}

TEST_F(GroupLinksStandIn, ABoardBorrowsFromItsMembersOnlyAndOneCardAtATime)
{
    EXPECT_EQ(Send(Borrow("player-nobody", 4))->ErrorCode(), "Orvel.GroupLinks.BorrowOtherGuildMemberError");
    EXPECT_EQ(Send(Borrow("player-haru", 2))->ErrorCode(), "Orvel.GroupLinks.FailureBorrowMemberCardNotOpenedError");

    const auto borrowed = Send(Borrow("player-tomo", 4));
    ASSERT_TRUE(borrowed->Response());
    EXPECT_EQ(borrowed->Response()->returned_borrowing_card->group_links_card_id, 3) << "the board's earlier card";
    EXPECT_EQ(borrowed->Response()->borrowing_card->level, 5);
    const JsonValue held = server.Document("/api/guild/info")["group_links"]["borrowing_cards"];
    ASSERT_EQ(held.Items().size(), 1u);
    EXPECT_EQ(held.At(0)["group_links_card_id"].Int(), 4);

    GroupLinksSetMyCardRequest own;
    own.group_links_frame_id = 3;
    EXPECT_EQ(Send(own)->ErrorCode(), "Orvel.GroupLinks.FailureSetNotOpenCardError") << "the player lacks card 3";
}

TEST_F(GroupLinksStandIn, AGiftToAnEndedRequestIsRefused)
{
    server.EditDocument("shared/guild/group_links",
                        [](JsonValue& boards) { boards["requests"].At(0)["end_at"] = "$now-1m"; });
    GroupLinksDonateFragmentRequest gift;
    gift.quantity = 1;
    gift.target_fragment_request_id = 1;
    EXPECT_EQ(Send(gift)->ErrorCode(), "Orvel.GroupLinks.ClosedRequestError");
}

} // namespace
} // namespace Orvel
