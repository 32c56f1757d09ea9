#include "base/containers/collections.h"
#include "base/json/json.h"
#include "core/system/server_date_time.h"
#include "masterdata/guild/present_party.h"
#include "network/apis/rewards/present.h"
#include "network/entities/player/item_possession.h"
#include "network/entities/rewards/present_entities.h"
#include "tests/support/session_flow.h"

namespace Orvel {
namespace {

class PresentPartyGift : public SessionFlow {
protected:
    // The order matters: the sign-in needs a session, and the gifts need the player's holdings
    // that the sign-in brings. The entity is then made for event 1, the one that the requests
    // name.
    PresentPartyGift()
    {
        RefreshSession();
        SignInSamplePlayer();
        New<PresentPartyEntity>(Table<PresentPartyData>().FirstOrDefault(1))->UpdateEntity();
    }

    // Asks the server anew at each call, so the result is its own total and not a value kept by
    // the client. The member has to be one of event 1.
    int PointOf(int memberId)
    {
        PresentPartyTopRequest top;
        top.present_party_id = 1;
        const auto members = Send(top)->Response()->members;
        return FindEquals(members, &PresentPartyMember::member_id, memberId)->point;
    }

    // Both lists name the same medal: present_items says how many to give, current_items how many
    // the player is thought to hold before the gift.
    static PresentPartyPresentRequest Gift(int memberId, int medalId, int quantity, int64_t believedHolding)
    {
        return *FromJson<PresentPartyPresentRequest>(fmt::format(
            R"({{"target_member_id": {0}, "present_items": [{{"type": 190, "id": {1}, "quantity": {2}}}],
                 "current_items": [{{"type": 190, "id": {1}, "quantity": {3}}}]}})",
            memberId, medalId, quantity, believedHolding));
    }
};

TEST_F(PresentPartyGift, AGiftTakesTheMedalsKeepsThePointsAndPaysTheRankItPasses)
{
    const int64_t medals = ToPossession(ItemType::medal, 1);
    const int64_t coins = ToPossession(ItemType::coin, 0);
    ASSERT_EQ(PointOf(1), 640);

    // Member 1 shares the first medal's type: 21 points each instead of 20.
    const auto gift = Send(Gift(1, 1, 30, medals))->Response();
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->before_point, 640);
    // 640 + 30 × 21 = 1,270, which passes the border at 1,200.
    EXPECT_EQ(gift->after_point, 1270);
    EXPECT_EQ(ToPossession(ItemType::medal, 1), medals - 30);
    EXPECT_EQ(ToPossession(ItemType::coin, 0), coins + 100) << "the rank at 1,200 pays";
    EXPECT_EQ(PointOf(1), 1270);

    // Another type: 20 each, and no border passed.
    ASSERT_EQ(Send(Gift(1, 2, 5, ToPossession(ItemType::medal, 2)))->Response()->after_point, 1370);
    EXPECT_EQ(ToPossession(ItemType::coin, 0), coins + 100);
}

TEST_F(PresentPartyGift, HoldingsThatDifferAndTheEventsEndAreRefusedAndChangeNothing)
{
    const int64_t medals = ToPossession(ItemType::medal, 1);
    // One medal fewer than the real holding is enough for a refusal, even though 5 could be paid.
    const auto refused = Send(Gift(1, 1, 5, medals - 1));
    EXPECT_EQ(refused->ErrorCode(), "Orvel.PresentParty.NotSyncItemPossessionError");
    EXPECT_EQ(ToPossession(ItemType::medal, 1), medals);
    EXPECT_EQ(PointOf(1), 640);

    // The clock moves last, as the requests above have to fall within the event. The holdings sent
    // next are correct, so the date alone causes the refusal.
    server.SetGameTime({2030, 6, 21, 0, 0, 0, ServerDateTime::ServerTimeZone});
    EXPECT_EQ(Send(Gift(1, 1, 5, medals))->ErrorCode(), "Orvel.PresentParty.OutOfTermError") << "the event has ended";
    EXPECT_EQ(ToPossession(ItemType::medal, 1), medals);
}

} // namespace
} // namespace Orvel
