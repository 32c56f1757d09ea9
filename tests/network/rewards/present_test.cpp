/*
 * Applies pages of presents, receipts and present party responses and checks what the entities
 * keep. Presents are held in one list per tab, with later pages merged into it and received or
 * expired ones removed. The party entity keeps the members of its current event, follows the
 * points that gifts bring and answers from those members without asking again.
 */
#include "network/apis/rewards/present.h"

#include "base/containers/collections.h"
#include "masterdata/guild/present_party.h"
#include "messages/game_event_messages.h"
#include "network/entities/rewards/present_entities.h"
#include "tests/support/api_test.h"
#include "tests/support/expected_errors.h"

namespace Orvel {
namespace {

using testing::ElementsAre;

using PresentApi = ApiTest;

// Fetches the tab's list at each call, so it shows the state after the latest response.
std::vector<int> IdsIn(PresentTabType tab)
{
    return Select(EntityRepository::Get<PresentsEntity>()->GetTabList(tab)->Presents, &PresentPresent::id);
}

TEST_F(PresentApi, PagesAddUpNewestFirstWithoutRepeats)
{
    // Present 5 comes twice, the second time dated now. It stays last, so the first copy is kept.
    // Presents 1 and 2 have the same time, and the higher ID goes first. The total is the one from
    // the latest page.
    Apply<PresentListResponse>(
        R"({"total_count": 3, "presents": [{"id": 1, "inserted_at": "$now-1h"}, {"id": 5, "inserted_at": "$now-2h"}]})");
    Apply<PresentListResponse>(
        R"({"total_count": 4, "presents": [{"id": 5, "inserted_at": "$now"}, {"id": 2, "inserted_at": "$now-1h"}]})");

    EXPECT_THAT(IdsIn(PresentTabType::NoDeadline), ElementsAre(2, 1, 5));
    EXPECT_EQ(EntityRepository::Get<PresentsEntity>()->NoDeadlinePresentList->TotalCount, 4);
}

TEST_F(PresentApi, ReceivingAlsoDropsWhatHasExpired)
{
    Apply<PresentListResponse>(
        R"({"type": 1, "presents": [{"id": 1, "expire_at": "$now+1h"}, {"id": 2, "expire_at": "$now+2d"},
                                                           {"id": 3, "expire_at": "$now+2d"}, {"id": 4}]})");
    // Present 4 has no expire_at and is left out of the tab with deadlines.
    EXPECT_THAT(IdsIn(PresentTabType::HasDeadline), ElementsAre(3, 2, 1));

    // After two hours present 1 is past its deadline and goes along with 3, although the response
    // does not name it. The unknown 9 is passed over.
    time.Advance(TimeSpan(2, 0, 0));
    Apply<PresentReceiveResponse>(R"({"type": 1, "received_present_ids": [3, 9]})");
    const ExpectedErrors badTab("Invalid PresentTabType = 2");
    // Tab 2 is not valid, so the response is logged and present 2 stays where it is.
    Apply<PresentReceiveResponse>(R"({"type": 2, "received_present_ids": [2]})");

    EXPECT_THAT(IdsIn(PresentTabType::HasDeadline), ElementsAre(2));
}

TEST_F(PresentApi, ThePartysMembersAreKeptAndOnlyGainPoints)
{
    const auto party = New<PresentPartyEntity>(Table<PresentPartyData>().FirstOrDefault(1));
    party->UpdateEntity();
    Apply<PresentPartyTopResponse>(R"({"members": [{"member_id": 1}, {"member_id": 12, "point": 20}]})");
    // Recording starts after the members are loaded, so the count covers the gifts alone. Member 5
    // is not in the party: that gift sends no message and adds nobody.
    const auto& updates = Record<UpdatePresentPartyMemberPointMessage>();

    Apply<PresentPartyPresentResponse>(R"({"target_member_id": 12, "after_point": 60})");
    Apply<PresentPartyPresentResponse>(R"({"target_member_id": 5, "after_point": 10})");

    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].Member->Name(), "Santa Luna");
    EXPECT_EQ(party->Members->at(1)->point, 60);

    bool isAnswered = false;
    // The members are already known, so the callback runs within the call and no frame has to
    // pass.
    party->Request(this, [&] { isAnswered = true; });
    EXPECT_TRUE(isAnswered);
}

/// Another event's members would otherwise be answered at once, as though they were in it.
TEST_F(PresentApi, AnotherEventDropsTheMembersAndTheSameKeepsThem)
{
    const auto first = Table<PresentPartyData>().FirstOrDefault(1);
    const auto party = New<PresentPartyEntity>(first);
    party->UpdateEntity();
    Apply<PresentPartyTopResponse>(R"({"members": [{"member_id": 1, "point": 40}]})");

    // Setting the same event again must not throw away its members, or they would have to be
    // fetched once more.
    party->SetPresentParty(first);
    EXPECT_TRUE(party->IsMembersInitialized());

    // A row made by hand is enough here, as the event needs nothing but another ID.
    const auto next = New<PresentPartyData>();
    next->Id = 2;
    party->SetPresentParty(next);
    EXPECT_FALSE(party->IsMembersInitialized()) << "the next request asks the server";
}

} // namespace
} // namespace Orvel
